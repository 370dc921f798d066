// The bundled campaign kept as a zip plays exactly as its folder: the same replay (the whole
// campaign, both endings) gives the same state at every step, read in place from the archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"
#include "../support/zip_writer.h"

namespace orvane::testing {
namespace {

namespace fs = std::filesystem;

// The replay with its "state NAME" lines written under `folder`; the names in order.
std::string replayInto(const fs::path& folder, std::vector<std::string>& names) {
  std::ifstream in(fs::path(ORVANE_CAMPAIGN_REPLAYS) / "win_then_lose.replay");
  EXPECT_TRUE(in);
  std::string out, line;
  names.clear();
  while (std::getline(in, line)) {
    if (line.rfind("state ", 0) == 0) {
      names.push_back(line.substr(6));
      line = "state " + (folder / (line.substr(6) + ".json")).string();
    }
    out += line + "\n";
  }
  return out + "close\n";
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleCampaignZip, PlaysExactlyAsItsFolder) {
  ScratchFolder scratch("orvane_sample_zip");
  const fs::path root = scratch.path();
  // The campaign inside a folder of its own, as zips are usually made; no saves of a developer.
  std::vector<ZipEntry> entries;
  for (ZipEntry& e : folderEntries(ORVANE_GAMEDATA_DIR, "Orvane Sample/")) {
    const std::string below = e.name.substr(e.name.find('/') + 1);
    if (below.rfind("SAVE/", 0) == 0 || below.front() == '.' || below.find("/.") != std::string::npos) continue;
    entries.push_back(std::move(e));
  }
  writeZip(root / "sample.zip", entries);

  std::vector<std::string> names;
  for (const char* run : {"folder", "zip"}) {
    fs::create_directories(root / run / "save");
    const fs::path data = std::string(run) == "zip" ? root / "sample.zip" : fs::path(ORVANE_GAMEDATA_DIR);
    ASSERT_EQ(runGameReplay(root / run / "replay.txt", replayInto(root / run, names), data, root / run / "save",
                            root / run / "stderr.txt"),
              0)
        << run << ": " << readText(root / run / "stderr.txt");
    EXPECT_EQ(readText(root / run / "stderr.txt"), "") << run;
  }
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    const nlohmann::json fromFolder = readStateFile(root / "folder" / (name + ".json"));
    const nlohmann::json fromZip = readStateFile(root / "zip" / (name + ".json"));
    EXPECT_EQ(fromZip, fromFolder) << name;
  }
  // The saves went to the save folder; the zip is as it was written.
  EXPECT_FALSE(fs::is_empty(root / "zip" / "save"));
  EXPECT_EQ(readText(root / "sample.zip"), zipBytes(entries));
}

}  // namespace
}  // namespace orvane::testing
