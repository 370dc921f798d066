// The campaign list before the game, run as a player starts the program: shown only with two
// campaigns or more and nothing chosen, the choice kept for the next start, and campaigns
// dropped on the window added and started once confirmed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"
#include "../support/zip_writer.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CampaignListRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dataHome / "orvane" / "campaigns");
    fs::create_directories(configHome);
    fs::create_directories(root / "save");
  }

  // A campaign of its own made of links to the sample data's folders.
  fs::path linkedCampaign(const fs::path& where) {
    fs::create_directories(where);
    for (const char* folder : {"BMP", "MAP", "MUSIC", "SIN"}) {
      fs::create_directory_symlink(fs::path(ORVANE_GAMEDATA_DIR) / folder, where / folder);
    }
    return where;
  }

  // Plays `replay` as the program started without --data (unless `extra` says so); its status.
  int run(const std::string& replay, const std::string& extra = "") {
    std::ofstream(root / "replay.txt") << replay;
    const std::string command = "XDG_DATA_HOME='" + dataHome.string() + "' XDG_CONFIG_HOME='" +
                                configHome.string() + "' '" + ORVANE_BINARY +
                                "' --headless --replay '" + (root / "replay.txt").string() +
                                "' --save-dir '" + (root / "save").string() + "' " + extra +
                                " 2> '" + (root / "stderr.txt").string() + "'";
    return std::system(command.c_str());
  }
  nlohmann::json state(const std::string& name) { return readStateFile(root / name); }
  std::string stderrText() { return readText(root / "stderr.txt"); }
  std::string settingsText() { return readText(configHome / "orvane" / "settings.toml"); }
  std::string stateLine(const std::string& name) {
    return "state " + (root / name).string() + "\n";
  }

  ScratchFolder scratch{"orvane_campaign_list"};
  fs::path root = scratch.path();
  fs::path dataHome = root / "data";
  fs::path configHome = root / "config";
};

TEST_F(CampaignListRun, ShownOnlyWithTwoCampaignsAndNothingChosen) {
  // The bundled campaign alone: the game starts on it.
  ASSERT_EQ(run(stateLine("alone.json")), 0);
  EXPECT_FALSE(state("alone.json").contains("campaign_list"));
  EXPECT_TRUE(state("alone.json").contains("activeMenu"));

  // A kept campaign too: the list, the bundled one first.
  const fs::path kept = linkedCampaign(dataHome / "orvane" / "campaigns" / "Other");
  std::ofstream(kept / "campaign.toml") << "title = \"Another\"\nauthor = \"Someone\"\n";
  ASSERT_EQ(run(stateLine("two.json")), 0);
  const nlohmann::json list = state("two.json")["campaign_list"];
  ASSERT_EQ(list["entries"].size(), 2u);
  EXPECT_TRUE(list["entries"][0]["bundled"]);
  EXPECT_EQ(list["entries"][1]["title"], "Another");
  EXPECT_EQ(list["entries"][1]["author"], "Someone");
  EXPECT_EQ(list["entries"][1]["path"], kept.string());
  EXPECT_EQ(list["selected"], 0);

  // --data chooses: no list.
  ASSERT_EQ(run(stateLine("data.json"), "--data '" + kept.string() + "'"), 0);
  EXPECT_FALSE(state("data.json").contains("campaign_list"));
  EXPECT_TRUE(state("data.json").contains("activeMenu"));
}

TEST_F(CampaignListRun, TheChoiceIsKeptAndTheNextStartOpensOnIt) {
  const fs::path kept = linkedCampaign(dataHome / "orvane" / "campaigns" / "Other");
  ASSERT_EQ(run("key down\nkey return\nwait 100\n" + stateLine("played.json")), 0);
  EXPECT_TRUE(state("played.json").contains("activeMenu"));
  EXPECT_NE(stderrText().find("starting the campaign at " + kept.string()), std::string::npos)
      << stderrText();
  EXPECT_NE(settingsText().find("last_campaign = \"" + kept.string() + "\""), std::string::npos)
      << settingsText();

  // The next start: the list opens on it, and Enter plays it.
  ASSERT_EQ(run(stateLine("again.json") + "key return\nwait 100\n" + stateLine("second.json")), 0);
  EXPECT_EQ(state("again.json")["campaign_list"]["selected"], 1);
  EXPECT_TRUE(state("second.json").contains("activeMenu"));
  EXPECT_NE(stderrText().find("starting the campaign at " + kept.string()), std::string::npos)
      << stderrText();
}

