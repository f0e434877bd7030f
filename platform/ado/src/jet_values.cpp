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

common::Value FixedValue(int type, const unsigned char* p, int size) {
  const auto need = [&](int n) {
    if (size < n) throw Error("short value");
  };
  switch (type) {
    case MDB_BYTE: need(1); return std::int64_t{*p};
    case MDB_INT: need(2); return std::int64_t{ReadLittleEndian<std::int16_t>(p)};
    case MDB_LONGINT:
    case MDB_COMPLEX: need(4); return std::int64_t{ReadLittleEndian<std::int32_t>(p)};
    case MDB_MONEY: need(8); return static_cast<double>(ReadLittleEndian<std::int64_t>(p)) / 10000.0;
    case MDB_FLOAT: need(4); return static_cast<double>(ReadLittleEndian<float>(p));
    case MDB_DOUBLE:
    case MDB_DATETIME: need(8); return ReadLittleEndian<double>(p);
    case MDB_BINARY: return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(size));
    default: return common::Null{};
  }
}

}  // namespace ado::detail
