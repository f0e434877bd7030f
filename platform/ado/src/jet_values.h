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

// A fixed-size number as read from a row: a whole number, a real, or none (not a number type).
// Sixteen bytes, so that it comes back in registers.
struct FixedNumber {
  enum class Kind : std::uint8_t { None, Integer, Real };
  Kind kind = Kind::None;
  union {
    std::int64_t integer = 0;
    double real;
  };

  static FixedNumber Whole(std::int64_t n) {
    FixedNumber f;
    f.kind = Kind::Integer;
    f.integer = n;
    return f;
  }
  static FixedNumber Real(double d) {
    FixedNumber f;
    f.kind = Kind::Real;
    f.real = d;
    return f;
  }
};

// The number of a fixed-size column of `type` stored at `p` in `size` bytes: whole numbers as
// integers; Currency, Single, Double and dates as reals. Throws Error when `size` is too small
// for the type.
FixedNumber ReadFixedNumber(int type, const unsigned char* p, int size);

// The same as a value, binary as its bytes; anything else Null.
common::Value FixedValue(int type, const unsigned char* p, int size);

}  // namespace ado::detail