// The F1 overlay's last row (the foot of the settings column) opens
// the list again: Esc goes back to the game as it was, another choice starts that campaign.
TEST_F(CampaignListRun, TheHelpOverlayOpensTheListAgain) {
  const fs::path kept = linkedCampaign(dataHome / "orvane" / "campaigns" / "Other");
  const std::string campaignRow = "click 500 565\n";
  ASSERT_EQ(run("key return\nwait 1000\n" + stateLine("title.json") + "key f1\n" + campaignRow +
                stateLine("list.json") + "key escape\n" + stateLine("back.json") + "key f1\n" +
                campaignRow + "key down\nkey return\nwait 1000\n" + stateLine("other.json")),
            0);
  ASSERT_EQ(state("title.json")["state"], 1);
  EXPECT_EQ(state("list.json")["campaign_list"]["selected"], 0);  // on the campaign played
  EXPECT_EQ(state("back.json")["state"], 1);
  EXPECT_EQ(state("other.json")["state"], 1);
  const std::string err = stderrText();
  const std::size_t other = err.find("starting the campaign at " + kept.string());
  EXPECT_NE(other, std::string::npos) << err;
  EXPECT_LT(err.find("starting the campaign at " + std::string(ORVANE_GAMEDATA_DIR)), other) << err;
  EXPECT_NE(settingsText().find("last_campaign = \"" + kept.string() + "\""), std::string::npos);
}

// A folder and a zip dropped on the game: added to the list with the question asked, kept in
// added_campaigns, started once confirmed; the question can be turned down.
TEST_F(CampaignListRun, ADroppedFolderOrZipIsAddedAndStartedOnceConfirmed) {
  const fs::path folder = linkedCampaign(root / "dropped folder");
  std::vector<ZipEntry> entries;
  for (ZipEntry& e : folderEntries(ORVANE_GAMEDATA_DIR, "Sample/")) {
    const std::string below = e.name.substr(e.name.find('/') + 1);
    if (below.rfind("SAVE/", 0) == 0 || below.front() == '.') continue;
    entries.push_back(std::move(e));
  }
  writeZip(root / "dropped.zip", entries);

  for (const fs::path& dropped : {folder, root / "dropped.zip"}) {
    SCOPED_TRACE(dropped.string());
    fs::remove(configHome / "orvane" / "settings.toml");
    ASSERT_EQ(
        run("wait 100\ndrop " + dropped.string() + "\n" + stateLine("asked.json") + "key escape\n" +
            stateLine("declined.json") + "key escape\nwait 10\n" + stateLine("back.json") +
            "drop " + dropped.string() + "\nkey return\nwait 100\n" + stateLine("started.json")),
        0);
    const nlohmann::json asked = state("asked.json")["campaign_list"];
    ASSERT_EQ(asked["entries"].size(), 2u);
    EXPECT_EQ(asked["entries"][1]["path"], dropped.string());
    EXPECT_EQ(asked["selected"], 1);
    EXPECT_TRUE(asked["asking"]);
    EXPECT_FALSE(state("declined.json")["campaign_list"]["asking"]);
    // Esc again leaves the list for the game as it was.
    EXPECT_TRUE(state("back.json").contains("activeMenu"));
    EXPECT_TRUE(state("started.json").contains("activeMenu"));
    EXPECT_NE(stderrText().find("starting the campaign at " + dropped.string()), std::string::npos)
        << stderrText();
    EXPECT_NE(settingsText().find("added_campaigns = [\"" + dropped.string() + "\"]"),
              std::string::npos)
        << settingsText();
  }
}

TEST_F(CampaignListRun, ADropThatIsNoCampaignIsNamedInTheNote) {
  fs::create_directories(root / "junk");
  std::ofstream(root / "junk" / "readme.txt") << "not a campaign";
  std::ofstream(root / "broken.zip") << "not a zip at all";
  ASSERT_EQ(run("drop " + (root / "junk").string() + "\ndrop " + (root / "broken.zip").string() +
                "\ndrop " + (root / "vanished.zip").string() + "\n" + stateLine("after.json")),
            0);
  const std::string err = stderrText();
  // The notes are Chinese, as the game's other notes (UTF-8 on stderr).
  EXPECT_NE(err.find("note: 「junk」不是战役：里面没有 SIN 文件夹"), std::string::npos) << err;
  EXPECT_NE(err.find("note: 「broken.zip」不是战役：无法作为 zip 读取"), std::string::npos) << err;
  EXPECT_NE(err.find("note: 拖入的「vanished.zip」已不存在"), std::string::npos) << err;
  // Nothing is added, and the game plays on.
  EXPECT_TRUE(state("after.json").contains("activeMenu"));
  EXPECT_EQ(settingsText().find("added_campaigns"), std::string::npos);
}

}  // namespace
}  // namespace orvane::testing
