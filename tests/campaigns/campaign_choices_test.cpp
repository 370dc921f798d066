#include "campaigns/campaign_choices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

fs::path campaign(const fs::path& where, const std::string& toml = "") {
  fs::create_directories(where / "SIN");
  if (!toml.empty()) std::ofstream(where / "campaign.toml") << toml;
  return where;
}

// The bundled campaign beside the program, one kept and one added: the bundled first, each once
// however it is reached, the player's choices no entries of their own.
TEST(CampaignChoices, BundledFirstEachOnceAndWhatChoosesDecides) {
  ScratchFolder scratch("orvane_choices");
  const fs::path root = scratch.path();
  campaign(root / "bin" / "gamedata");
  const fs::path kept = campaign(root / "kept" / "Kept", "title = \"Kept\"\nauthor = \"A\"\n");
  const fs::path added = campaign(root / "elsewhere" / "outer" / "Added");  // one level down
  fs::create_directories(root / "kept" / "junk");

  CampaignSearch search;
  search.programDir = root / "bin";
  search.xdgDataHome = "/nonexistent";
  search.xdgDataDirs = "/nonexistent";
  search.lastChosen = kept;
  std::vector<std::string> messages;
  const std::vector<fs::path> addedPaths = {root / "elsewhere" / "outer", kept / ".",
                                            root / "gone"};
  const auto choices = campaignChoices(search, root / "kept", addedPaths, messages);
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_TRUE(choices[0].bundled);
  EXPECT_EQ(choices[0].title, "随游戏附带的战役");
  EXPECT_EQ(choices[1].title, "Kept");
  EXPECT_EQ(choices[1].author, "A");
  EXPECT_EQ(choices[2].campaign, added);
  EXPECT_EQ(choices[2].path, root / "elsewhere" / "outer");
  EXPECT_FALSE(choices[2].bundled);
  // The kept folder's junk and the added path that went away are named once each.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("junk"), std::string::npos);
  EXPECT_NE(messages[1].find("gone"), std::string::npos);

  EXPECT_EQ(choiceIndexOf(choices, kept / "."), 1u);
  EXPECT_EQ(choiceIndexOf(choices, added), 2u);
  EXPECT_FALSE(choiceIndexOf(choices, root / "gone"));

  EXPECT_TRUE(campaignListWanted(search, choices));
  EXPECT_FALSE(campaignListWanted(search, {choices[0]}));
  search.commandLine = kept;
  EXPECT_FALSE(campaignListWanted(search, choices));
  search.commandLine.reset();
  search.settingsFile = kept;
  EXPECT_FALSE(campaignListWanted(search, choices));
}

}  // namespace
}  // namespace orvane
