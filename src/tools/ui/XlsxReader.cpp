#include "tools/ui/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <unzip.h>

#include <optional>
#include <vector>

#include "services/AppError.h"
#include "services/Messages.h"
#include "services/NumberText.h"

namespace tesk {

namespace {

constexpr int kMaxColumn = 16384;
constexpr int kMaxRow = 1048576;
constexpr int kMaxStoredColumn = 64;  // the import reads columns 1 to 47

struct Refused {
  std::string why;
};

// The zip library's file operations on a Qt device (a file or a buffer), read only.
namespace device {
voidpf ZCALLBACK Open(voidpf opaque, const void*, int) {
  auto* d = static_cast<QIODevice*>(opaque);
  return d->isOpen() || d->open(QIODevice::ReadOnly) ? d : nullptr;
}
uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
  const qint64 n = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buffer), qint64(size));
  return n < 0 ? 0 : uLong(n);
}
uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) {
  return ZPOS64_T(static_cast<QIODevice*>(stream)->pos());
}
long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* d = static_cast<QIODevice*>(stream);
  const qint64 base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? d->pos()
                      : origin == ZLIB_FILEFUNC_SEEK_END ? d->size()
                                                         : 0;
  return d->seek(base + qint64(offset)) ? 0 : -1;
}
int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }
}  // namespace device

class Package {
 public:
  Package(QIODevice* device, const std::string& name, const XlsxLimits& limits)
      : device_(device), name_(name), limits_(limits) {}
  ~Package() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  void open() {
    zlib_filefunc64_def io{device::Open, device::Read,  device::Write, device::Tell,
                           device::Seek, device::Close, device::Error, device_};
    zip_ = unzOpen2_64(name_.c_str(), &io);
    unz_global_info64 global{};
    if (zip_ == nullptr || unzGetGlobalInfo64(zip_, &global) != UNZ_OK)
      refuse("is not an .xlsx workbook or is damaged (no zip directory)");
    if (global.number_entry > ZPOS64_T(limits_.maxEntries))
      refuse("holds more than " + std::to_string(limits_.maxEntries) + " entries");
  }

  // Makes `part` the entry being read; `shown` is its name as messages quote it.
  unzFile openEntry(const std::string& part, const std::string& shown) {
    constexpr int kCaseInsensitive = 2;
    if (unzLocateFile(zip_, part.c_str(), kCaseInsensitive) != UNZ_OK)
      refuse("has no part " + shown);
    if (unzOpenCurrentFile(zip_) != UNZ_OK) refuse("is damaged: " + shown + " cannot be opened");
    return zip_;
  }

  [[noreturn]] void refuse(const std::string& why) const {
    throw Refused{"The workbook " + QuotedName(name_) + " " + why + "."};
  }
  const XlsxLimits& limits() const { return limits_; }

 private:
  QIODevice* device_;
  unzFile zip_ = nullptr;
  std::string name_;
  XlsxLimits limits_;
};

// The open entry of the package as a device the XML reader pulls from, so a part is never held
// whole: its inflated bytes are counted as they come and capped. At the end of its data the
// size the entry declares and its checksum are checked (the zip library checks the checksum
// only when the declared size was reached, so a short entry would pass unchecked). A fault is
// kept, and the XML reader sees the end of the data.
class EntryData final : public QIODevice {
 public:
  enum class Fault { None, Unreadable, TooLarge, Short, Checksum };

  EntryData(unzFile zip, std::int64_t maxBytes) : zip_(zip), maxBytes_(maxBytes) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      fault_ = Fault::Unreadable;
    declared_ = info.uncompressed_size;
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~EntryData() override {
    if (!closed_) unzCloseCurrentFile(zip_);
  }
  bool isSequential() const override { return true; }
  Fault fault() const { return fault_; }

