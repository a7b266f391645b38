// Stand-in for the laminated library in the failure tests. The input's title picks the behaviour:
// "fail" returns 0 after writing a log line, "nofile" returns 1 and writes nothing, "short" writes
// a header and ten numbers, "nan" writes "nan" as number 12, "empty" writes an empty file, "good"
// writes a header and the numbers 1 to 44.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int16_t VORNA_Run_RUV(const char* path) {
  const std::string input(path);
  const size_t slash = input.rfind('/');
  const size_t dot = input.rfind('.');
  const std::string folder = input.substr(0, slash + 1);
  const std::string title = input.substr(slash + 1, dot - slash - 1);
  const std::string csv = folder + title + "_VORQ.CSV";
  const auto has = [&](const char* word) { return title.find(word) != std::string::npos; };
  if (has("fail")) {
    std::ofstream(folder + title + "_VORQ.log", std::ios::binary)
        << "Input refused: stand-in says no\r\n";
    return 0;
  }
  if (has("nofile")) return 1;
  std::ofstream out(csv, std::ios::binary);
  if (has("empty")) return 1;
  out << "header\r\n";
  const int count = has("short") ? 10 : 44;
  for (int i = 1; i <= count; ++i) {
    if (has("nan") && i == 12)
      out << "nan";
    else
      out << i;
    out << (i % 9 == 0 ? "\r\n" : ",");
  }
  return 1;
}
