#pragma once
// The first page of a Jet 4 database: its signature, and the database password kept there.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ado::detail {

inline constexpr std::size_t kJet4PageSize = 4096;

struct JetHeader {
  std::u16string password;       // empty when the database has none
  std::uint32_t database_key = 0;  // not 0: the pages after the first are encoded
};

// Checks that `file` holds a whole Jet 4 database (signature, version, whole pages) and reads the
// password. Throws Error("Unrecognized database format '<path>'.") otherwise.
JetHeader ReadJetHeader(std::span<const unsigned char> file, const std::string& path);

}  // namespace ado::detail
