#pragma once
// The string numbers that every language resource file must hold, and where the test finds the
// built files and their sources.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace localise_test {

inline std::vector<std::int32_t> CatalogueNumbers() {
  std::vector<std::int32_t> numbers = {458, 4251, 5075, 5076, 5077, 5089};
  for (std::int32_t n = 5801; n <= 5936; ++n) numbers.push_back(n);
  for (std::int32_t n : {5986, 6301, 6304, 6306, 6307, 6308, 6313, 6314}) numbers.push_back(n);
  for (std::int32_t n = 6318; n <= 6323; ++n) numbers.push_back(n);
  return numbers;
}

inline const std::int32_t kUiLanguages[] = {1033, 1036, 1031, 1034, 1041};

inline std::filesystem::path EnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Beside the built component: <binary dir>/lib, which holds Lng/.
inline std::filesystem::path BuiltComponentFolder() { return EnvironmentFolder("KDL_BINARY_DIR") / "lib"; }

inline std::filesystem::path LanguageSource(std::int32_t lcid) {
  return EnvironmentFolder("KDL_SOURCE_DIR") / "resources" / "lng" / (std::to_string(lcid) + ".txt");
}

}  // namespace localise_test
