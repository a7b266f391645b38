#pragma once
// Zip packages for tests, through the zip library the program reads and writes workbooks with:
// written part by part, and read back entry by entry with each entry's checksum checked. Header
// only: the user links the zip library (minizip).
#include <unzip.h>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tesk::test {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// A package of `parts` in their order, deflated at the best level, or stored with `stored`.
inline void WriteZip(const std::string& path, const ZipParts& parts, bool stored = false) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("zip not created: " + path);
  for (const auto& [name, bytes] : parts) {
    const zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              stored ? 0 : Z_DEFLATED, stored ? 0 : 9, 0) != ZIP_OK ||
        zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      throw std::runtime_error("part not added: " + name);
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) throw std::runtime_error("zip not written: " + path);
}

// Every entry of the package that passes its checksum, in its order, with its inflated bytes
// (nothing when the package cannot be opened).
inline ZipParts ReadZip(const std::string& path) {
  ZipParts entries;
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) return entries;
  for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
    char name[1024] = {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK)
      continue;
    std::string bytes;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, size_t(n));
    if (unzCloseCurrentFile(zip) == UNZ_OK && n == 0) entries.emplace_back(name, std::move(bytes));
  }
  unzClose(zip);
  return entries;
}

// The inflated bytes of the entry `name` ("" when there is none).
inline std::string ReadZipPart(const std::string& path, const std::string& name) {
  for (auto& [entry, bytes] : ReadZip(path))
    if (entry == name) return std::move(bytes);
  return {};
}

}  // namespace tesk::test
