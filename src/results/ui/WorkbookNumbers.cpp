#include "results/ui/WorkbookNumbers.h"

#include <QByteArray>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <system_error>

#include "services/NumberText.h"

namespace tesk {
namespace {

bool IsWorksheet(const QString& entry) {
  return entry.startsWith(u"xl/worksheets/") && entry.endsWith(u".xml") && entry.count(u'/') == 2;
}

// The value of attribute `name` in the attribute text of a start tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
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
  for (std::size_t at = in.find("<c"); at != std::string_view::npos; at = in.find("<c", at + 2)) {
    if (at + 2 >= in.size() || (in[at + 2] != ' ' && in[at + 2] != '>')) continue;  // <col>, ...
    const std::size_t tagEnd = in.find('>', at);
    if (tagEnd == std::string_view::npos) break;
    if (in[tagEnd - 1] == '/') continue;  // an empty cell
    const std::string_view type = Attribute(in.substr(at + 2, tagEnd - at - 2), "t");
    if (!type.empty() && type != "n") continue;
    const std::size_t cellEnd = in.find("</c>", tagEnd);
    const std::size_t open = in.find("<v>", tagEnd);
    if (cellEnd == std::string_view::npos || open == std::string_view::npos || open > cellEnd)
      continue;
    const std::size_t first = open + 3;
    const std::size_t close = in.find("</v>", first);
    if (close == std::string_view::npos || close > cellEnd) continue;
    const auto shortest = ShortestNumberText(in.substr(first, close - first));
    if (!shortest) continue;
    out.append(xml.constData() + copied, qsizetype(first - copied));
    out.append(shortest->data(), qsizetype(shortest->size()));
    copied = close;
    at = cellEnd;
  }
  out.append(xml.constData() + copied, qsizetype(in.size() - copied));
  return out;
}

// Copies every entry of `from` into `to`: worksheets with their numbers shortened and deflated
// anew, every other entry as its stored bytes, unchanged.
bool CopyPackage(QuaZip& from, QuaZip& to) {
  to.setComment(from.getComment());
  for (bool more = from.goToFirstFile(); more; more = from.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!from.getCurrentFileInfo(&info)) return false;
    const bool sheet = IsWorksheet(info.name);
    QuaZipFile in(&from);
    int method = 0;
    int level = 0;
    if (!in.open(QIODevice::ReadOnly, &method, &level, !sheet)) return false;
    QByteArray bytes = in.readAll();
    in.close();
    if (in.getZipError() != UNZ_OK) return false;
    QuaZipNewInfo entry(info);
    QuaZipFile out(&to);
    bool opened = false;
    if (sheet) {
      bytes = ShortenCells(bytes);
      entry.uncompressedSize = ulong(bytes.size());
      opened = out.open(QIODevice::WriteOnly, entry);
    } else {
      opened =
          out.open(QIODevice::WriteOnly, entry, nullptr, quint32(info.crc), method, level, true);
    }
    if (!opened || out.write(bytes) != bytes.size()) return false;
    out.close();
    if (out.getZipError() != ZIP_OK) return false;
  }
  return from.getZipError() == UNZ_OK;
}

}  // namespace

bool ShortenWorkbookNumbers(const std::filesystem::path& book) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = book;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  bool done = false;
  {
    QuaZip from(QString::fromStdString(book.string()));
    QuaZip to(QString::fromStdString(temp.string()));
    if (from.open(QuaZip::mdUnzip) && to.open(QuaZip::mdCreate)) {
      done = CopyPackage(from, to);
      to.close();
      done = done && to.getZipError() == ZIP_OK;
    }
  }
  std::error_code renamed;
  if (done) std::filesystem::rename(temp, book, renamed);
  done = done && !renamed;
  std::error_code ignored;
  if (!done) std::filesystem::remove(temp, ignored);
  return done;
}

}  // namespace tesk
