// The workbook reader and the case mapping of its rows: whatever the package holds, reading ends in
// a sheet or a refusal with its reason, and every case built from the rows gets a file name that
// is one plain component, so no row can write outside the workbook's folder.
#include <QString>

#include "Harness.h"
#include "project/FileNew.h"
#include "tools/CaseWorkbook.h"
#include "tools/ui/XlsxReader.h"

using namespace tesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Folder folder;
  const std::filesystem::path book = folder.Write("cases.xlsx", data, size);
  XlsxLimits limits;
  limits.maxPartBytes = 4 * 1024 * 1024;  // the cap is what is tested, not its size
  const XlsxSheet sheet = ReadXlsxSheet(QString::fromStdString(book.string()), "Cases", limits);
  FUZZ_REQUIRE(sheet.ok == sheet.error.empty());
  if (sheet.ok) {
    static const ProjectState base = [] {
      ProjectState p;
      FileNew(p, NewProjectOptions{}, true, true);
      return p;
    }();
    const WorkbookImport built =
        BuildWorkbookCases(sheet.cells, kFirstCaseRow, kLastCaseRow, base, 0, NewProjectOptions{}, "TKR");
    for (const ImportedCase& c : built.cases) {
      FUZZ_REQUIRE(!c.fileName.empty() && c.fileName != "." && c.fileName != "..");
      FUZZ_REQUIRE(c.fileName.find('/') == std::string::npos && c.fileName.find('\0') == std::string::npos);
      FUZZ_REQUIRE(c.row >= kFirstCaseRow && c.row <= kLastCaseRow);
    }
  }
  folder.ExpectOnly({"cases.xlsx"});
  return 0;
}
