#pragma once
// Values of the fixed-size Jet column types, as stored in a row (little-endian).
#include <cstdint>
#include <cstring>

#include "common/value.h"

namespace ado::detail {

template <typename T>
T ReadLittleEndian(const unsigned char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);  // Jet stores little-endian, as this machine does
  return value;
}

// Whether `type` (an MDB_* column type) is one of the fixed-size number types FixedValue reads.
bool IsFixedNumberType(int type);

// The value of a fixed-size column of `type` stored at `p` in `size` bytes: whole numbers as
// integers; Currency, Single, Double and dates as reals; binary as its bytes; anything else Null.
// Throws Error when `size` is too small for the type.
common::Value FixedValue(int type, const unsigned char* p, int size);

}  // namespace ado::detail