  // Reads what the XML reader left (up to the cap), then checks the size and the checksum.
  void finish() {
    char rest[65536];
    while (!closed_ && fault_ == Fault::None && readData(rest, sizeof rest) > 0) {
    }
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (closed_ || fault_ != Fault::None) return -1;
    const int n = unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
    if (n < 0) {
      fault_ = Fault::Unreadable;
      return -1;
    }
    read_ += static_cast<std::uint64_t>(n);
    if (read_ > static_cast<std::uint64_t>(maxBytes_)) {
      fault_ = Fault::TooLarge;
      return -1;
    }
    if (n == 0) {
      closed_ = true;
      const bool checksumMatches = unzCloseCurrentFile(zip_) == UNZ_OK;
      if (read_ != declared_)
        fault_ = Fault::Short;
      else if (!checksumMatches)
        fault_ = Fault::Checksum;
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  unzFile zip_;
  std::int64_t maxBytes_;
  std::uint64_t declared_ = 0;
  std::uint64_t read_ = 0;
  bool closed_ = false;
  Fault fault_ = Fault::None;
};

// An XML part, read as it is inflated: document type declarations are refused; an XML error
// names the part and line. Nesting is counted here, token by token, and refused past the limit:
// nothing below recurses on the depth of the input, which a few kilobytes of packed XML can make
// as deep as they like. Every use reads its part to the end, where the entry is checked whole.
class Part {
 public:
  Part(Package& package, const std::string& name)
      : package_(package),
        shown_(QuotedItem(name, '\0')),
        maxDepth_(package.limits().maxDepth),
        data_(package.openEntry(name, shown_), package.limits().maxPartBytes) {
    xml_.setDevice(&data_);
  }

  // Next start element (false at the end of the part).
  bool nextElement() {
    while (!xml_.atEnd())
      if (next() == QXmlStreamReader::StartElement) return true;
    check();
    data_.finish();
    check();
    return false;
  }
  // The text of the current element, child elements included.
  std::string text() {
    std::string s;
    const int level = depth_;
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType t = next();
      if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference)
        AppendUtf8(s, xml_.text());
      if (depth_ < level) break;
    }
    check();
    return s;
  }
  void skip() {
    const int level = depth_;
    while (!xml_.atEnd() && depth_ >= level) next();
    check();
  }
  QStringView name() const { return xml_.name(); }
  std::string attribute(QStringView attributeName) const {
    for (const QXmlStreamAttribute& a : xml_.attributes())
      if (a.name() == attributeName) return a.value().toString().toStdString();
    return {};
  }
  bool inside(QStringView element) {  // reads on while within `element`
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType t = next();
      if (t == QXmlStreamReader::StartElement) return true;
      if (t == QXmlStreamReader::EndElement && xml_.name() == element) return false;
    }
    check();
    return false;
  }
  // The part's name as messages quote it.
  const std::string& shown() const { return shown_; }

 private:
  // Text of a token onto UTF-8, a slice at a time: a huge text is never held twice over.
  static void AppendUtf8(std::string& out, QStringView text) {
    constexpr qsizetype kSlice = 1 << 20;
    out.reserve(out.size() + static_cast<std::size_t>(text.size()));  // exact for plain ASCII
    while (!text.isEmpty()) {
      qsizetype n = std::min(kSlice, text.size());
      if (n < text.size() && text[n - 1].isHighSurrogate()) ++n;  // a pair stays whole
      const QByteArray bytes = text.first(n).toUtf8();
      out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      text = text.sliced(n);
    }
  }
  QXmlStreamReader::TokenType next() {
    const QXmlStreamReader::TokenType t = xml_.readNext();
    if (t == QXmlStreamReader::DTD)
      package_.refuse("holds a document type declaration in " + shown_);
    if (t == QXmlStreamReader::StartElement && ++depth_ > maxDepth_)
      package_.refuse("nests elements more than " + std::to_string(maxDepth_) + " deep in " +
                      shown_ + " (line " + std::to_string(xml_.lineNumber()) + ")");
    if (t == QXmlStreamReader::EndElement) --depth_;
    return t;
  }
  void check() {
    switch (data_.fault()) {
      case EntryData::Fault::None:
        break;
      case EntryData::Fault::Unreadable:
        package_.refuse("is damaged: " + shown_ + " cannot be read");
      case EntryData::Fault::TooLarge:
        package_.refuse("has a part larger than " + std::to_string(package_.limits().maxPartBytes) +
                        " bytes: " + shown_);
      case EntryData::Fault::Short:
        package_.refuse("is damaged: " + shown_ +
                        " fails its checksum (its data ends before its declared size)");
      case EntryData::Fault::Checksum:
        package_.refuse("is damaged: " + shown_ + " fails its checksum");
    }
    if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
      package_.refuse("is damaged: " + shown_ + " is not valid XML (line " +
                      std::to_string(xml_.lineNumber()) + ": " +
                      QuotedItem(xml_.errorString().toStdString(), '\0') + ")");
    if (xml_.hasError()) package_.refuse("is damaged: " + shown_ + " ends early");
  }
  Package& package_;
  std::string shown_;
  int maxDepth_;
  int depth_ = 0;  // start elements open at the current token
  EntryData data_;
  QXmlStreamReader xml_;
};

