/*
 * Opens the solver library once for a test suite and lets its tests call the entry point on files
 * in a temporary folder. The handle and the function pointer are static and shared by the suite,
 * while dir_ is set before and deleted after each test. The path and write helpers build on dir_,
 * so they work once SetUp has run.
 */
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "laminated/SolverInputFile.h"

namespace tesk::test {

// Loads the built solver library by name, as the program does, and gives each test an empty
// folder for its input and output files.
class SolverLibraryTest : public ::testing::Test {
 protected:
  using YorbRuvFunction = int (*)(const char*);

  static void SetUpTestSuite() {
    // RTLD_NOW binds the library's functions here, so an unresolved one fails with the dlerror
    // text instead of in the middle of a call.
    handle_ = dlopen(TESK_BIN_DIR "/libYorbRuv_v9.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    yorbRuv_ = reinterpret_cast<YorbRuvFunction>(dlsym(handle_, "YorbRuv"));
    ASSERT_NE(yorbRuv_, nullptr) << dlerror();
  }
  static void TearDownTestSuite() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
    yorbRuv_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(yorbRuv_, nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "tesk-solver-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern must be a writable buffer and afterwards holds
    // the folder's real name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  int Call(const std::string& path) const { return yorbRuv_(path.c_str()); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string WriteInput(const SolverInputFile& input, const std::string& name = "case.in2") const {
    const std::string path = PathOf(name);
    EXPECT_TRUE(input.Write(path));
    return path;
  }
  std::string WriteText(const std::string& text, const std::string& name = "case.in2") const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file; Exists tells
    // the two apart.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  std::filesystem::path dir_;

 private:
  static inline void* handle_ = nullptr;
  static inline YorbRuvFunction yorbRuv_ = nullptr;
};

}  // namespace tesk::test
