#pragma once
// Connection / Recordset / Field over a Jet 4 project database (".mdb"): the operations the
// look-ups and the reporting engine's data controls call. The database is read, never written.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace ado {

namespace detail {
class LoadedDatabase;
class Cursor;
}  // namespace detail

// Every failure of this layer: opening, a rejected statement, a missing column.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One column of the current row: its name as the engine gives it and its value (Null included).
// A field of an open recordset reads its value from the row when it is first asked for it; a copy
// holds the value it had.
class Field {
 public:
  Field(std::string name, common::Value value) : name_(std::move(name)), value_(std::move(value)) {}
  Field(const Field& other) : name_(other.name_), value_(other.Value()) {}
  Field& operator=(const Field& other) {
    if (this != &other) {
      value_ = other.Value();
      name_ = other.name_;
      source_ = nullptr;
      loaded_ = true;
    }
    return *this;
  }
  const std::string& Name() const { return name_; }
  const common::Value& Value() const {
    if (!loaded_) Load();
    return value_;
  }

 private:
  friend class detail::Cursor;
  void Load() const;

  std::string name_;
  mutable common::Value value_;  // a text keeps its room for the next row's
  const detail::Cursor* source_ = nullptr;
  std::size_t index_ = 0;
  mutable bool loaded_ = true;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;

  // `connection_string` in the OLE DB form (Provider, Data Source, Jet OLEDB:Database Password).
  // `user` and `password` are the separate logon arguments; the database password travels in the
  // connection string.
  void Open(std::string_view connection_string, std::string_view user = {},
            std::string_view password = {}, long options = -1);
  void Close();
  bool IsOpen() const;

 private:
  friend class Recordset;
  std::shared_ptr<detail::LoadedDatabase> database_;
};

enum CursorType { adOpenForwardOnly = 0 };
enum LockType { adLockReadOnly = 1 };
enum CommandType { adCmdText = 1 };

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  // Runs `sql` on `connection`; the recordset stands on the first row (or at EOF when empty).
  // It stays usable after the connection is closed.
  void Open(std::string_view sql, Connection& connection, int cursor_type = adOpenForwardOnly,
            int lock_type = adLockReadOnly, int options = adCmdText);
  bool IsOpen() const;
  bool IsEof() const;  // named so because "EOF" is a C macro
  void MoveNext();
  void Close();

  std::size_t FieldCount() const;
  const Field& Fields(std::size_t index) const;
  // Letter case ignored; throws Error when the result has no such column.
  const Field& Fields(std::string_view name) const;

 private:
  std::unique_ptr<detail::Cursor> cursor_;
};

}  // namespace ado
