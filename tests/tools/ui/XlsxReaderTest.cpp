// The .xlsx reader: real workbooks in both string forms, formulas, sheet order; hostile packages.
#include "tools/ui/XlsxReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
         QFile f(Q(p));
         f.open(QIODevice::ReadWrite);
         QByteArray bytes = f.readAll();
         const qsizetype at = bytes.indexOf("<v>1</v>");
         bytes[at + 3] = '7';  // stored data changed under its checksum
         f.seek(0);
         f.write(bytes);
       },
       "fails its checksum"},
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

// An 89 KB workbook whose shared-string table holds 12,000,000 empty entries is refused once the
// table is full, in memory that the bound keeps small (the whole table would take 711 MB). Read in
// a child process, whose peak memory is its own.
TEST(XlsxReader, TwelveMillionSharedStringsAreRefusedInBoundedMemory) {
  test::TempDir dir;
  const fs::path path = dir.path() / "strings.xlsx";
  test::WritePackage(Q(path), test::MinimalParts("<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>",
                                                 QByteArray("<si/>").repeated(12000000)));
  EXPECT_LT(fs::file_size(path), 200u * 1024);
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(answer[0]);
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    const XlsxSheet sheet = ReadXlsxSheet(Q(path), "Cases");
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const std::string report =
        std::to_string(after.ru_maxrss - before.ru_maxrss) + "\n" + sheet.error;
    (void)!::write(answer[1], report.data(), report.size());
    ::_exit(sheet.ok ? 1 : 0);
  }
  ::close(answer[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(answer[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  const std::size_t newline = report.find('\n');
  ASSERT_NE(newline, std::string::npos);
  // The part itself (60 MB), its text as the XML reader decodes it and the table up to its bound
  // take about 230 MB; the whole table alone would take 384 MB. An address-sanitizer build keeps
  // freed memory aside, so its peak says nothing here.
#if !defined(__SANITIZE_ADDRESS__)
  const long grownKilobytes = std::stol(report.substr(0, newline));
  EXPECT_LT(grownKilobytes, 384 * 1024) << "peak memory grew by " << grownKilobytes << " KB";
#endif
  EXPECT_NE(report.find("holds more than 1048576 shared strings in xl/sharedStrings.xml"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace tesk
