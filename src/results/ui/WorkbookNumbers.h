#pragma once
// The spreadsheet library prints every number with 16 significant digits, so 9.2 reaches the sheet
// as "9.199999999999999". This puts each numeric cell's value back as the shortest text that reads
// as the same double.
#include <filesystem>

namespace tesk {

// Rewrites the worksheets of the workbook at `book` so that each numeric cell value (a cell
// without a type, or of type "n") is the shortest text of its double; every other part, and every
// other byte of a worksheet, is kept as it is, entries in the same order. The new package is
// written beside the workbook and renamed over it. On any failure the workbook is left as it was
// and false is returned: it is still a correct workbook, only with the longer texts.
bool ShortenWorkbookNumbers(const std::filesystem::path& book);

}  // namespace tesk
