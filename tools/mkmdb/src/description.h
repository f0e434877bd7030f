#pragma once
// What a description says: tables with typed columns, rows of values, the password.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace mkmdb {

// Jet 4 column type codes. Integer, DateTime and Ole appear only in the system catalogue.
enum class JetType : std::uint8_t {
  kBoolean = 0x01,
  kInteger = 0x03,
  kLongInteger = 0x04,
  kDouble = 0x07,
  kDateTime = 0x08,
  kText = 0x0A,
  kOle = 0x0B,
  kMemo = 0x0C,
};

struct Column {
  std::string name;
  JetType type = JetType::kLongInteger;
  int max_chars = 0;  // Text only: the size in characters (UCS-2 units)
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  int line = 0;              // where the table was defined, for messages
  std::string file;
  std::unordered_map<std::string, int> column_by_folded_name;  // lower-case name -> index
};

// Null, Long Integer / Integer, Double / DateTime, Yes/No, Text / Memo (UCS-2).
using FieldValue = std::variant<std::monostate, std::int32_t, double, bool, std::u16string>;

inline bool IsNull(const FieldValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace mkmdb
