#pragma once
// Page 0 of a Jet 4 file: the engine name and version, and the area from 0x18 that Jet
// scrambles with RC4 (code page, database key, password, sort order, creation date).
#include <cstdint>
#include <string>

#include "jet_format.h"

namespace mkmdb {

namespace header {
constexpr std::size_t kScrambledOffset = 0x18;
constexpr std::size_t kScrambledSize = 128;
constexpr std::uint8_t kScrambleKey[4] = {0xC7, 0xDA, 0x39, 0x6B};
constexpr std::size_t kCodePage = 0x3C;
constexpr std::size_t kDatabaseKey = 0x3E;
constexpr std::size_t kPassword = 0x42;
constexpr std::size_t kPasswordSize = 40;
constexpr std::size_t kSortOrder = 0x6E;
constexpr std::size_t kCreationDate = 0x72;
}  // namespace header

// `creation_date`: an automation date (days since 1899-12-30). `password`: at most 20 units.
void BuildHeaderPage(const std::u16string& password, double creation_date, jet::Page& page);

// The 4 bytes the password is masked with: the creation date as a 32-bit integer.
void PasswordMask(double creation_date, std::uint8_t mask[4]);

}  // namespace mkmdb
