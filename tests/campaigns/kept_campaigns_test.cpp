/*
 * Lays out good, odd and broken campaigns on disk and checks what a scan of their folder returns
 * and what it reports. Messages are collected beside the result, so an entry can be kept and still
 * be complained about, or be left out with a reason. The remaining tests need no such tree: they
 * cover where the campaigns folder lies, worked out from two directory strings, and how
 * campaign.toml text is read.
 */
#include "campaigns/kept_campaigns.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../support/scratch_folder.h"
#include "../support/zip_writer.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::writeZip;

// The stream is a temporary that closes at the end of its statement, so the bytes are written out
// before the scan reads them.
void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

bool mentions(const std::vector<std::string>& messages, const std::string& what) {
  for (const std::string& m : messages) {
    if (m.find(what) != std::string::npos) return true;
  }
  return false;
}

TEST(KeptCampaigns, EveryFolderAndZipNamedByItsCampaignTomlOrItsName) {
  ScratchFolder scratch("orvane_kept");
  const fs::path folder = scratch.path() / "campaigns";
  write(folder / "a-folder" / "SIN" / "main.sin", "s");
  // The file's name is matched whatever its case: this title and author are expected below.
  write(folder / "a-folder" / "Campaign.TOML",
        "title = \"深空\"\nauthor = \"Mara\"\nversion = \"1.2\"\n\n[defaults]\nbattle_readout = true\n");
  // SIN lies one folder down, so the entry stays b-plain while its campaign path becomes
  // b-plain/inner.
  write(folder / "b-plain" / "inner" / "SIN" / "main.sin", "s");
  writeZip(folder / "c-zipped.zip", {{"Top/SIN/main.sin", "s"}, {"Top/campaign.toml", "title = \"Frontier\"\n"}});
  writeZip(folder / "d-untitled.zip", {{"SIN/main.sin", "s"}});
  write(folder / "e-binary" / "SIN" / "main.sin", "s");
  // The length is given because the text starts with a zero byte; without it the string would end
  // there and the file would be empty.
  write(folder / "e-binary" / "campaign.toml", std::string("\x00\xFF\x10 toml?", 9));
  write(folder / "f-huge" / "SIN" / "main.sin", "s");
  // The title line adds 12 bytes to a filler as long as the limit, so the file is 12 over; its
  // title is then ignored and the folder's name used.
  write(folder / "f-huge" / "campaign.toml", "title = \"x\"\n" + std::string(kMaxCampaignTomlBytes, '#'));
  write(folder / "g-wrong" / "SIN" / "main.sin", "s");
  write(folder / "g-wrong" / "campaign.toml", "title = 3\nauthor = [\n");
  write(folder / "h-notes.txt", "not a campaign");
  fs::create_directories(folder / "i-empty");
  // A link to itself cannot be resolved; the scan has to report it and go on.
  fs::create_directory_symlink(folder / "j-loop", folder / "j-loop");
  // A complete campaign, yet expected neither in the result nor in the messages: the leading dot
  // hides it.
  write(folder / ".hidden" / "SIN" / "main.sin", "s");

  std::vector<std::string> messages;
  const std::vector<KeptCampaign> kept = keptCampaigns(folder, messages);
  struct Expected {
    const char* entry;
    const char* name;
    fs::path campaign;
  };
  const Expected expected[] = {
      {"a-folder", "深空", folder / "a-folder"},
      {"b-plain", "b-plain", folder / "b-plain" / "inner"},
      {"c-zipped.zip", "Frontier", folder / "c-zipped.zip"},
      {"d-untitled.zip", "d-untitled", folder / "d-untitled.zip"},
      {"e-binary", "e-binary", folder / "e-binary"},
      {"f-huge", "f-huge", folder / "f-huge"},
      {"g-wrong", "g-wrong", folder / "g-wrong"},
  };
  // Entries are compared by index, so the scan must return them in name order, which directory
  // iteration does not promise.
  ASSERT_EQ(kept.size(), std::size(expected));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].path.filename(), expected[i].entry);
    EXPECT_EQ(kept[i].name, expected[i].name);
    EXPECT_EQ(kept[i].campaign, expected[i].campaign);
  }
  EXPECT_EQ(kept[0].info.author, "Mara");
  EXPECT_EQ(kept[0].info.version, "1.2");
  EXPECT_EQ(kept[0].info.otherTables, std::vector<std::string>{"defaults"});

  // One message for each entry that is not right, naming it.
  EXPECT_EQ(messages.size(), 6u);
  EXPECT_TRUE(mentions(messages, "e-binary:campaign.toml: not text")) << ::testing::PrintToString(messages);
  EXPECT_TRUE(mentions(messages, "f-huge:campaign.toml: larger than 64 KiB"));
  EXPECT_TRUE(mentions(messages, "g-wrong:campaign.toml:"));
  EXPECT_TRUE(mentions(messages, "h-notes.txt: not a campaign (cannot be read as a zip"));
  EXPECT_TRUE(mentions(messages, "i-empty: not a campaign (no SIN folder in it)"));
  EXPECT_TRUE(mentions(messages, "j-loop: not a campaign"));
}

TEST(KeptCampaigns, AMissingFolderHoldsNoneAndTheFolderFollowsXdg) {
  std::vector<std::string> messages;
  EXPECT_TRUE(keptCampaigns("/nonexistent/orvane/campaigns", messages).empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(campaignsFolder("/x", "/h"), fs::path("/x/orvane/campaigns"));
  EXPECT_EQ(campaignsFolder("", "/h"), fs::path("/h/.local/share/orvane/campaigns"));
  // A relative first path counts as unset, just like an empty one, so the home folder decides.
  EXPECT_EQ(campaignsFolder("rel", "/h"), fs::path("/h/.local/share/orvane/campaigns"));
  EXPECT_EQ(campaignsFolder(nullptr, nullptr), std::nullopt);
}

TEST(CampaignInfo, TypesAndTablesAreCheckedOneMessageEach) {
  std::vector<std::string> messages;
  const CampaignInfo info = readCampaignInfo("title = \"T\"\nversion = 2\n[defaults]\n[future]\nx = 1\n", "c.toml", messages);
  EXPECT_EQ(info.title, "T");
  EXPECT_EQ(info.version, "");
  EXPECT_EQ(info.otherTables, (std::vector<std::string>{"defaults", "future"}));
  // The wrong version costs only that field: the title before it and the tables after it are still
  // read.
  EXPECT_EQ(messages, std::vector<std::string>{"c.toml:2: version is not text"});
}

}  // namespace
}  // namespace orvane
