#pragma once
// Writes the Jet 4 file as the description is read: rows go onto their table's data pages at
// once; the definitions, the catalogue, the usage maps and the header follow at the end.
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "description_sink.h"
#include "long_value_writer.h"
#include "page_file.h"
#include "row_encoder.h"
#include "row_page_builder.h"

namespace mkmdb {

class DatabaseWriter : public DescriptionSink {
 public:
  // `creation_date`: an automation date (days since 1899-12-30), stored in the header.
  DatabaseWriter(const std::filesystem::path& output, double creation_date);

  void OnTable(const Table& table) override;
  void OnRow(const Table& table, const std::vector<FieldValue>& values) override;
  // Completes the file and moves it to the output path.
  void OnEnd(const std::u16string& password) override;

 private:
  struct TableState {
    const std::vector<Column>* columns;
    std::string name;
    bool system = false;
    std::vector<std::uint32_t> definition_pages;
    std::unique_ptr<RowEncoder> encoder;
    std::unique_ptr<RowPageBuilder> data;
    std::unique_ptr<LongValueWriter> long_values;
    std::uint32_t row_count = 0;
  };

  void AddRow(TableState& state, const std::vector<FieldValue>& values);
  void WriteCatalog(TableState& catalog);
  std::unique_ptr<TableState> NewState(const std::vector<Column>& columns, const std::string& name,
                                       std::vector<std::uint32_t> definition_pages);

  PageFile file_;
  double creation_date_;
  std::uint32_t map_page_;
  std::vector<std::unique_ptr<TableState>> tables_;
  std::unordered_map<const Table*, TableState*> state_of_;
  std::vector<std::uint8_t> row_;
};

}  // namespace mkmdb
