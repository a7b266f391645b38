// Stand-in for the solver library in the return-code tests: returns the number that follows
// "code" in the input path ("/tmp/x/code12.in2" gives 12), 0 when there is none.
#include <cstring>

extern "C" __attribute__((visibility("default"))) int YorbRuv(const char* path) {
  const char* at = std::strstr(path, "code");
  int code = 0;
  if (at == nullptr) return 0;
  for (at += 4; *at >= '0' && *at <= '9'; ++at) code = code * 10 + (*at - '0');
  return code;
}
