#pragma once
// What the RFQ tests share: the fixture databases, the requests, and the word lines of a report
// text read back as figures.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "report_request.h"

namespace rfq_test {

// A fixture database built from tests/rfq/fixtures/<name>.desc.
std::filesystem::path FixtureDatabase(const std::string& name);

test_support::HostRequest Rfq(std::int32_t level, std::vector<std::string> ids = {}, std::string lang_id = {});

// Word lines as printed, by caption ("Total no match:"): the figure, none when the line shows
// none.
using WordLines = std::map<std::string, std::optional<double>>;

// The word lines right below the line `title` (its first occurrence); none when the message
// of a block without data stands there instead.
WordLines BlockBelow(const std::string& text, const std::string& title);

// The sum of each word line over everything below the line `title`: a line without a figure
// adds nothing. Also the number of lines that held a figure.
struct Sums {
  std::map<std::string, double> by_caption;
  int figures = 0;
};
Sums SumBelow(const std::string& text, const std::string& title);

}  // namespace rfq_test