std::string FolderOf(const std::string& part) {
  const auto slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target as a part name; targets outside the package are refused.
std::string ResolveTarget(Package& package, const std::string& from, const std::string& target,
                          const std::string& mode) {
  if (mode == "External" || target.find(':') != std::string::npos ||
      target.find('\\') != std::string::npos)
    package.refuse("refers to an external target " + QuotedItem(target, '\0'));
  std::string path = target.starts_with('/') ? target.substr(1) : FolderOf(from) + target;
  std::string out;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string segment = path.substr(at, end - at);
    if (segment == "..")
      package.refuse("refers to " + QuotedItem(target, '\0') + " outside the package");
    if (!segment.empty() && segment != ".") out += (out.empty() ? "" : "/") + segment;
    at = end + 1;
  }
  if (out.empty()) package.refuse("refers to an empty target");
  return out;
}

struct Relationship {
  std::string id, type, target;
};

// The relationships of `part` ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
std::vector<Relationship> ReadRelationships(Package& package, const std::string& part) {
  const std::string folder = FolderOf(part);
  const std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
  std::vector<Relationship> out;
  Part rels(package, relsName);
  while (rels.nextElement()) {
    if (rels.name() != u"Relationship") continue;
    Relationship r{rels.attribute(u"Id"), rels.attribute(u"Type"), rels.attribute(u"Target")};
    const std::string mode = rels.attribute(u"TargetMode");
    r.target = ResolveTarget(package, part, r.target, mode);
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<Relationship> ByType(const std::vector<Relationship>& rels,
                                   std::string_view typeEnd) {
  for (const Relationship& r : rels)
    if (r.type.ends_with(typeEnd)) return r;
  return std::nullopt;
}

// "64 MB" for whole megabytes, else the bytes.
std::string SizeText(std::int64_t bytes) {
  constexpr std::int64_t kMegabyte = 1024 * 1024;
  return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                : std::to_string(bytes) + " bytes";
}

std::vector<std::string> ReadSharedStrings(Package& package, const std::string& partName) {
  const XlsxLimits& limits = package.limits();
  std::vector<std::string> strings;
  std::int64_t held = 0;  // what the table takes: each entry's bookkeeping and its text
  Part part(package, partName);
  while (part.nextElement()) {
    if (part.name() != u"si") continue;
    if (static_cast<std::int64_t>(strings.size()) >= limits.maxSharedStrings)
      package.refuse("holds more than " + std::to_string(limits.maxSharedStrings) +
                     " shared strings in " + part.shown());
    std::string text;
    while (part.inside(u"si")) {
      if (part.name() == u"t" && text.empty())
        text = part.text();  // moved, not copied: the one text of most entries may be huge
      else if (part.name() == u"t")
        text += part.text();
      else if (part.name() == u"rPh")
        part.skip();  // phonetic hints are not part of the text
    }
    held += static_cast<std::int64_t>(sizeof(std::string) + text.size());
    if (held > limits.maxCellTextBytes)
      package.refuse("holds more than " + SizeText(limits.maxCellTextBytes) +
                     " of shared strings in " + part.shown());
    strings.push_back(std::move(text));
  }
  return strings;
}

// The number at the start of a text (ParseLeadingNumber); none for a number beyond a double.
std::optional<double> NumberIn(std::string_view text) {
  try {
    return ParseLeadingNumber(text);
  } catch (const AppError&) {
    return std::nullopt;
  }
}

// "E12" -> row 12, column 5; false when it is not a cell reference within the sheet's bounds.
bool ParseReference(const std::string& ref, int& row, int& column) {
  std::size_t i = 0;
  long c = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3; ++i)
    c = c * 26 + (ref[i] - 'A' + 1);
  long r = 0;
  const std::size_t digits = i;
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 7; ++i)
    r = r * 10 + (ref[i] - '0');
  if (digits == 0 || i == digits || i != ref.size() || c > kMaxColumn || r < 1 || r > kMaxRow)
    return false;
  row = static_cast<int>(r);
  column = static_cast<int>(c);
  return true;
}

