#pragma once
// The checks of an end-to-end report test: the ".txt" against its reviewed expected file, the
// ".xls" read back by an independent reader (Debian's python3 with xlrd).
#include <filesystem>
#include <string>

#include "report_request.h"

namespace test_support {

// Fails the current test when `produced` differs from `expected_folder`/<name>.txt, leaving the
// produced text in `actual_folder` to compare. With KDL_UPDATE_EXPECTED set, the produced text
// replaces the expected file instead, for review.
void CompareWithExpected(const std::filesystem::path& expected_folder,
                         const std::filesystem::path& actual_folder, const std::string& name,
                         const std::string& produced);

// Fails the current test unless the workbook holds the words of the text export in the same
// order and every band-table figure is a numeric cell; with a fixture description, also unless
// every band figure is one of its analysis values and every Total the sum of its bands.
void ExpectWorkbookMatchesText(const ReportFiles& files, const std::filesystem::path& fixture = {});

}  // namespace test_support
