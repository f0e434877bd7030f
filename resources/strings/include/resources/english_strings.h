#pragma once
// The component's own English string table (numbers 10000 to 18480 in steps of ten): the
// English reference of the localised captions and the captions of the evaluation report.
// The component never loads it at run time.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace resources {

struct EnglishString {
  std::int32_t id;
  std::string_view text;
};

// In ascending order of id.
std::span<const EnglishString> EnglishStringTable();
std::optional<std::string_view> FindEnglishString(std::int32_t id);

}  // namespace resources