void ReadSheet(Package& package, const std::string& partName,
               const std::vector<std::string>& strings, const XlsxLimits& limits,
               CellTable& cells) {
  Part part(package, partName);
  int row = 0;
  int column = 0;
  // Text of every cell read so far, each use of a shared string counted whole.
  std::int64_t textBytes = 0;
  const auto countText = [&](std::size_t bytes) {
    textBytes += static_cast<std::int64_t>(bytes);
    if (textBytes > limits.maxCellTextBytes)
      package.refuse("holds more than " + SizeText(limits.maxCellTextBytes) +
                     " of cell text (passed at cell " + CellName(row, column) + " of " +
                     part.shown() + ")");
  };
  while (part.nextElement()) {
    if (part.name() == u"row") {
      const std::string r = part.attribute(u"r");
      const double number = r.empty() ? row + 1 : NumberIn(r.substr(0, 8)).value_or(0);
      if (number < 1 || number > kMaxRow)
        package.refuse("has a row number out of range in " + part.shown());
      row = static_cast<int>(number);
      column = 0;
      continue;
    }
    if (part.name() != u"c") continue;
    const std::string ref = part.attribute(u"r");
    const std::string type = part.attribute(u"t");
    if (ref.empty()) {
      ++column;
    } else if (!ParseReference(ref, row, column)) {
      package.refuse("has a bad cell reference " + QuotedItem(ref, '\'') + " in " + part.shown());
    }
    if (row < 1 || column < 1 || column > kMaxColumn)
      package.refuse("has a cell out of range in " + part.shown());
    std::optional<std::string> value;
    std::string inlineText;
    while (part.inside(u"c")) {
      if (part.name() == u"v")
        value = part.text();
      else if (part.name() == u"is")
        inlineText = part.text();
      else
        part.skip();  // formula text: its cached value is what counts
    }
    WorkbookCell cell;
    if (type == "s") {
      if (!value || !IsNumericText(*value))
        package.refuse("has a bad shared string reference in cell " + CellName(row, column));
      const double index = NumberIn(*value).value_or(-1);
      if (index < 0 || index >= static_cast<double>(strings.size()) ||
          index != static_cast<long long>(index))
        package.refuse("refers to shared string " + QuotedItem(*value, '\0') + " of " +
                       std::to_string(strings.size()) + " in cell " + CellName(row, column));
      const std::string& text = strings[static_cast<std::size_t>(index)];
      countText(text.size());  // before the copy is made
      cell = {WorkbookCell::Text, 0, text};
    } else if (type == "inlineStr") {
      cell = {WorkbookCell::Text, 0, std::move(inlineText)};
    } else if (type == "str" || type == "e" || type == "d") {
      if (value) cell = {WorkbookCell::Text, 0, std::move(*value)};
    } else if (type == "b") {
      if (value) cell = {WorkbookCell::Text, 0, *value == "1" ? "TRUE" : "FALSE"};
    } else if (value && !value->empty()) {
      // A value that is not a number the program can hold ("1e999") is kept as the cell's text:
      // the import names the cell where its column needs a number, and the other rows go on.
      if (const std::optional<double> number =
              IsNumericText(*value) ? NumberIn(*value) : std::nullopt)
        cell = {WorkbookCell::Number, *number, {}};
      else
        cell = {WorkbookCell::Text, 0, std::move(*value)};
    }
    if (cell.kind == WorkbookCell::Empty) continue;
    if (type != "s") countText(cell.text.size());
    if (row <= limits.maxStoredRow && column <= kMaxStoredColumn)
      cells.set(row, column, std::move(cell));
    else
      cells.noteRow(row);
  }
}

}  // namespace

XlsxSheet ReadXlsxSheet(const QString& path, const std::string& sheetName,
                        const XlsxLimits& limits) {
  QFile file(path);
  return ReadXlsxSheet(file, QFileInfo(path).fileName().toStdString(), sheetName, limits);
}

XlsxSheet ReadXlsxSheet(QIODevice& device, const std::string& name, const std::string& sheetName,
                        const XlsxLimits& limits) {
  XlsxSheet out;
  try {
    Package package(&device, name, limits);
    package.open();
    const std::vector<Relationship> root = ReadRelationships(package, "");
    const std::optional<Relationship> document = ByType(root, "/officeDocument");
    if (!document) package.refuse("has no workbook part");
    const std::string workbookPart = document->target;

    std::string sheetId;
    {
      Part workbook(package, workbookPart);
      while (workbook.nextElement())
        if (workbook.name() == u"sheet" && workbook.attribute(u"name") == sheetName)
          sheetId = workbook.attribute(u"id");
    }
    if (sheetId.empty()) package.refuse("has no sheet \"" + sheetName + "\"");
    const std::vector<Relationship> rels = ReadRelationships(package, workbookPart);
    std::string sheetPart;
    for (const Relationship& r : rels)
      if (r.id == sheetId) sheetPart = r.target;
    if (sheetPart.empty()) package.refuse("has no part for the sheet \"" + sheetName + "\"");
    std::vector<std::string> strings;
    if (const std::optional<Relationship> shared = ByType(rels, "/sharedStrings"))
      strings = ReadSharedStrings(package, shared->target);
    ReadSheet(package, sheetPart, strings, limits, out.cells);
    out.ok = true;
  } catch (const Refused& r) {
    out.error = r.why;
  } catch (const std::exception& e) {
    out.error = "The workbook " + QuotedName(name) + " cannot be read: " + e.what();
  }
  return out;
}

}  // namespace tesk
