// Times RegistryTree::Parse on three stores of about the same size: one key per line, each the
// child of the one before (deep chains); flat keys side by side; and keys of 512 levels whose
// parents are implied.
// Usage: bench_registry [--megabytes N] (default 4).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/registry_store.h"

namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";

// [HKEY_CURRENT_USER\Chain0] then [HKEY_CURRENT_USER\Chain0\Key...] ...: each line one level
// deeper, down to the 512 levels the registry allows, then a new chain.
std::string DeepChain(std::size_t bytes) {
  std::string text = kHeader;
  for (std::size_t chain = 0; text.size() < bytes; ++chain) {
    std::string path = "HKEY_CURRENT_USER\\Chain" + std::to_string(chain);
    for (int level = 3; level <= 512 && text.size() < bytes; ++level) {
      path += "\\Key of level " + std::to_string(level) + std::string(12, '.');
      text += "[" + path + "]\n\"Value\"=\"" + std::to_string(level) + "\"\n\n";
    }
  }
  return text;
}

// Keys one level under the hive, with names as long as the chain's lines are on average.
std::string Flat(std::size_t bytes) {
  std::string text = kHeader;
  for (std::size_t n = 0; text.size() < bytes; ++n) {
    text += "[HKEY_CURRENT_USER\\Software\\Key" + std::to_string(n) + std::string(400, 'x') + "]\n\"Value\"=\"" +
            std::to_string(n) + "\"\n\n";
  }
  return text;
}

// One key as deep as the registry lets a tree go (512 levels), its parents implied, over and
// over under new names.
std::string DeepKeys(std::size_t bytes) {
  std::string text = kHeader;
  for (std::size_t n = 0; text.size() < bytes; ++n) {
    std::string path = "HKEY_CURRENT_USER\\Tree" + std::to_string(n);
    for (int level = 2; level < 512; ++level) path += "\\k";
    text += "[" + path + "]\n\"Value\"=\"" + std::to_string(n) + "\"\n\n";
  }
  return text;
}

double Seconds(const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  const win::RegistryTree tree = win::RegistryTree::Parse(text);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (tree.Empty()) std::abort();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  double megabytes = 4;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc) {
      megabytes = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--megabytes N]\n", argv[0]);
      return 2;
    }
  }
  if (megabytes <= 0) {
    std::fprintf(stderr, "%s: the size must be above 0\n", argv[0]);
    return 2;
  }
  const auto bytes = static_cast<std::size_t>(megabytes * 1024 * 1024);
  for (const auto& [name, text] : {std::pair{"deep chain", DeepChain(bytes)}, std::pair{"flat keys", Flat(bytes)},
                                   std::pair{"512-level keys", DeepKeys(bytes)}}) {
    std::printf("%-16s %8.2f MB  parse %8.3f s\n", name, static_cast<double>(text.size()) / (1024 * 1024),
                Seconds(text));
  }
  return 0;
}
