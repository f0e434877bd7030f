/*
 * Decodes the bytes of one fixed-size column into a number or a general value; FixedValue builds
 * on ReadFixedNumber, which checks the stored size before it reads.
 */
#include "jet_values.h"

#include <mdbtools.h>

#include <string>

#include "ado/ado.h"

namespace ado::detail {

bool IsFixedNumberType(int type) {
  switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME: return true;
    default: return false;
  }
}

FixedNumber ReadFixedNumber(int type, const unsigned char* p, int size) {
  // ReadLittleEndian copies the full width of its type unchecked, so each case must call this
  // first; a larger size passes and the extra bytes are ignored.
  const auto need = [&](int n) {
    if (size < n) throw Error("short value");
  };
  const auto whole = FixedNumber::Whole;
  const auto real = FixedNumber::Real;
  switch (type) {
    case MDB_BYTE: need(1); return whole(*p);
    case MDB_INT: need(2); return whole(ReadLittleEndian<std::int16_t>(p));
    case MDB_LONGINT:
    case MDB_COMPLEX: need(4); return whole(ReadLittleEndian<std::int32_t>(p));
    // Currency is a 64-bit integer counting ten-thousandths: 12345 is 1.2345.
    case MDB_MONEY: need(8); return real(static_cast<double>(ReadLittleEndian<std::int64_t>(p)) / 10000.0);
    case MDB_FLOAT: need(4); return real(static_cast<double>(ReadLittleEndian<float>(p)));
    case MDB_DOUBLE:
    case MDB_DATETIME: need(8); return real(ReadLittleEndian<double>(p));
    default: return {};
  }
}

common::Value FixedValue(int type, const unsigned char* p, int size) {
  // Handled ahead of the numbers, since FixedNumber cannot carry bytes; the explicit length keeps
  // zero bytes inside the value.
  if (type == MDB_BINARY) return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(size));
  const FixedNumber n = ReadFixedNumber(type, p, size);
  switch (n.kind) {
    case FixedNumber::Kind::Integer: return n.integer;
    case FixedNumber::Kind::Real: return n.real;
    case FixedNumber::Kind::None: break;
  }
  return common::Null{};
}

}  // namespace ado::detail
