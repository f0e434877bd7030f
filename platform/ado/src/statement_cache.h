#pragma once
// Prepared statements kept for reuse: the reports run the same statement forms thousands of
// times with other key values, and preparing a wide join costs more than running it.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ado/ado.h"
#include "text_util.h"

namespace ado::detail {

// Names compared and hashed without letter case, looked up without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    std::size_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    return h;
  }
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

struct PreparedStatement {
  struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> statement;
  std::vector<Field> fields;  // result columns as Jet names them, reused by each cursor
  std::vector<bool> boolean;  // result columns declared Boolean
  // Each result name, letter case ignored, with the first column of that name.
  std::unordered_map<std::string, std::size_t, NameHash, NameEqual> by_name;
};

class StatementCache {
 public:
  // A statement prepared from `key` that no cursor holds, or null.
  std::unique_ptr<PreparedStatement> Take(const std::string& key);
  // Back from a cursor, reset and without bindings.
  void Give(const std::string& key, std::unique_ptr<PreparedStatement> statement);

 private:
  static constexpr std::size_t kLimit = 512;  // statements kept, all forms together
  std::unordered_map<std::string, std::vector<std::unique_ptr<PreparedStatement>>> free_;
  std::size_t count_ = 0;
};

}  // namespace ado::detail
