#pragma once
// A fresh, empty folder of its own for one test, with a "save" folder in it; removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace orvane::testing {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::path(::testing::TempDir()) /
              (prefix + "_" + std::to_string(::getpid()) + "_" + currentTestName())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "save");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "none";
    std::string name = info->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests are named "Case/3"
    }
    return name;
  }

  std::filesystem::path path_;
};

}  // namespace orvane::testing
