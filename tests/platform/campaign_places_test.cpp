/*
 * Checks the search for a campaign folder: which place wins, which are skipped and what is
 * reported about them. A fixture builds a small tree in the temporary folder, and each test fills
 * a CampaignSearch from base() before calling findCampaign or campaignPlaces. The settings and
 * environment values are plain fields of that struct, so the tests set them there and leave the
 * real environment alone.
 */
#include "platform/campaign_places.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <string>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A tree of places: campaigns, folders that are not, files, a link to itself.
class CampaignPlacesTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests running at the same time do not share a tree. It
  // is removed first in case an aborted run left one behind, since TearDown would not have run
  // then.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("orvane_places_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "good" / "SIN");
    fs::create_directories(root_ / "lower" / "sin");
    fs::create_directories(root_ / "mixed" / "Sin");
    fs::create_directories(root_ / "nosin" / "BMP");
    fs::create_directories(root_ / "wrapper" / "Campaign 1" / "SIN");
    fs::create_directories(root_ / "two" / "a" / "SIN");
    fs::create_directories(root_ / "two" / "b");
    fs::create_directories(root_ / "home");
    std::ofstream(root_ / "afile") << "not a folder";
    // The link points to itself, so resolving it fails with an error; the search has to treat that
    // as a place without a campaign.
    fs::create_directory_symlink(root_ / "loop", root_ / "loop");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A variable's value that lives as long as the test.
  const char* var(const std::string& value) { return texts_.emplace_back(value).c_str(); }
  // Points each place at the test's own tree. xdgDataDirs names a folder that does not exist,
  // because leaving it null would bring in the system's data folders and whatever is installed
  // there.
  CampaignSearch base() {
    CampaignSearch s;
    s.programDir = root_ / "bin";
    s.home = var((root_ / "home").string());
    s.xdgDataDirs = var((root_ / "nowhere").string());
    return s;
  }

  fs::path root_;
  std::deque<std::string> texts_;
};

