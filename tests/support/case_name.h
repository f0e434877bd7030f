#pragma once
// A test name made of the letters and digits of a case's description.
#include <cctype>
#include <string>

namespace reporting_test {

inline std::string CaseName(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

}  // namespace reporting_test
