#include "jet_header.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "ado/ado.h"

namespace ado::detail {
namespace {

constexpr std::array<unsigned char, 4> kMagic = {0x00, 0x01, 0x00, 0x00};
constexpr char kJetSignature[] = "Standard Jet DB";  // with its terminating zero: 16 bytes
constexpr std::size_t kVersionOffset = 0x14;
constexpr unsigned char kVersionJet4 = 0x01;

// Part of the first page is stored RC4-encrypted under a fixed key.
constexpr std::size_t kEncryptedOffset = 0x18;
constexpr std::size_t kEncryptedLength = 128;
constexpr std::array<unsigned char, 4> kHeaderKey = {0xC7, 0xDA, 0x39, 0x6B};

// Inside the decrypted part: the password (20 UCS-2 units), masked with the creation date.
constexpr std::size_t kPasswordOffset = 0x42;
constexpr std::size_t kPasswordLength = 40;
constexpr std::size_t kCreationDateOffset = 0x72;
constexpr std::size_t kDatabaseKeyOffset = 0x3E;

// Jet needs at least its header page, a second system page and the catalog's definition page.
constexpr std::size_t kMinimumPages = 3;

void Rc4(std::span<const unsigned char> key, std::span<unsigned char> data) {
  std::array<unsigned char, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % key.size()]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  for (std::size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    data[n] ^= s[(s[i] + s[j]) & 0xFF];
  }
}

std::array<unsigned char, 4> CreationDateMask(const unsigned char* date_bytes) {
  double date;
  std::memcpy(&date, date_bytes, sizeof date);
  // The whole-day part of the date as a 32-bit integer; a value out of that range (only in a
  // damaged header) gives a mask that simply does not decode a password.
  std::int32_t whole = 0;
  if (date > -2147483648.0 && date < 2147483648.0) whole = static_cast<std::int32_t>(date);
  const auto bits = static_cast<std::uint32_t>(whole);
  return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

}  // namespace

JetHeader ReadJetHeader(std::span<const unsigned char> file, const std::string& path) {
  const auto unrecognized = [&] { return Error("Unrecognized database format '" + path + "'."); };
  if (file.size() < kMinimumPages * kJet4PageSize || file.size() % kJet4PageSize != 0) throw unrecognized();
  if (std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0 ||
      std::memcmp(file.data() + 4, kJetSignature, sizeof kJetSignature) != 0 ||
      file[kVersionOffset] != kVersionJet4) {
    throw unrecognized();
  }

  std::array<unsigned char, kEncryptedLength> plain;
  std::memcpy(plain.data(), file.data() + kEncryptedOffset, plain.size());
  Rc4(kHeaderKey, plain);
  const auto at = [&](std::size_t file_offset) { return plain.data() + (file_offset - kEncryptedOffset); };

  const auto mask = CreationDateMask(at(kCreationDateOffset));
  JetHeader header;
  for (std::size_t i = 0; i < kPasswordLength; i += 2) {
    const unsigned lo = *at(kPasswordOffset + i) ^ mask[i % 4];
    const unsigned hi = *at(kPasswordOffset + i + 1) ^ mask[(i + 1) % 4];
    const auto unit = static_cast<char16_t>(lo | (hi << 8));
    if (unit == 0) break;
    header.password += unit;
  }
  std::memcpy(&header.database_key, at(kDatabaseKeyOffset), sizeof header.database_key);  // little-endian
  return header;
}

}  // namespace ado::detail
