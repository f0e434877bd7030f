#pragma once
// Where a run's pages go as they are completed.
#include <utility>

#include "reporting/page.h"

namespace reporting {

class PageSink {
 public:
  virtual ~PageSink() = default;
  // Pages in order; a run hands over each page once nothing more can land on it.
  virtual void Take(Page page) = 0;
};

// Keeps every page: for a run whose pages are wanted whole.
class PageCollector : public PageSink {
 public:
  void Take(Page page) override { pages.push_back(std::move(page)); }
  Pages pages;
};

}  // namespace reporting
