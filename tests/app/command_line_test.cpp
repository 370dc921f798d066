#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/command_line.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  auto r = parseCommandLine({"--data", "d", "--save-dir=s", "--headless", "--replay", "r.txt"});
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.options.dataDir, fs::path("d"));
  EXPECT_EQ(r.options.saveDir, fs::path("s"));
  EXPECT_EQ(r.options.replayFile, "r.txt");
  EXPECT_TRUE(r.options.headless);
  EXPECT_FALSE(r.options.help);
  EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
  EXPECT_FALSE(parseCommandLine({}).error);
}

TEST(CommandLine, RejectsUnknownAndValuelessOptions) {
  for (auto args : std::vector<std::vector<std::string>>{
           {"--data"}, {"--replay"}, {"--save-dir="}, {"--fast"}, {"game"}, {"--headless=1"}}) {
    EXPECT_TRUE(parseCommandLine(args).error) << args[0];
  }
}

TEST(CommandLine, ComfortOptionsAreOffUnlessAskedFor) {
  const CommandLine plain = parseCommandLine({}).options;
  EXPECT_FALSE(plain.battleReadout);
  EXPECT_FALSE(plain.confirmQuit);
  auto r = parseCommandLine({"--battle-readout", "--confirm-quit"});
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(r.options.battleReadout);
  EXPECT_TRUE(r.options.confirmQuit);
  EXPECT_TRUE(parseCommandLine({"--battle-readout=1"}).error);
  EXPECT_TRUE(parseCommandLine({"--confirm-quit=no"}).error);
}

class SaveDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("orvane-save-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(SaveDirTest, UsesTheDataFoldersSaveOfAnyCase) {
  std::string error;
  auto dir = chooseSaveDir(root / "data", nullptr, nullptr, error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "data" / "SAVE");
  EXPECT_TRUE(fs::is_directory(*dir));

  fs::remove(root / "data" / "SAVE");
  fs::create_directory(root / "data" / "save");
  dir = chooseSaveDir(root / "data", nullptr, nullptr, error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "data" / "save");
}

TEST_F(SaveDirTest, FallsBackToXdgThenHomeWhenTheDataCannotHoldSaves) {
  // A data "folder" that is a file cannot hold a SAVE folder (as a read-only one cannot;
  // that case cannot be set up when the tests run as root).
  std::ofstream(root / "plain-file") << "x";
  std::string error;
  const std::string xdg = (root / "xdg").string();
  auto dir = chooseSaveDir(root / "plain-file", xdg.c_str(), "/nonexistent-home", error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "xdg" / "orvane" / "SAVE");

  const std::string home = (root / "home").string();
  dir = chooseSaveDir(root / "plain-file", "relative/ignored", home.c_str(), error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, root / "home" / ".local" / "share" / "orvane" / "SAVE");
  EXPECT_TRUE(fs::is_directory(*dir));

  EXPECT_FALSE(chooseSaveDir(root / "plain-file", nullptr, nullptr, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvane
