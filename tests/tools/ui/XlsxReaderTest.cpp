// The .xlsx reader: real workbooks in both string forms, formulas, sheet order; hostile packages;
// the import of what it reads, in bounded memory.
#include "tools/ui/XlsxReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/FileNew.h"
#include "project/ProjectState.h"
#include "support/ProjectRuns.h"
#include "support/TempHome.h"
#include "tools/ui/WorkbookFixtures.h"

namespace tesk {
namespace {

namespace fs = std::filesystem;
using test::FixtureSheet;
using test::Formula;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

FixtureSheet CasesSheet() {
  return {{{1, 1}, std::string("TESK case histories")},
          {{3, 1}, 12.0},
          {{3, 2}, std::string("Case A")},
          {{3, 3}, std::string("Main Mine")},
          {{3, 5}, Formula{"=250*2", 500}},
          {{3, 47}, std::string("Marion")},
          {{4, 3}, std::string("Main Mine")},  // the same text again: one shared string
          {{700, 1}, 1.0}};
}

// The workbook read from its file, or from the file's bytes in memory.
XlsxSheet ReadCases(const fs::path& path, bool fromMemory) {
  if (!fromMemory) return ReadXlsxSheet(Q(path), "Cases");
  QFile file(Q(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  QBuffer buffer(&bytes);
  return ReadXlsxSheet(buffer, path.filename().string(), "Cases");
}

TEST(XlsxReader, ReadsTheCasesSheetInEitherStringFormAfterOtherSheets) {
  test::TempDir dir;
  for (bool inlineStrings : {false, true})
    for (bool fromMemory : {false, true}) {
      SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
      SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
      const fs::path path = dir.path() / "cases.xlsx";
      test::WriteWorkbook(path.string(),
                          {{"Intro", {{{3, 1}, std::string("not this")}}}, {"Cases", CasesSheet()}},
                          inlineStrings);
      EXPECT_EQ(test::ReadPart(Q(path), "xl/worksheets/sheet2.xml").contains("inlineStr"),
                inlineStrings);
      const XlsxSheet sheet = ReadCases(path, fromMemory);
      ASSERT_TRUE(sheet.ok) << sheet.error;
      const CellTable& c = sheet.cells;
      EXPECT_EQ(c.at(3, 1).kind, WorkbookCell::Number);
      EXPECT_EQ(c.at(3, 1).number, 12);
      EXPECT_EQ(c.at(3, 2).text, "Case A");
      EXPECT_EQ(c.at(3, 3).text, "Main Mine");
      EXPECT_EQ(c.at(4, 3).text, "Main Mine");
      EXPECT_EQ(c.at(3, 5).kind, WorkbookCell::Number);  // a formula's cached value
      EXPECT_EQ(c.at(3, 5).number, 500);
      EXPECT_EQ(c.at(3, 47).text, "Marion");
      EXPECT_EQ(c.at(3, 4).kind, WorkbookCell::Empty);
      EXPECT_EQ(c.lastRow(), 700);  // noted, not stored
      EXPECT_EQ(c.at(700, 1).kind, WorkbookCell::Empty);
    }
}

// Declares `size` as the inflated size of the entry `part`, in its local header and in the central
// directory alike, as a damaged or hostile package may.
void DeclareSize(const fs::path& path, const QByteArray& part, quint32 size) {
  QFile f(Q(path));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray b = f.readAll();
  const auto u16 = [&](qsizetype at) {
    return qsizetype(uchar(b[at])) | qsizetype(uchar(b[at + 1])) << 8;
  };
  // A header of `signature` naming `part` gets `size` at `sizeAt`.
  const auto patch = [&](qsizetype at, const char* signature, int nameLengthAt, int nameAt,
                         int sizeAt) {
    if (b.mid(at, 4) != signature || b.mid(at + nameAt, u16(at + nameLengthAt)) != part) return 0;
    for (int i = 0; i < 4; ++i) b[at + sizeAt + i] = char(size >> (8 * i));
    return 1;
  };
  int patched = 0;
  for (qsizetype at = 0; (at = b.indexOf("PK", at)) >= 0; ++at)
    patched += patch(at, "PK\x03\x04", 26, 30, 22) + patch(at, "PK\x01\x02", 28, 46, 24);
  ASSERT_EQ(patched, 2);
  f.seek(0);
  f.write(b);
}

// A stored part whose data is changed under its checksum.
void ChangeStoredByte(const fs::path& path, const QByteArray& at, char to) {
  QFile f(Q(path));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  bytes[bytes.indexOf(at) + at.size() - 1] = to;
  f.seek(0);
  f.write(bytes);
}

TEST(XlsxReader, HostilePackagesAreRefusedWithOneReason) {
  test::TempDir dir;
  const fs::path good = dir.path() / "good.xlsx";
  test::WriteWorkbook(good.string(), {{"Cases", CasesSheet()}});
  const QByteArray row = "<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>";
  auto parts = [&](auto change) {
    auto p = test::MinimalParts(row, "<si><t>x</t></si>");
    change(p);
    return p;
  };
  auto replace = [](std::vector<std::pair<std::string, QByteArray>>& p, const std::string& name,
                    QByteArray bytes) {
    for (auto& [n, b] : p)
      if (n == name) b = std::move(bytes);
  };
  // A cell value wrapped in `levels` elements below worksheet, sheetData, row, c and v.
  auto nested = [](int levels) {
    return "<row r=\"3\"><c r=\"A3\"><v>" + QByteArray("<a>").repeated(levels) + "1" +
           QByteArray("</a>").repeated(levels) + "</v></c></row>";
  };
  const QByteArray doctype =
      "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><workbook><sheets>"
      "<sheet name=\"Cases\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>";
  // Row 3 with `cells` cells from A3 on, each holding `cell` (its "%1" is the cell's name).
  auto sameCells = [](int cells, const char* cell) {
    QByteArray out = "<row r=\"3\">";
    for (int c = 1; c <= cells; ++c)
      out += QString::fromLatin1(cell).arg(QString::fromStdString(CellName(3, c))).toLatin1();
    return out + "</row>";
  };
  const char* usesString0 = "<c r=\"%1\" t=\"s\"><v>0</v></c>";
  // One shared string of 256 KB: four uses fill a bound of 1 MB.
  const QByteArray quarterMegabyte = "<si><t>" + QByteArray(256 * 1024, 'a') + "</t></si>";
  XlsxLimits oneMegabyteOfText;
  oneMegabyteOfText.maxCellTextBytes = 1024 * 1024;
  auto rels = [](const char* target, const char* mode = "") {
    return QByteArray("<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"") +
           target + "\"" + mode + "/></Relationships>";
  };

  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;  // part of the message
    XlsxLimits limits = {};
  };
  const std::vector<Case> cases = {
      {"not a zip",
       [](const fs::path& p) {
         QFile f(Q(p));
         f.open(QIODevice::WriteOnly);
         f.write("ID,Mine\r\n");
       },
       "is not an .xlsx workbook or is damaged"},
      {"truncated",
       [&](const fs::path& p) {
         fs::copy_file(good, p);
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       "is not an .xlsx workbook or is damaged"},
      {"checksum",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(row), true);
         ChangeStoredByte(p, "<v>1", '7');
       },
       "is damaged: xl/worksheets/sheet1.xml fails its checksum"},
      // The zip library checks a checksum only once the declared size is reached.
      {"checksum under a declared size larger than the data",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(row), true);
         ChangeStoredByte(p, "<v>1", '7');
         DeclareSize(p, "xl/worksheets/sheet1.xml", 0x7ffffff0);
       },
       "is damaged: xl/worksheets/sheet1.xml fails its checksum"},
      {"deflated data ending before its declared size",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(row));
         DeclareSize(p, "xl/sharedStrings.xml", 0x7ffffff0);
       },
       "is damaged: xl/sharedStrings.xml fails its checksum"},
      {"bomb against the part cap",
       [&](const fs::path& p) {
         QByteArray many;
         for (int i = 0; i < 40000; ++i) many += row;
         test::WritePackage(Q(p), test::MinimalParts(many));
       },
       "has a part larger than 1048576 bytes: xl/worksheets/sheet1.xml",
       XlsxLimits{1024 * 1024, 10000, kLastCaseRow + 1}},
      {"entry count", [&](const fs::path& p) { fs::copy_file(good, p); },
       "holds more than 3 entries", XlsxLimits{64 << 20, 3, kLastCaseRow + 1}},
      {"doctype",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), parts([&](auto& v) { replace(v, "xl/workbook.xml", doctype); }));
       },
       "holds a document type declaration in xl/workbook.xml"},
      {"target outside",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), parts([&](auto& v) {
                              replace(v, "xl/_rels/workbook.xml.rels", rels("../../x.xml"));
                            }));
       },
       "refers to ../../x.xml outside the package"},
      {"external target",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), parts([&](auto& v) {
                              replace(v, "xl/_rels/workbook.xml.rels",
                                      rels("http://h/x.xml", " TargetMode=\"External\""));
                            }));
       },
       "refers to an external target http://h/x.xml"},
      // Quotes of what the package names are bounded, and control characters are shown.
      {"relationship target of a million letters",
       [&](const fs::path& p) {
         const QByteArray target = "http://" + QByteArray(1000000, 'a');
         test::WritePackage(Q(p), parts([&](auto& v) {
                              replace(v, "xl/_rels/workbook.xml.rels", rels(target.constData()));
                            }));
       },
       "refers to an external target http://" + std::string(53, 'a') + "... (1000007 characters)"},
      {"part name of a million letters",
       [&](const fs::path& p) {
         const QByteArray target = QByteArray(1000000, 'b');
         test::WritePackage(Q(p), parts([&](auto& v) {
                              replace(v, "xl/_rels/workbook.xml.rels", rels(target.constData()));
                            }));
       },
       "has no part xl/" + std::string(57, 'b') + "... (1000003 characters)"},
      {"control characters in a part name",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), parts([&](auto& v) {
                              replace(v, "xl/_rels/workbook.xml.rels", rels("a&#9;b&#155;c.xml"));
                            }));
       },
       "has no part xl/a\\x09b\\x9Bc.xml."},
      {"no sheet Cases",
       [&](const fs::path& p) {
         test::WriteWorkbook(p.string(), {{"Intro", {}}});
       },
       "has no sheet \"Cases\""},
      {"shared string index",
       [&](const fs::path& p) {
         test::WritePackage(
             Q(p), test::MinimalParts("<row r=\"3\"><c r=\"C3\" t=\"s\"><v>1</v></c></row>",
                                      "<si><t>only one</t></si>"));
       },
       "refers to shared string 1 of 1 in cell C3"},
      {"row number beyond a double",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts("<row r=\"1e999\"><c><v>1</v></c></row>"));
       },
       "has a row number out of range in xl/worksheets/sheet1.xml"},
      {"shared string index beyond a double",
       [&](const fs::path& p) {
         test::WritePackage(
             Q(p), test::MinimalParts("<row r=\"3\"><c r=\"C3\" t=\"s\"><v>1e999</v></c></row>",
                                      "<si><t>only one</t></si>"));
       },
       "refers to shared string 1e999 of 1 in cell C3"},
      {"cell reference",
       [&](const fs::path& p) {
         test::WritePackage(Q(p),
                            test::MinimalParts("<row r=\"3\"><c r=\"XFE3\"><v>1</v></c></row>"));
       },
       "has a bad cell reference 'XFE3'"},
      {"elements nested 100000 deep in a cell",
       [&](const fs::path& p) { test::WritePackage(Q(p), test::MinimalParts(nested(100000))); },
       "nests elements more than 256 deep in xl/worksheets/sheet1.xml"},
      {"one level past the nesting cap",
       [&](const fs::path& p) { test::WritePackage(Q(p), test::MinimalParts(nested(252))); },
       "nests elements more than 256 deep in xl/worksheets/sheet1.xml"},
      {"nested shared string",
       [&](const fs::path& p) {
         test::WritePackage(
             Q(p), test::MinimalParts(row, "<si><t>" + QByteArray("<r>").repeated(5000) + "x" +
                                               QByteArray("</r>").repeated(5000) + "</t></si>"));
       },
       "nests elements more than 256 deep in xl/sharedStrings.xml"},
      {"every cell uses one huge shared string",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(sameCells(40, usesString0), quarterMegabyte));
       },
       "holds more than 1 MB of cell text (passed at cell E3 of xl/worksheets/sheet1.xml)",
       oneMegabyteOfText},
      {"one byte of inline text past a full bound",
       [&](const fs::path& p) {
         QByteArray row = sameCells(4, usesString0);
         row.insert(row.size() - 6, "<c r=\"E3\" t=\"inlineStr\"><is><t>b</t></is></c>");
         test::WritePackage(Q(p), test::MinimalParts(row, quarterMegabyte));
       },
       "holds more than 1 MB of cell text (passed at cell E3", oneMegabyteOfText},
      {"more shared strings than the table may hold",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(row, QByteArray("<si/>").repeated(1048577)));
       },
       "holds more than 1048576 shared strings in xl/sharedStrings.xml"},
      {"empty shared strings whose bookkeeping passes the bound",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts(row, QByteArray("<si/>").repeated(40000)));
       },
       "holds more than 1 MB of shared strings in xl/sharedStrings.xml", oneMegabyteOfText},
      {"broken XML",
       [&](const fs::path& p) {
         test::WritePackage(Q(p), test::MinimalParts("<row r=\"3\"><c r=\"A3\"><v>1</c>"));
       },
       "xl/worksheets/sheet1.xml is not valid XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.path() / (std::string(c.name) + ".xlsx");
    c.make(path);
    const XlsxSheet sheet = ReadXlsxSheet(Q(path), "Cases", c.limits);
    EXPECT_FALSE(sheet.ok);
    EXPECT_NE(sheet.error.find(c.reason), std::string::npos) << sheet.error;
    EXPECT_NE(sheet.error.find(path.filename().string()), std::string::npos) << sheet.error;
    EXPECT_LT(sheet.error.size(), 400u);
  }
  // The same minimal package without the fault reads, and so does one nested up to the cap.
  for (const QByteArray& data : {row, nested(251)}) {
    const fs::path plain = dir.path() / "plain.xlsx";
    fs::remove(plain);
    test::WritePackage(Q(plain), test::MinimalParts(data));
    const XlsxSheet sheet = ReadXlsxSheet(Q(plain), "Cases");
    EXPECT_TRUE(sheet.ok) << sheet.error;
    EXPECT_EQ(sheet.cells.at(3, 1).number, 1);
  }
  // Text up to the bound reads: four uses of the 256 KB string, and numbers besides.
  const fs::path full = dir.path() / "full.xlsx";
  test::WritePackage(
      Q(full), test::MinimalParts(
                   sameCells(4, usesString0).replace("</row>", "<c r=\"E3\"><v>7</v></c></row>"),
                   quarterMegabyte));
  const XlsxSheet sheet = ReadXlsxSheet(Q(full), "Cases", oneMegabyteOfText);
  ASSERT_TRUE(sheet.ok) << sheet.error;
  EXPECT_EQ(sheet.cells.at(3, 4).text.size(), 256u * 1024);
  EXPECT_EQ(sheet.cells.at(3, 5).number, 7);
}

// Runs `work` in a child process, whose peak memory is its own: what it reports, and by how many
// kilobytes its peak grew while it ran (-1 when the child did not end normally).
struct ChildRun {
  long grownKilobytes = -1;
  std::string report;
};
ChildRun InChildProcess(const std::function<std::string()>& work) {
  int answer[2];
  if (::pipe(answer) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::close(answer[0]);
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    const std::string done = work();
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const std::string report = std::to_string(after.ru_maxrss - before.ru_maxrss) + "\n" + done;
    (void)!::write(answer[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(answer[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(answer[0]);
  int status = 0;
  const std::size_t newline = report.find('\n');
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || newline == std::string::npos)
    return {-1, report};
  return {std::stol(report.substr(0, newline)), report.substr(newline + 1)};
}

// An 89 KB workbook whose shared-string table holds 12,000,000 empty entries is refused once the
// table is full, in memory that the bound keeps small (the whole table would take 711 MB).
TEST(XlsxReader, TwelveMillionSharedStringsAreRefusedInBoundedMemory) {
  test::TempDir dir;
  const fs::path path = dir.path() / "strings.xlsx";
  test::WritePackage(Q(path), test::MinimalParts("<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>",
                                                 QByteArray("<si/>").repeated(12000000)));
  EXPECT_LT(fs::file_size(path), 200u * 1024);
  const ChildRun run = InChildProcess([&] {
    const XlsxSheet sheet = ReadXlsxSheet(Q(path), "Cases");
    return sheet.ok ? std::string("read") : sheet.error;
  });
  ASSERT_GE(run.grownKilobytes, 0) << run.report;
  // The part is read as it is inflated, so only the table up to its bound is held; the whole
  // table alone would take 384 MB. An address-sanitizer build keeps freed memory aside, so its
  // peak says nothing here.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(run.grownKilobytes, 384 * 1024)
      << "peak memory grew by " << run.grownKilobytes << " KB";
#endif
  EXPECT_NE(run.report.find("holds more than 1048576 shared strings in xl/sharedStrings.xml"),
            std::string::npos)
      << run.report;
}

// A workbook of some 60 KB holding one 60 MB text is imported as the hidden tool imports it (read
// and checked whole, the cells let go, the files written) with its peak memory below 300 MB
// (about 190 MB: the XML reader holds the text in UTF-16 while it is read), whether the text is a
// shared string or inline, in the case name (the file is written) or in the title (the file would
// be too large: the row is reported), or used twice (the workbook is refused at the bound on cell
// text).
TEST(XlsxReader, ASixtyMegabyteTextIsImportedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so its peak says nothing here";
#endif
  test::TempDir dir;
  test::ResetRunState();
  const QByteArray row3 = "<row r=\"3\"><c r=\"A3\"><v>1</v></c>%1</row>";
  const QByteArray shared = "<c r=\"%1\" t=\"s\"><v>0</v></c>";
  const QByteArray mine = "<c r=\"C3\" t=\"inlineStr\"><is><t>Mine</t></is></c>";
  const struct {
    const char* name;
    QByteArray cells;   // row 3's cells after A3
    bool sharedString;  // the text is shared string 0; else the inline text of B3
    std::string outcome;
  } cases[] = {
      {"used once", QString::fromLatin1(shared).arg("B3").toLatin1() + mine, true, "written"},
      {"inline", "<c r=\"B3\" t=\"inlineStr\"><is><t>%1</t></is></c>" + mine, false, "written"},
      {"the title", QString::fromLatin1(shared).arg("C3").toLatin1(), true,
       "Row 3: its project file would be too large to be opened again ("},
      {"used twice",
       QString::fromLatin1(shared).arg("B3").toLatin1() +
           QString::fromLatin1(shared).arg("C3").toLatin1(),
       true, "holds more than 64 MB of cell text (passed at cell C3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir.path() / c.name;
    fs::create_directory(folder);
    const fs::path path = folder / "huge.xlsx";
    {
      const QByteArray text(60 * 1000 * 1000, 'n');
      QByteArray cells = c.cells;
      if (!c.sharedString) cells.replace("%1", text);
      test::WritePackage(Q(path),
                         test::MinimalParts(QByteArray(row3).replace("%1", cells),
                                            c.sharedString ? "<si><t>" + text + "</t></si>" : ""));
    }
    EXPECT_LT(fs::file_size(path), 100u * 1024);
    const ChildRun run = InChildProcess([&] {
      WorkbookImport import;
      {
        XlsxSheet sheet = ReadXlsxSheet(Q(path), "Cases");
        if (!sheet.ok) return sheet.error;
        import = BuildWorkbookCases(std::move(sheet.cells), kFirstCaseRow, kLastCaseRow, Project(),
                                    0, NewProjectOptions{}, "TKR", folder);
      }
      std::string report;
      for (const std::string& problem : import.problems) report += problem + "\n";
      WriteWorkbookCases(std::move(import.cases), folder);
      return report.empty() ? std::string("written") : report;
    });
    ASSERT_GE(run.grownKilobytes, 0) << run.report;
    EXPECT_LT(run.grownKilobytes, 300 * 1024)
        << "peak memory grew by " << run.grownKilobytes << " KB";
    RecordProperty(std::string("grown_kib_") + c.name, int(run.grownKilobytes));
    EXPECT_NE(run.report.find(c.outcome), std::string::npos) << run.report;
    // The written file holds the text in its description (opening such a file is shown by the
    // import's own tests).
    const fs::path written = folder / "001-Mine.TKR";
    EXPECT_EQ(fs::exists(written), c.outcome == "written");
    if (fs::exists(written)) {
      EXPECT_GT(fs::file_size(written), 60u * 1000 * 1000);
    }
  }
}

// Row 4 holds a number beyond a double in E4 and row 6 a number cell that is no number: each row
// is named and skipped, the others imported; the same text where a text is read is that text.
TEST(XlsxReader, ANumberBeyondADoubleIsNamedOnItsRowAndTheOtherRowsAreImported) {
  test::TempDir dir;
  test::ResetRunState();
  const fs::path path = dir.path() / "overflow_cell.xlsx";
  QByteArray rows;
  for (const char* row : {"3", "4", "5", "6"})
    rows += QString::fromLatin1(
                "<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c><c r=\"C%1\" t=\"s\"><v>0</v></c>"
                "<c r=\"E%1\"><v>500</v></c></row>")
                .arg(row)
                .toLatin1();
  rows.replace("<c r=\"E4\"><v>500</v>", "<c r=\"E4\"><v>1e999</v>");
  rows.replace("<c r=\"E5\">", "<c r=\"B5\"><v>1e999</v></c><c r=\"E5\">");
  rows.replace("<c r=\"E6\"><v>500</v>", "<c r=\"E6\"><v>12abc</v>");
  test::WritePackage(Q(path), test::MinimalParts(rows, "<si><t>Mine</t></si>"));
  const XlsxSheet sheet = ReadXlsxSheet(Q(path), "Cases");
  ASSERT_TRUE(sheet.ok) << sheet.error;
  const WorkbookImport in = BuildWorkbookCases(sheet.cells, kFirstCaseRow, kLastCaseRow, Project(),
                                               0, NewProjectOptions{}, "TKR", dir.path());
  EXPECT_EQ(in.problems,
            (std::vector<std::string>{"Row 4, column 5 (E4): '1e999' is out of range",
                                      "Row 6, column 5 (E6): '12abc' is not a number"}));
  ASSERT_EQ(in.cases.size(), 2u);
  EXPECT_EQ(in.cases[0].row, 3);
  EXPECT_EQ(in.cases[0].project.VornaFormData.DepthCover, 500);
  EXPECT_EQ(in.cases[1].row, 5);
  EXPECT_NE(in.cases[1].project.ProjDescription.find("Case Name: 1e999"), std::string::npos);
}

}  // namespace
}  // namespace tesk
