// orvane-tool new: the campaign it writes lints clean and plays from the title to its end, and
// it never writes into a folder that holds something.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_program.h"
#include "../support/scratch_folder.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The status stays -1 unless the tool ran and exited normally, so a failed start or a death by
// signal cannot pass for a real exit code.
struct ToolRun {
  int status = -1;
  std::string out;
};

ToolRun runTool(const std::string& arguments) {
  ToolRun run;
  // The shell splits the command, so the quotes keep a binary path with spaces whole, and callers
  // quote the paths inside their own arguments. popen reads standard output alone; 2>&1 adds the
  // error messages that the tests look for in `out`.
  const std::string command = std::string("'") + ORVANE_TOOL_BINARY + "' " + arguments + " 2>&1";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) run.out += buffer;
  // The exit status comes only from pclose's return value, which the deleter would drop. release()
  // gives up ownership first, otherwise the pipe would be closed twice.
  const int raw = pclose(pipe.release());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

constexpr int kTitle = 1;
constexpr int kStory = 2;
constexpr int kBattle = 3;
constexpr int kTarget = 4;  // the first enemy's slot

// Clicks the centre of a 40-pixel map cell: column 3, row 4 gives "click 140 180".
std::string clickCell(int column, int row) {
  return "click " + std::to_string(40 * column + 20) + " " + std::to_string(40 * row + 20) + "\n";
}
// Items count from 1 and are 28 pixels high from y = 60, so item 1 is clicked at its middle, y =
// 74, and item 2 at y = 102.
std::string clickItem(int n) { return "click 150 " + std::to_string(60 + 28 * (n - 1) + 14) + "\n"; }
const std::string kAcknowledge = "click 300 500\n";
std::string wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }

class NewCampaign : public ::testing::Test {
 protected:
  // stateAt gives the replay command that saves a snapshot, and state() reads that snapshot after
  // the run. The name is the only link between them, so it must be the same in both and used once
  // per replay.
  std::string stateAt(const std::string& name) { return "state " + (root_ / (name + ".json")).string() + "\n"; }
  json state(const std::string& name) { return testing::readStateFile(root_ / (name + ".json")); }

  // Members are initialised in the order they are declared, so the folder must come before the two
  // paths derived from it. The replay, the save folder and the snapshots lie beside the campaign
  // folder, not in it, so lint and the game see only what the tool wrote there.
  testing::ScratchFolder scratch_{"orvane_new_campaign"};
  const fs::path root_ = scratch_.path();
  const fs::path data_ = root_ / "campaign";
};

TEST_F(NewCampaign, LintsCleanAndPlaysToItsEnd) {
  const ToolRun made = runTool("new '" + data_.string() + "'");
  ASSERT_EQ(made.status, 0) << made.out;
  const ToolRun lint = runTool("lint '" + data_.string() + "'");
  EXPECT_EQ(lint.status, 0) << lint.out;
  // The whole line is compared, so a single warning fails the test, whatever the exit status says.
  EXPECT_EQ(lint.out, "0 errors, 0 warnings\n");

  // The replay is put together in full before the game starts, so no step can react to what the
  // game shows. The clicks and waits must follow the campaign's pages one for one: a page added to
  // or taken from the new campaign shifts every later click and snapshot.
  std::string replay = wait(1000) + "click 370 340\n" + wait(50) + stateAt("story");
  // The portrait's line, then the choice: hear the report first.
  replay += "click 300 300\n" + wait(50) + stateAt("choice") + "click 150 74\n" + wait(50) + stateAt("report");
  // The report, the page before the interludes, the repair (which saves) and the conversation.
  replay += "click 300 300\n" + wait(50) + "click 300 300\n" + wait(50) + stateAt("repair") + "click 300 300\n" +
            wait(50) + "click 300 300\n" + wait(50) + stateAt("conversation") + "click 300 300\n" + wait(50) +
            stateAt("battle");
  // Turn 1: the flagship stays, attacks with the main gun the satellite below it, and sinks it.
  replay += kAcknowledge + clickCell(3, 3) + kAcknowledge + clickCell(3, 3) + wait(20) + clickItem(1) + clickItem(1) +
            kAcknowledge + clickCell(3, 4) + clickItem(1) + kAcknowledge + wait(1500) + kAcknowledge + wait(1455) +
            kAcknowledge + kAcknowledge + stateAt("sunk");
  // Victory: back in the story, then its end and the title.
  replay += kAcknowledge + wait(50) + stateAt("won") + "click 300 300\n" + wait(50) + stateAt("end") + "close\n";
  // The snapshots checked below exist only if the replay ran through, so a failed run ends the
  // test here.
  ASSERT_EQ(testing::runGameReplay(root_ / "replay.txt", replay, data_, root_ / "save", root_ / "stderr.txt"), 0);
  std::ifstream errors(root_ / "stderr.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}), "") << "the new campaign gives no warnings";

  const json story = state("story");
  EXPECT_EQ(story["state"], kStory);
  EXPECT_EQ(story["message"], "Koval:舰长，新的航程开始了。前方有一颗废弃卫星，正好拿来练习。");
  EXPECT_EQ(state("choice")["activeMenu"]["items"].size(), 2u);
  EXPECT_EQ(state("report")["fleet"]["storyVars"][0], 1) << "the choice set $15";
  EXPECT_EQ(state("repair")["state"], 5);
  EXPECT_EQ(state("conversation")["state"], 6);
  EXPECT_TRUE(fs::exists(root_ / "save" / "SAVE1.DAT")) << "the repair interlude saves";

  const json battle = state("battle");
  EXPECT_EQ(battle["state"], kBattle);
  EXPECT_EQ(battle["battle"]["unitCount"], 5);
  // A sunk unit keeps its slot and is marked as gone, so the index from before the attack still
  // finds it.
  EXPECT_EQ(state("sunk")["battle"]["units"][kTarget]["gone"], 1);

  const json won = state("won");
  EXPECT_EQ(won["state"], kStory);
  EXPECT_EQ(won["fleet"]["lastBattleLost"], 0);
  EXPECT_EQ(won["message"], "训练结束，目标被击沉了。战绩150分。");
  EXPECT_EQ(state("end")["state"], kTitle);
}

TEST_F(NewCampaign, RefusesAFolderThatHoldsSomething) {
  fs::create_directories(data_);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool looks at the folder.
  std::ofstream(data_ / "notes.txt") << "mine";
  const ToolRun run = runTool("new '" + data_.string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("not an empty folder"), std::string::npos) << run.out;
  // The message alone would not show that the refusal came before the first write; the missing
  // script folder does.
  EXPECT_FALSE(fs::exists(data_ / "SIN")) << "nothing written";
}

}  // namespace
}  // namespace orvane::tool
