#pragma once
// modLocalise: the user-interface language of the thread and the localised strings.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/value.h"

namespace service {

// Switches the thread to the language `lcid`: registers the help file "Hlp/Drelmo<lcid>.hlp"
// and loads "Lng/Kdl4Win<lcid>.lng", both under the component's folder. On success the previous
// language module is freed, the thread locale becomes `lcid` and the choice is recorded in the
// registry (registry errors are ignored); on failure the message of string 4251 is shown and
// nothing else changes. Throws only when the component's folder cannot be found.
void SetUiLanguage(std::int32_t lcid);

// The text of string `id` in the thread's language (the host's string table while none is
// loaded), "\n" turned into a carriage return and "%1%", "%2%", ... replaced by the arguments
// in order; "" when the string is missing. Throws std::runtime_error naming the file when the
// thread has no language and the host's registered table cannot be loaded.
std::string LoadLocalisedStringWithArguments(std::int32_t id, std::span<const std::string> arguments);

// An argument's text, as an automation value converts to text: numbers in decimal, Booleans
// "True" / "False", texts unchanged.
template <typename T>
std::string LocalisedArgumentText(const T& value) {
  if constexpr (std::is_same_v<T, common::Value>) {
    return common::ToText(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return common::ToText(common::Value(value));
  } else if constexpr (std::is_integral_v<T>) {
    return common::ToText(common::Value(static_cast<std::int64_t>(value)));
  } else if constexpr (std::is_floating_point_v<T>) {
    return common::ToText(common::Value(static_cast<double>(value)));
  } else {
    return std::string(std::string_view(value));
  }
}

template <typename... Args>
std::string LoadLocalisedString(std::int32_t id, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> texts{LocalisedArgumentText(args)...};
  return LoadLocalisedStringWithArguments(id, texts);
}

}  // namespace service
