#pragma once
// Workbooks for the import tests: real ones written by libxlsxwriter, as the graph export writes
// them, and hand-made packages.
#include <xlsxwriter.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/ZipParts.h"

namespace tesk::test {

// A cell to write: a number, a text, or a formula with its cached number.
struct Formula {
  std::string text;
  double result;
};
using FixtureCell = std::variant<double, std::string, Formula>;
using FixtureSheet = std::map<std::pair<int, int>, FixtureCell>;  // (row, column), 1-based

// Writes sheets in the given order; `inlineStrings` writes texts inline instead of shared.
inline void WriteWorkbook(const std::string& path,
                          const std::vector<std::pair<std::string, FixtureSheet>>& sheets,
                          bool inlineStrings = false) {
  lxw_workbook_options options{};
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  for (const auto& [name, cells] : sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    for (const auto& [at, cell] : cells) {  // map order is row order, as constant memory needs
      const auto row = static_cast<lxw_row_t>(at.first - 1);
      const auto col = static_cast<lxw_col_t>(at.second - 1);
      if (const double* n = std::get_if<double>(&cell))
        worksheet_write_number(sheet, row, col, *n, nullptr);
      else if (const std::string* s = std::get_if<std::string>(&cell))
        worksheet_write_string(sheet, row, col, s->c_str(), nullptr);
      else
        worksheet_write_formula_num(sheet, row, col, std::get<Formula>(cell).text.c_str(), nullptr,
                                    std::get<Formula>(cell).result);
    }
  }
  if (workbook_close(book) != LXW_NO_ERROR)
    throw std::runtime_error("workbook not written: " + path);
}

// A zip package of the given parts (stored uncompressed when `stored`).
inline void WritePackage(const QString& path,
                         const std::vector<std::pair<std::string, QByteArray>>& parts,
                         bool stored = false) {
  ZipParts bytes;
  for (const auto& [name, part] : parts) bytes.emplace_back(name, part.toStdString());
  WriteZip(path.toStdString(), bytes, stored);
}

// One part of a package, inflated.
inline QByteArray ReadPart(const QString& path, const QString& name) {
  return QByteArray::fromStdString(ReadZipPart(path.toStdString(), name.toStdString()));
}

// The parts of a minimal workbook whose sheet "Cases" holds `sheetData` (the XML inside
// <sheetData>).
inline std::vector<std::pair<std::string, QByteArray>> MinimalParts(
    const QByteArray& sheetData, const QByteArray& sharedStrings = {}) {
  const QByteArray rels =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const QByteArray workbook =
      "<?xml version=\"1.0\"?><workbook "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
      "<sheet name=\"Cases\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  const QByteArray workbookRels =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  const QByteArray sheet =
      "<?xml version=\"1.0\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
      sheetData + "</sheetData></worksheet>";
  const QByteArray sst =
      "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
      "main\">" +
      sharedStrings + "</sst>";
  return {{"_rels/.rels", rels},
          {"xl/workbook.xml", workbook},
          {"xl/_rels/workbook.xml.rels", workbookRels},
          {"xl/worksheets/sheet1.xml", sheet},
          {"xl/sharedStrings.xml", sst}};
}

}  // namespace tesk::test
