// The workbook reader and the case mapping of its rows: whatever the package holds, reading ends in
// a sheet or a refusal with its reason, and every case built from the rows gets a file name that
// is one plain component, so no row can write outside the workbook's folder.
#include <QBuffer>
#include <QByteArray>

#include "Harness.h"
#include "project/FileNew.h"
#include "tools/CaseWorkbook.h"
#include "tools/ui/XlsxReader.h"

using namespace tesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // From memory: reading the package through a file made system calls most of the time of a run.
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer package(&bytes);
  XlsxLimits limits;
  limits.maxPartBytes = 4 * 1024 * 1024;  // the caps are what is tested, not their size
  limits.maxCellTextBytes = 4 * 1024 * 1024;
  const XlsxSheet sheet = ReadXlsxSheet(package, "cases.xlsx", "Cases", limits);
  FUZZ_REQUIRE(sheet.ok == sheet.error.empty());
  if (sheet.ok) {
    static const ProjectState base = [] {
      ProjectState p;
      FileNew(p, NewProjectOptions{}, true, true);
      return p;
    }();
    // A folder that does not exist: no name is taken by a file already there.
    const WorkbookImport built =
        BuildWorkbookCases(sheet.cells, kFirstCaseRow, kLastCaseRow, base, 0, NewProjectOptions{},
                           "TKR", "/nonexistent/tesk-ruv-fuzz-cases");
    for (const ImportedCase& c : built.cases) {
      FUZZ_REQUIRE(!c.fileName.empty() && c.fileName != "." && c.fileName != "..");
      FUZZ_REQUIRE(c.fileName.find('/') == std::string::npos &&
                   c.fileName.find('\0') == std::string::npos);
      FUZZ_REQUIRE(c.row >= kFirstCaseRow && c.row <= kLastCaseRow);
    }
  }
  return 0;
}
