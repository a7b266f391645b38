/*
 * Lays the curves out side by side in one worksheet and puts the finished file in place in a
 * single step. The cells are written to a workbook under a temporary name, which the library
 * assembles on closing, so a full disk may show only then. Only a workbook that closed without
 * error is renamed onto the target; both failure paths after that point delete the temporary file
 * before they throw.
 */
#include "results/GraphWorkbook.h"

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

// Strips spaces only, so tabs stay; a text of nothing but spaces comes back empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

AppError WriteError(const std::filesystem::path& target, const std::string& why) {
  return AppError(kErrPathFileAccess, StandardErrorText(kErrPathFileAccess) + ": " +
                                          target.string() + " (" + why + ")");
}

}  // namespace

std::string GraphWorkbookName(int kind, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return "Graph-" + std::to_string(kind) + "-" + stamp + ".xlsx";
}

void WriteGraphWorkbook(const std::filesystem::path& target,
                        const std::vector<ExportCurve>& curves) {
  // The process id and the counter keep the temporary names of exports running at the same time
  // apart, between processes and between threads.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  lxw_workbook* book = workbook_new(temp.string().c_str());
  if (book == nullptr) throw WriteError(target, "no workbook");
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  // Curves after the fourth are left out. A null sheet skips the loop rather than throwing here,
  // because the workbook must still be closed to be freed.
  for (std::size_t i = 0; i < curves.size() && i < kMaxCurves && sheet != nullptr; ++i) {
    const ExportCurve& c = curves[i];
    // Curve i = 2 takes columns 4 and 5, which are E and F.
    const auto xCol = static_cast<lxw_col_t>(2 * i);
    const auto yCol = static_cast<lxw_col_t>(2 * i + 1);
    // Stops at the shorter of the two vectors, so no x stands without its y; row 0 is kept for the
    // headings.
    for (std::size_t j = 0; j < c.x.size() && j < c.y.size(); ++j) {
      const auto row = static_cast<lxw_row_t>(j + 1);
      worksheet_write_number(sheet, row, xCol, SingleAsDecimal(c.x[j]), nullptr);
      worksheet_write_number(sheet, row, yCol, SingleAsDecimal(c.y[j]), nullptr);
    }
    worksheet_write_string(sheet, 0, xCol, "X-coord", nullptr);
    worksheet_write_string(sheet, 0, yCol, Trimmed(c.legend).c_str(), nullptr);
  }
  const lxw_error closed = workbook_close(book);  // frees the workbook in every case
  std::error_code ignored;
  if (sheet == nullptr || closed != LXW_NO_ERROR) {
    std::filesystem::remove(temp, ignored);
    throw WriteError(target, sheet == nullptr ? "no worksheet" : lxw_strerror(closed));
  }
  std::error_code renamed;
  std::filesystem::rename(temp, target, renamed);
  if (renamed) {
    // The error code overload keeps a failed removal from throwing in place of the rename error
    // reported next.
    std::filesystem::remove(temp, ignored);
    throw WriteError(target, renamed.message());
  }
}

}  // namespace tesk
