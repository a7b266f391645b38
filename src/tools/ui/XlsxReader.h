#pragma once
// Reads one worksheet of an .xlsx workbook into a plain cell table. The package comes from outside,
// so every part is read in memory only, with its inflated size counted while reading and capped,
// the number of entries and the nesting of elements capped, document type declarations refused,
// relationship targets kept inside the package, cell references and shared-string indexes
// checked, and the text of all cells held counted against one bound: every cell that uses a shared
// string counts its whole length, so a few kilobytes of cells pointing at one huge string are
// refused at once instead of each getting its own copy. The shared strings are bounded in number,
// and what they take (text and bookkeeping) is held to the same bound.
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <string>

#include "tools/CaseWorkbook.h"

namespace tesk {

struct XlsxLimits {
  std::int64_t maxPartBytes = 64LL * 1024 * 1024;      // inflated bytes of one part
  int maxEntries = 10000;                              // entries of the zip package
  int maxStoredRow = kLastCaseRow + 1;                 // rows past it are only noted (lastRow)
  int maxDepth = 256;                                  // elements open at once in one part
  std::int64_t maxCellTextBytes = 64LL * 1024 * 1024;  // text of all the sheet's cells together
  // Entries of the shared-string table; the table's text and the bookkeeping of its entries are
  // held to maxCellTextBytes as well, so a small part of many empty strings takes no more.
  std::int64_t maxSharedStrings = 1048576;
};

struct XlsxSheet {
  bool ok = false;
  CellTable cells;
  std::string error;  // why the workbook was refused, naming the file and the part
};

// The worksheet named `sheetName` of the workbook at `path` (found through the workbook part and
// its relationships).
XlsxSheet ReadXlsxSheet(const QString& path, const std::string& sheetName,
                        const XlsxLimits& limits = {});

// The same, from a device holding the package (opened here if it is not open); `name` names the
// workbook in the messages.
XlsxSheet ReadXlsxSheet(QIODevice& device, const std::string& name, const std::string& sheetName,
                        const XlsxLimits& limits = {});

}  // namespace tesk
