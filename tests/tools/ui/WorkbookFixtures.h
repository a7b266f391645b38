#pragma once
// Workbooks for the import tests: real ones written by libxlsxwriter (loaded as the graph export
// loads it, apart from QuaZip's zip functions) and hand-made packages
// written with QuaZip.
#include <dlfcn.h>
#include <xlsxwriter.h>

#include <QByteArray>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "results/GraphWorkbook.h"

namespace tesk::test {

struct XlsxWriterLibrary {
  lxw_workbook* (*workbookNewOpt)(const char*, lxw_workbook_options*) = nullptr;
  lxw_worksheet* (*addWorksheet)(lxw_workbook*, const char*) = nullptr;
  lxw_error (*writeNumber)(lxw_worksheet*, lxw_row_t, lxw_col_t, double, lxw_format*) = nullptr;
  lxw_error (*writeString)(lxw_worksheet*, lxw_row_t, lxw_col_t, const char*,
                           lxw_format*) = nullptr;
  lxw_error (*writeFormulaNum)(lxw_worksheet*, lxw_row_t, lxw_col_t, const char*, lxw_format*,
                               double) = nullptr;
  lxw_error (*close)(lxw_workbook*) = nullptr;

  static const XlsxWriterLibrary& get() {
    static const XlsxWriterLibrary lib = [] {
      XlsxWriterLibrary l;
      void* h = OpenSpreadsheetLibrary();
      if (!h) throw std::runtime_error("libxlsxwriter.so.4 not loadable");
      l.workbookNewOpt = reinterpret_cast<decltype(l.workbookNewOpt)>(dlsym(h, "workbook_new_opt"));
      l.addWorksheet =
          reinterpret_cast<decltype(l.addWorksheet)>(dlsym(h, "workbook_add_worksheet"));
      l.writeNumber = reinterpret_cast<decltype(l.writeNumber)>(dlsym(h, "worksheet_write_number"));
      l.writeString = reinterpret_cast<decltype(l.writeString)>(dlsym(h, "worksheet_write_string"));
      l.writeFormulaNum =
          reinterpret_cast<decltype(l.writeFormulaNum)>(dlsym(h, "worksheet_write_formula_num"));
      l.close = reinterpret_cast<decltype(l.close)>(dlsym(h, "workbook_close"));
      return l;
    }();
    return lib;
  }
};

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
  const XlsxWriterLibrary& x = XlsxWriterLibrary::get();
  lxw_workbook_options options{};
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = x.workbookNewOpt(path.c_str(), &options);
  for (const auto& [name, cells] : sheets) {
    lxw_worksheet* sheet = x.addWorksheet(book, name.c_str());
    for (const auto& [at, cell] : cells) {  // map order is row order, as constant memory needs
      const auto row = static_cast<lxw_row_t>(at.first - 1);
      const auto col = static_cast<lxw_col_t>(at.second - 1);
      if (const double* n = std::get_if<double>(&cell))
        x.writeNumber(sheet, row, col, *n, nullptr);
      else if (const std::string* s = std::get_if<std::string>(&cell))
        x.writeString(sheet, row, col, s->c_str(), nullptr);
      else
        x.writeFormulaNum(sheet, row, col, std::get<Formula>(cell).text.c_str(), nullptr,
                          std::get<Formula>(cell).result);
    }
  }
  if (x.close(book) != LXW_NO_ERROR) throw std::runtime_error("workbook not written: " + path);
}

// A zip package of the given parts (stored uncompressed when `stored`).
inline void WritePackage(const QString& path,
                         const std::vector<std::pair<std::string, QByteArray>>& parts,
                         bool stored = false) {
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdCreate)) throw std::runtime_error("zip not created");
  for (const auto& [name, bytes] : parts) {
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name)), nullptr, 0,
                   stored ? 0 : Z_DEFLATED, stored ? 0 : 9))
      throw std::runtime_error("part not added");
    file.write(bytes);
    file.close();
  }
  zip.close();
}

// One part of a package as stored.
inline QByteArray ReadPart(const QString& path, const QString& name) {
  QuaZip zip(path);
  zip.open(QuaZip::mdUnzip);
  zip.setCurrentFile(name);
  QuaZipFile file(&zip);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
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
