#pragma once
// Reads a description (and the files it includes), checks every statement and hands tables
// and rows to a sink as it goes. Any fault throws DescriptionError naming file and line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "description.h"
#include "description_lexer.h"
#include "description_sink.h"

namespace mkmdb {

class DescriptionReader {
 public:
  // `search_dirs`: where an include is looked for after the including file's own folder.
  DescriptionReader(DescriptionSink& sink, std::vector<std::filesystem::path> search_dirs);

  void ReadFile(const std::filesystem::path& file);
  // `display_name` names the text in messages; includes are relative to `base_dir`.
  void ReadText(std::string_view text, const std::string& display_name,
                const std::filesystem::path& base_dir);

  // Every file read so far, the top-level file first.
  const std::vector<std::filesystem::path>& files_read() const { return files_read_; }

 private:
  struct Source {
    std::string display_name;
    std::filesystem::path dir;
  };

  void ReadSource(std::string_view text, const Source& source);
  void Finish();
  void HandleStatement(const Statement& st, const Source& source);
  void HandlePassword(const Statement& st, const Source& source);
  void HandleInclude(const Statement& st, const Source& source);
  void HandleTable(const Statement& st, const Source& source);
  void HandleColumn(const Statement& st, const Source& source);
  void HandleRow(const Statement& st, const Source& source);
  void CloseOpenTable();
  std::filesystem::path ResolveInclude(const std::string& name, const Source& source, int line) const;
  FieldValue ConvertValue(const Word& word, const Table& table, const Column& column,
                          const Source& source) const;
  [[noreturn]] void FailValue(const Source& source, const Word& word, const Table& table, const Column& column,
                              const std::string& what) const;
  [[noreturn]] void Fail(const Source& source, int line, const std::string& message) const;

  DescriptionSink& sink_;
  std::vector<std::filesystem::path> search_dirs_;
  std::vector<std::unique_ptr<Table>> tables_;
  std::unordered_map<std::string, Table*> table_by_folded_name_;
  Table* open_table_ = nullptr;
  Source open_table_source_;
  std::optional<std::u16string> password_;
  std::string password_place_;
  std::vector<std::filesystem::path> include_stack_;
  std::vector<std::filesystem::path> files_read_;
  std::vector<FieldValue> row_;  // reused between rows
  std::vector<bool> row_given_;
};

}  // namespace mkmdb
