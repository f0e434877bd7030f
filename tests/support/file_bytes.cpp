/*
 * Moves whole files in and out of strings in binary mode, so the bytes stay as they are.
 */
#include "file_bytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  // An empty file sets the failbit of `bytes`, yet str() still gives the empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace test_support
