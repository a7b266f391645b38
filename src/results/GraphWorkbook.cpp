#include "results/GraphWorkbook.h"

#include <dlfcn.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <atomic>
#include <system_error>

#include "services/AppError.h"
#include "services/NumberText.h"

namespace tesk {
namespace {

constexpr int kErrPathFileAccess = 75;
constexpr std::size_t kMaxCurves = 4;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

AppError WriteError(const std::filesystem::path& target, const std::string& why) {
  return AppError(kErrPathFileAccess, StandardErrorText(kErrPathFileAccess) + ": " +
                                          target.string() + " (" + why + ")");
}

// The spreadsheet library's entry points, bound on first use.
struct XlsxWriter {
  lxw_workbook* (*workbookNew)(const char*) = nullptr;
  lxw_worksheet* (*addWorksheet)(lxw_workbook*, const char*) = nullptr;
  lxw_error (*writeNumber)(lxw_worksheet*, lxw_row_t, lxw_col_t, double, lxw_format*) = nullptr;
  lxw_error (*writeString)(lxw_worksheet*, lxw_row_t, lxw_col_t, const char*,
                           lxw_format*) = nullptr;
  lxw_error (*close)(lxw_workbook*) = nullptr;
  char* (*errorText)(lxw_error) = nullptr;
  bool loaded = false;
};

template <typename F>
void Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
}

const XlsxWriter& Library() {
  static const XlsxWriter writer = [] {
    XlsxWriter w;
    void* library = OpenSpreadsheetLibrary();
    if (library == nullptr) return w;
    Bind(library, "workbook_new", w.workbookNew);
    Bind(library, "workbook_add_worksheet", w.addWorksheet);
    Bind(library, "worksheet_write_number", w.writeNumber);
    Bind(library, "worksheet_write_string", w.writeString);
    Bind(library, "workbook_close", w.close);
    Bind(library, "lxw_strerror", w.errorText);
    w.loaded =
        w.workbookNew && w.addWorksheet && w.writeNumber && w.writeString && w.close && w.errorText;
    return w;
  }();
  return writer;
}

}  // namespace

void* OpenSpreadsheetLibrary() {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer refuses deep binding; a link namespace of the library's own keeps the
  // two zip libraries apart just as well.
  return dlmopen(LM_ID_NEWLM, "libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
#else
  return dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#endif
}

std::string GraphWorkbookName(int kind, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return "Graph-" + std::to_string(kind) + "-" + stamp + ".xlsx";
}

void WriteGraphWorkbook(const std::filesystem::path& target,
                        const std::vector<ExportCurve>& curves) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const XlsxWriter& x = Library();
  if (!x.loaded)
    throw WriteError(target, "the spreadsheet library libxlsxwriter.so.4 could not be loaded");
  lxw_workbook* book = x.workbookNew(temp.string().c_str());
  if (book == nullptr) throw WriteError(target, "no workbook");
  lxw_worksheet* sheet = x.addWorksheet(book, nullptr);
  for (std::size_t i = 0; i < curves.size() && i < kMaxCurves && sheet != nullptr; ++i) {
    const ExportCurve& c = curves[i];
    const auto xCol = static_cast<lxw_col_t>(2 * i);
    const auto yCol = static_cast<lxw_col_t>(2 * i + 1);
    for (std::size_t j = 0; j < c.x.size() && j < c.y.size(); ++j) {
      const auto row = static_cast<lxw_row_t>(j + 1);
      x.writeNumber(sheet, row, xCol, SingleAsDecimal(c.x[j]), nullptr);
      x.writeNumber(sheet, row, yCol, SingleAsDecimal(c.y[j]), nullptr);
    }
    x.writeString(sheet, 0, xCol, "X-coord", nullptr);
    x.writeString(sheet, 0, yCol, Trimmed(c.legend).c_str(), nullptr);
  }
  const lxw_error closed = x.close(book);  // frees the workbook in every case
  std::error_code ignored;
  if (sheet == nullptr || closed != LXW_NO_ERROR) {
    std::filesystem::remove(temp, ignored);
    throw WriteError(target, sheet == nullptr ? "no worksheet" : x.errorText(closed));
  }
  std::error_code renamed;
  std::filesystem::rename(temp, target, renamed);
  if (renamed) {
    std::filesystem::remove(temp, ignored);
    throw WriteError(target, renamed.message());
  }
}

}  // namespace tesk
