/*
 * Fills page 0 in memory in a fixed order: plain fields first, then the password masked with the
 * creation date, and RC4 last over 128 bytes from 0x18.
 */
#include "header_page.h"

#include <cstring>

#include "rc4.h"

namespace mkmdb {

void PasswordMask(double creation_date, std::uint8_t mask[4]) {
  // The cast drops the time of day: 45000.75 gives 45000, or 0xAFC8, so the mask is C8 AF 00 00.
  const auto date = static_cast<std::uint32_t>(static_cast<std::int32_t>(creation_date));
  jet::Put32(mask, date);
}

void BuildHeaderPage(const std::u16string& password, double creation_date, jet::Page& page) {
  std::memset(page, 0, sizeof(jet::Page));
  page[0] = jet::kPageHeader;
  page[1] = 0x01;
  std::memcpy(page + 4, "Standard Jet DB", 15);
  page[0x14] = 0x01;  // Jet 4
  jet::Put16(page + header::kCodePage, 1252);
  jet::Put32(page + header::kDatabaseKey, 0);  // pages are not encoded
  std::uint8_t mask[4];
  PasswordMask(creation_date, mask);
  std::uint8_t* pw = page + header::kPassword;
  for (std::size_t i = 0; i < password.size(); ++i) {
    pw[2 * i] = static_cast<std::uint8_t>(password[i]);
    pw[2 * i + 1] = static_cast<std::uint8_t>(password[i] >> 8);
  }
  // All 40 bytes are masked, so the unused tail of a short password holds the repeating mask, not
  // zeros.
  for (std::size_t i = 0; i < header::kPasswordSize; ++i) pw[i] ^= mask[i % 4];
  jet::Put16(page + header::kSortOrder, 0x0409);
  jet::PutDouble(page + header::kCreationDate, creation_date);
  Rc4Apply(header::kScrambleKey, std::span<std::uint8_t>(page + header::kScrambledOffset, header::kScrambledSize));
}

}  // namespace mkmdb