TEST_F(CampaignPlacesTest, TheFirstPlaceHoldingACampaignWins) {
  struct Case {
    const char* what;
    // Runs in the loop after the cleanup and on a fresh search, so it may create folders as well
    // as set fields.
    std::function<void(CampaignSearch&)> set;
    const char* expected;  // under root_, "" for none
    const char* source;
  };
  // The lambdas capture r by reference, so it has to outlive the table.
  const fs::path r = root_;
  const std::vector<Case> cases = {
      {"--data over everything", [&](CampaignSearch& s) {
         s.commandLine = r / "good";
         s.settingsFile = r / "lower";
         s.orvaneData = var((r / "mixed").string());
       }, "good", "--data"},
      {"data_dir before $ORVANE_DATA", [&](CampaignSearch& s) {
         s.settingsFile = r / "lower";
         s.orvaneData = var((r / "mixed").string());
       }, "lower", "data_dir in the settings file"},
      {"an $ORVANE_DATA without SIN is skipped", [&](CampaignSearch& s) {
         s.orvaneData = var((r / "nosin").string());
         s.lastChosen = r / "mixed";
       }, "mixed", "the campaign chosen last time"},
      {"an $ORVANE_DATA that is a file is skipped", [&](CampaignSearch& s) {
         s.orvaneData = var((r / "afile").string());
         s.lastChosen = r / "good";
       }, "good", "the campaign chosen last time"},
      {"an empty $ORVANE_DATA is unset", [&](CampaignSearch& s) {
         s.orvaneData = var("");
         s.lastChosen = r / "lower";
       }, "lower", "the campaign chosen last time"},
      {"a link to itself is skipped", [&](CampaignSearch& s) {
         s.orvaneData = var((r / "loop").string());
         s.lastChosen = r / "good";
       }, "good", "the campaign chosen last time"},
      {"one level down", [&](CampaignSearch& s) { s.lastChosen = r / "wrapper"; },
       "wrapper/Campaign 1", "the campaign chosen last time"},
      {"not down when there are two folders", [&](CampaignSearch& s) {
         // two holds the folders a and b. Although a has a SIN folder, the search steps down only
         // when there is a single folder, so it goes on to the next place.
         s.lastChosen = r / "two";
         s.xdgDataHome = var((r / "xdg").string());
         fs::create_directories(r / "xdg" / "orvane" / "gamedata" / "SIN");
       }, "xdg/orvane/gamedata", "$XDG_DATA_HOME"},
      {"beside the program before the installed data", [&](CampaignSearch&) {
         fs::create_directories(r / "bin" / "gamedata" / "SIN");
         fs::create_directories(r / "share" / "orvane" / "gamedata" / "SIN");
       }, "bin/gamedata", "gamedata beside the program"},
      {"the installed data, relative to the program", [&](CampaignSearch&) {
         fs::create_directories(r / "share" / "orvane" / "gamedata" / "sin");
       }, "share/orvane/gamedata", "the installed data"},
      {"a relative $XDG_DATA_HOME means ~/.local/share", [&](CampaignSearch& s) {
         s.xdgDataHome = var("relative/data");
         fs::create_directories(r / "home" / ".local" / "share" / "orvane" / "gamedata" / "SIN");
       }, "home/.local/share/orvane/gamedata", "$XDG_DATA_HOME"},
      {"$XDG_DATA_DIRS in order, relative entries ignored", [&](CampaignSearch& s) {
         s.xdgDataHome = var("");
         // The entry good is relative and is ignored, d1 has a gamedata folder with only BMP in
         // it, and so d2 wins.
         s.xdgDataDirs = var("good:" + (r / "d1").string() + ":" + (r / "d2").string());
         fs::create_directories(r / "d1" / "orvane" / "gamedata" / "BMP");
         fs::create_directories(r / "d2" / "orvane" / "gamedata" / "SIN");
       }, "d2/orvane/gamedata", "$XDG_DATA_DIRS"},
      {"nothing anywhere", [&](CampaignSearch& s) { s.orvaneData = var((r / "nosin").string()); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one tree, so the folders made by earlier ones have to go. A leftover
    // bin/gamedata, for instance, would win over the installed data in the next case.
    fs::remove_all(r / "bin" / "gamedata");
    fs::remove_all(r / "share");
    fs::remove_all(r / "xdg");
    fs::remove_all(r / "home" / ".local");
    fs::remove_all(r / "d1");
    fs::remove_all(r / "d2");
    CampaignSearch search = base();
    c.set(search);
    const CampaignFound found = findCampaign(search);
    if (*c.expected == '\0') {
      EXPECT_FALSE(found.campaign);
      // When the search fails, looked has one entry for each place that was tried.
      EXPECT_EQ(found.looked.size(), campaignPlaces(search).size());
      continue;
    }
    ASSERT_TRUE(found.campaign);
    // Both sides are normalized, so a path that reaches the same folder by another route still
    // compares equal.
    EXPECT_EQ(fs::weakly_canonical(*found.campaign), fs::weakly_canonical(r / c.expected));
    EXPECT_EQ(found.place->source, c.source);
  }
}

TEST_F(CampaignPlacesTest, DataOrDataDirNamingNoCampaignEndsTheSearchAndSaysWhy) {
  // A valid campaign beside the program, which the search would reach if it went on. It must not
  // be used in place of the one that was asked for.
  fs::create_directories(root_ / "bin" / "gamedata" / "SIN");
  CampaignSearch search = base();
  search.commandLine = root_ / "nosin";
  CampaignFound found = findCampaign(search);
  EXPECT_FALSE(found.campaign);
  EXPECT_TRUE(found.chosenPlaceFailed);
  // A single entry shows that the search stopped at the first place.
  ASSERT_EQ(found.looked.size(), 1u);
  EXPECT_EQ(found.looked[0], "1. --data: " + (root_ / "nosin").string() + ": no SIN folder in it");

  // The command line comes before the settings file, so it has to be cleared for data_dir to be
  // tried.
  search.commandLine.reset();
  search.settingsFile = root_ / "missing";
  found = findCampaign(search);
  EXPECT_FALSE(found.campaign);
  EXPECT_TRUE(found.chosenPlaceFailed);
  EXPECT_EQ(found.looked, std::vector<std::string>{"1. data_dir in the settings file: " +
                                                   (root_ / "missing").string() + ": no such data folder"});
}

TEST_F(CampaignPlacesTest, SkippedChoicesAndEveryPlaceAreNamed) {
  CampaignSearch search = base();
  search.lastChosen = root_ / "afile";
  search.orvaneData = var((root_ / "missing").string());
  // The relative entry gets no number of its own: /a is place 6 and /b place 7.
  search.xdgDataDirs = var("/a:relative:/b");
  const CampaignFound found = findCampaign(search);
  EXPECT_FALSE(found.campaign);
  const std::vector<std::string> expected = {
      "1. $ORVANE_DATA: " + (root_ / "missing").string() + ": no such data folder",
      "2. the campaign chosen last time: " + (root_ / "afile").string() + ": cannot be read as a zip (Not a zip archive)",
      "3. gamedata beside the program: " + (root_ / "bin" / "gamedata").string() + ": no such data folder",
      "4. the installed data: " + (root_ / "share" / "orvane" / "gamedata").string() + ": no such data folder",
      "5. $XDG_DATA_HOME: " + (root_ / "home" / ".local" / "share" / "orvane" / "gamedata").string() +
          ": no such data folder",
      "6. $XDG_DATA_DIRS: /a/orvane/gamedata: no such data folder",
      "7. $XDG_DATA_DIRS: /b/orvane/gamedata: no such data folder",
  };
  EXPECT_EQ(found.looked, expected);
  // Unlike --data and data_dir, $ORVANE_DATA and the last choice do not end the search; they are
  // noted here and it goes on.
  EXPECT_EQ(found.skippedChoices.size(), 2u);
}

TEST_F(CampaignPlacesTest, UnsetDataDirsMeanTheStandardOnes) {
  CampaignSearch search = base();
  search.xdgDataDirs = nullptr;
  search.home = nullptr;
  const std::vector<CampaignPlace> places = campaignPlaces(search);
  // Without a home there is no $XDG_DATA_HOME place. The first two places are those relative to
  // the program, and the standard folders follow at index 2 and 3.
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[2].path, "/usr/local/share/orvane/gamedata");
  EXPECT_EQ(places[3].path, "/usr/share/orvane/gamedata");
}

}  // namespace
}  // namespace orvane
