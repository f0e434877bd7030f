/*
 * Holds idle statements by key: taking one moves it out of the pool to its one owner, and the last
 * one given back goes out first.
 */
#include "statement_cache.h"

namespace ado::detail {

std::unique_ptr<PreparedStatement> StatementCache::Take(const std::string& key) {
  const auto it = free_.find(key);
  // A key whose statements are all out keeps its empty list.
  if (it == free_.end() || it->second.empty()) return nullptr;
  auto statement = std::move(it->second.back());
  it->second.pop_back();
  --count_;
  return statement;
}

void StatementCache::Give(const std::string& key, std::unique_ptr<PreparedStatement> statement) {
  sqlite3_reset(statement->statement.get());
  sqlite3_clear_bindings(statement->statement.get());
  if (count_ >= kLimit) {  // a run of one-off statements: start afresh rather than track ages
    free_.clear();
    count_ = 0;
  }
  free_[key].push_back(std::move(statement));
  ++count_;
}

}  // namespace ado::detail
