/*
 * Collects a request's IDs in host order and renders them as an SQL fragment, through the splicing
 * functions of sql_splice.h.
 */
#include "request_selection.h"

#include <limits>
#include <stdexcept>

#include "sql_splice.h"

namespace service {

void ReadSelection(const RequestArgument* ids, std::vector<std::string>& selection) {
  if (ids == nullptr || ids->IsMissing()) return;
  if (!ids->IsCollection()) {
    selection.push_back(ids->Text());
    return;
  }
  const std::int32_t count = ids->Count();
  for (std::int32_t position = 1; position <= count; ++position) selection.push_back(ids->ItemText(position));
}

std::string BuildIdList(const std::vector<std::string>& selection, IdForm form) {
  std::string list = " in (";
  std::string token;
  for (std::size_t i = 0; i < selection.size(); ++i) {
    // With neither form nothing sets the token, so it stays empty. Numbers "12" and " 7" give " in
    // (12,7) "; an empty selection gives " in () ".
    if (form == IdForm::Number) token = SpliceLanguageId(selection[i]);
    if (form == IdForm::TextLiteral) token = SpliceTextLiteral(selection[i]);
    if (i > 0) list += ',';
    list += token;
  }
  return list + ") ";
}

std::int16_t ToCount16(std::int64_t value) {
  // Compared as 64-bit, before the cast could wrap: 32767 passes, 32768 throws.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    throw std::overflow_error("Overflow: the count " + std::to_string(value) + " does not fit a 16-bit integer.");
  return static_cast<std::int16_t>(value);
}

}  // namespace service
