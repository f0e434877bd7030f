/*
 * Doubles inner quotes so that any text survives as one description value, and builds the mkmdb
 * command path from the environment, throwing when it is unset.
 */
#include "test_support.h"

#include <cstdlib>
#include <stdexcept>

namespace mkmdb_test {

std::string DescriptionQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

std::string MkmdbCommand() {
  const char* dir = std::getenv("KDL_BINARY_DIR");
  if (!dir) throw std::runtime_error("KDL_BINARY_DIR is not set (run the tests through ctest)");
  return std::string(dir) + "/bin/mkmdb";
}

}  // namespace mkmdb_test
