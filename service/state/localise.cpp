#include "localise.h"

#include <stdexcept>
#include <vector>

#include "tly_globals.h"
#include "win/code_page.h"
#include "win/component.h"
#include "win/host_strings.h"
#include "win/message_box.h"
#include "win/registry_access.h"
#include "win/resource_module.h"
#include "win/thread_locale.h"

namespace service {
namespace {

constexpr std::string_view kUiLanguageKey = "Software\\Kemblor\\Shared\\Ui Language";
constexpr std::int32_t kUiLanguages[] = {1031, 1033, 1034, 1036, 1041};
constexpr std::int32_t kLoadFailedMessage = 4251;

// Replaces every "#" of a file name pattern by the locale identifier.
std::string FileNameFor(std::string_view pattern, std::int32_t lcid) {
  std::string name;
  for (char c : pattern) {
    if (c == '#') {
      name += std::to_string(lcid);
    } else {
      name += c;
    }
  }
  return name;
}

// Left to right, without looking again at what was inserted (as one pass of a text replace).
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = text.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos)).append(replacement);
    pos = hit + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

// The shared record of the chosen language; nothing that goes wrong here reaches the caller.
void RecordUiLanguage(std::int32_t lcid) {
  try {
    win::RegistryAccess registry;
    registry.OpenKey(win::RegistryHive::CurrentUser, kUiLanguageKey, true);
    if (registry.IsKeyOpen()) {
      for (std::int32_t language : kUiLanguages)
        registry.SetStringValue(std::to_string(language), language == lcid ? "on" : "off");
    }
    registry.CloseKey();
  } catch (...) {
  }
}

// With no language loaded on the thread the host's table is the only source of texts; when the
// host registered one that does not load, no caption can be had, which is an error, not a
// report with every caption empty.
int LoadStringOfThread(std::int32_t id, char* buffer, int size) {
  if (const auto& module = Localise().ghLanguageDll) return module->LoadString(id, buffer, size);
  if (!win::HostStringTable()) {
    if (const std::string failure = win::HostStringTableFailure(); !failure.empty()) {
      throw std::runtime_error("Cannot load the language file " + failure);
    }
  }
  return win::LoadHostString(id, buffer, size);
}

}  // namespace

void SetUiLanguage(std::int32_t lcid) {
  const std::filesystem::path folder = win::ComponentFolder();
  win::SetComponentHelpFile(folder / "Hlp" / FileNameFor("Drelmo#.hlp", lcid));

  std::shared_ptr<win::ResourceModule> module = win::ResourceModule::Load(folder / "Lng" / FileNameFor("Kdl4Win#.lng", lcid));
  if (!module) {
    // The message box is the whole report of a failed switch, even when it has no text of its
    // own to show: then it says why this file did not load.
    const std::string why = win::LastLoadError();
    std::string message;
    try {
      message = LoadLocalisedString(kLoadFailedMessage);
    } catch (const std::runtime_error&) {
      message = "Cannot load the language file " + why;
    }
    win::ShowMessageBox(message);
    return;
  }
  LocaliseState& state = Localise();
  state.ghLanguageDll.reset();
  state.ghLanguageDll = std::move(module);
  state.glngUiLcid = lcid;
  win::SetThreadLocale(lcid);
  RecordUiLanguage(lcid);
}

std::string LoadLocalisedStringWithArguments(std::int32_t id, std::span<const std::string> arguments) {
  // The loader reports a text that filled the buffer as possibly cut: grow and load again.
  int size = 100;
  std::vector<char> buffer;
  int length = 0;
  while (true) {
    buffer.assign(static_cast<std::size_t>(size), '\0');
    length = LoadStringOfThread(id, buffer.data(), size);
    if (length != size - 1) break;
    size += 101;
  }
  if (length <= 0) return {};

  std::string text = win::AnsiToUtf8(std::string_view(buffer.data(), static_cast<std::size_t>(length)),
                                     win::AnsiCodePageOfLcid(Localise().glngUiLcid));
  if (text.find('\\') != std::string::npos) text = ReplaceAll(text, "\\n", "\r");
  for (std::size_t i = 0; i < arguments.size(); ++i)
    text = ReplaceAll(text, "%" + std::to_string(i + 1) + "%", arguments[i]);
  return text;
}

}  // namespace service
