/*
 * Rewrites a workbook package entry by entry into a temporary file beside it and then renames that
 * file over the workbook. Worksheet entries are inflated, scanned as plain text and deflated
 * again, while all other entries pass through still compressed. The scan splices new number texts
 * between untouched stretches of the sheet, with no XML parser involved. Any failed step makes the
 * whole run fail, and the temporary file is then deleted instead of renamed.
 */
#include "results/ui/WorkbookNumbers.h"

#include <QByteArray>

#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <vector>
#include <system_error>

#include "services/NumberText.h"

namespace tesk {
namespace {

// Exactly two slashes are required, so "xl/worksheets/sheet1.xml" passes and an XML entry in a
// folder below it does not.
bool IsWorksheet(std::string_view entry) {
  return entry.starts_with("xl/worksheets/") && entry.ends_with(".xml") &&
         std::count(entry.begin(), entry.end(), '/') == 2;
}

// The value of attribute `name` in the attribute text of a start tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  // A hit counts only as a whole attribute name, with white space before it and "=" directly after
  // it. Looking for "t" in ` r="A1" t="n"` therefore yields "n", and a "t" inside another name or
  // value is passed over.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const std::size_t quote = at + name.size() + 1;
    if (at == 0 ||
        (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r'))
      continue;
    if (quote >= tag.size() || tag[at + name.size()] != '=') continue;
    const char q = tag[quote];
    if (q != '"' && q != '\'') continue;
    const std::size_t end = tag.find(q, quote + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(quote + 1, end - quote - 1);
  }
  return {};
}

// The worksheet XML with each numeric cell's <v> text shortened; all other bytes as they were.
QByteArray ShortenCells(const QByteArray& xml) {
  const std::string_view in(xml.constData(), std::size_t(xml.size()));
  QByteArray out;
  out.reserve(xml.size());
  std::size_t copied = 0;
  // Every `continue` leaves the cell as it is: its bytes are not lost, because they go out with
  // the next splice or with the tail.
  for (std::size_t at = in.find("<c"); at != std::string_view::npos; at = in.find("<c", at + 2)) {
    if (at + 2 >= in.size() || (in[at + 2] != ' ' && in[at + 2] != '>')) continue;  // <col>, ...
    const std::size_t tagEnd = in.find('>', at);
    if (tagEnd == std::string_view::npos) break;
    if (in[tagEnd - 1] == '/') continue;  // an empty cell
    const std::string_view type = Attribute(in.substr(at + 2, tagEnd - at - 2), "t");
    // Other types hold something other than a plain number in <v>, for instance an index into the
    // shared strings.
    if (!type.empty() && type != "n") continue;
    const std::size_t cellEnd = in.find("</c>", tagEnd);
    const std::size_t open = in.find("<v>", tagEnd);
    // A <v> beyond this cell's </c> belongs to a later cell, so this one has no value to shorten.
    if (cellEnd == std::string_view::npos || open == std::string_view::npos || open > cellEnd)
      continue;
    const std::size_t first = open + 3;
    const std::size_t close = in.find("</v>", first);
    if (close == std::string_view::npos || close > cellEnd) continue;
    const auto shortest = ShortestNumberText(in.substr(first, close - first));
    if (!shortest) continue;
    // For <v>9.199999999999999</v> this copies everything up to and including <v>, then adds 9.2.
    // `copied` then stands at </v>, so the old digits are skipped and the closing tag goes out
    // with the next stretch.
    out.append(xml.constData() + copied, qsizetype(first - copied));
    out.append(shortest->data(), qsizetype(shortest->size()));
    copied = close;
    at = cellEnd;
  }
  out.append(xml.constData() + copied, qsizetype(in.size() - copied));
  return out;
}

// The current entry's bytes: inflated, or as stored with `raw`. False when it cannot be read or,
// inflated, fails its checksum.
bool ReadEntry(unzFile from, bool raw, int& method, int& level, QByteArray& bytes) {
  // With `raw` the library hands out the compressed bytes and reports the method and level, which
  // the raw copy needs to declare the entry again.
  if (unzOpenCurrentFile2(from, &method, &level, raw ? 1 : 0) != UNZ_OK) return false;
  char buffer[65536];
  int n = 0;
  while ((n = unzReadCurrentFile(from, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  // The loop also ends on a negative read result, so n must be 0 for a complete read. Closing
  // comes first in the test so that the entry is closed even after a read error.
  return unzCloseCurrentFile(from) == UNZ_OK && n == 0;
}

// Copies every entry of `from` into `to`: worksheets with their numbers shortened and deflated
// anew, every other entry as its stored bytes, unchanged, each with its name, time and attributes.
bool CopyPackage(unzFile from, zipFile to) {
  for (int more = unzGoToFirstFile(from); more == UNZ_OK; more = unzGoToNextFile(from)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(from, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    // One byte more than the name's length keeps the name terminated, as the calls below take it
    // as a C string.
    std::vector<char> name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(from, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK)
      return false;
    const bool sheet = IsWorksheet(name.data());
    int method = 0;
    int level = 0;
    QByteArray bytes;
    if (!ReadEntry(from, !sheet, method, level, bytes)) return false;
    zip_fileinfo entry{};
    entry.dosDate = info.dosDate;
    entry.internal_fa = info.internal_fa;
    entry.external_fa = info.external_fa;
    constexpr int kNoZip64 = 0;
    if (sheet) {
      bytes = ShortenCells(bytes);
      if (zipOpenNewFileInZip64(to, name.data(), &entry, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, kNoZip64) != ZIP_OK ||
          zipWriteInFileInZip(to, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
          zipCloseFileInZip(to) != ZIP_OK)
        return false;
    } else if (zipOpenNewFileInZip2_64(to, name.data(), &entry, nullptr, 0, nullptr, 0, nullptr,
                                       method, level, 1, kNoZip64) != ZIP_OK ||
               zipWriteInFileInZip(to, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
               zipCloseFileInZipRaw64(to, info.uncompressed_size, info.crc) != ZIP_OK) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ShortenWorkbookNumbers(const std::filesystem::path& book) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = book;
  // Process id and counter keep two simultaneous runs from sharing a temporary file. Being in the
  // workbook's own folder, it can be renamed without crossing file systems.
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  bool done = false;
  unzFile from = unzOpen64(book.c_str());
  zipFile to = from != nullptr ? zipOpen64(temp.c_str(), APPEND_STATUS_CREATE) : nullptr;
  if (to != nullptr) {
    done = CopyPackage(from, to);
    unz_global_info64 global{};
    std::vector<char> comment;
    if (done && unzGetGlobalInfo64(from, &global) == UNZ_OK && global.size_comment > 0) {
      comment.assign(global.size_comment + 1, '\0');
      done = unzGetGlobalComment(from, comment.data(), uLong(comment.size())) >= 0;
    }
    // zipClose stands before `done` so that it runs after a failed copy too; otherwise the archive
    // handle would stay open. A failure to write the closing directory also fails the run.
    done = zipClose(to, comment.empty() ? nullptr : comment.data()) == ZIP_OK && done;
  }
  if (from != nullptr) unzClose(from);
  std::error_code renamed;
  if (done) std::filesystem::rename(temp, book, renamed);
  // A failed rename counts as failure too, so the temporary file is removed below.
  done = done && !renamed;
  std::error_code ignored;
  if (!done) std::filesystem::remove(temp, ignored);
  return done;
}

}  // namespace tesk
