// The program on bad input: every command names the file, ends with a non-zero status, writes
// nothing and never crashes or hangs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "../support/scratch_folder.h"

namespace orvane::tool {
namespace {

namespace fs = std::filesystem;

// Runs the built tool as a separate process on wrong, missing and oversized files and on outputs
// that cannot be written. The fixture lays the bad files and an older output named out into a
// scratch folder; runTool works inside that folder, so arguments and messages share the same
// relative names. The tests compare exit status and captured text and, where output is at stake,
// what is left on disk.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Runs orvane-tool with `args` (already quoted), stopped after 60 s should it ever hang.
ToolRun runTool(const fs::path& dir, const std::string& args) {
  // The cd lets tests pass bare names, and each run overwrites the two capture files. timeout ends
  // a stuck tool with status 124, which fails a check for 1.
  const std::string command = "cd '" + dir.string() + "' && timeout 60 '" ORVANE_TOOL_BINARY "' " + args +
                              " > tool.out 2> tool.err";
  ToolRun run;
  const int raw = std::system(command.c_str());
  // A tool killed by a signal gives -1 or the shell's 128 plus the signal number, such as 139 for
  // a segmentation fault on Linux, so a crash never passes for a refusal with 1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read(dir / "tool.out");
  run.err = read(dir / "tool.err");
  return run;
}

class BadInput : public ::testing::Test {
 protected:
  BadInput() : scratch_("tool_bad") {
    const fs::path d = dir();
    write(d / "empty", "");
    // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated; the cast
    // keeps the low byte of each draw.
    std::mt19937 random(7);
    std::string binary(4096, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    write(d / "binary", binary);
    write(d / "huge", std::string((64u << 20) + 1, 'a'));
    write(d / "truncated.sin", std::string("\xDC\x4F", 2));  // scrambled, cut after a lead byte
    // The length 14 is passed because the header holds NUL bytes; without it the string would end
    // after three.
    write(d / "picture.bmp", std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14));
    fs::create_directories(d / "folder");
    // Known content: a command that truncated or rewrote its output before failing would no longer
    // leave OLD here.
    write(d / "out", "OLD");
  }
  fs::path dir() const { return scratch_.path(); }

  testing::ScratchFolder scratch_;
};

TEST_F(BadInput, EveryConverterRefusesNamesTheFileAndLeavesTheOutputAlone) {
  const char* commands[] = {"encode", "decode", "scramble", "unscramble"};
  // The last name points beside the scratch folder. With picture.bmp limited to unscramble, the
  // loops make 6 x 4 + 1 = 25 runs.
  const char* inputs[] = {"empty", "binary", "huge", "folder", "missing", "picture.bmp", "../nowhere/x.sin"};
  for (const char* command : commands) {
    for (const char* input : inputs) {
      // decode of a short picture header is valid (ASCII-ish) text, and so is encode of it.
      if (std::string(input) == "picture.bmp" && std::string(command) != "unscramble") continue;
      SCOPED_TRACE(std::string(command) + " " + input);
      const ToolRun run = runTool(dir(), std::string(command) + " '" + input + "' -o out");
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(input), std::string::npos) << run.err;
      EXPECT_EQ(read(dir() / "out"), "OLD");
    }
  }
  const ToolRun cut = runTool(dir(), "unscramble truncated.sin -o out");
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("truncated.sin"), std::string::npos) << cut.err;
  EXPECT_EQ(read(dir() / "out"), "OLD");
}

TEST_F(BadInput, OutputsThatCannotBeWrittenLeaveNothingBehind) {
  write(dir() / "good.txt", "好\n");
  const ToolRun toFolder = runTool(dir(), "encode good.txt -o folder");
  EXPECT_EQ(toFolder.status, 1);
  EXPECT_NE(toFolder.err.find("folder"), std::string::npos) << toFolder.err;
  EXPECT_TRUE(fs::is_directory(dir() / "folder"));
  const ToolRun nowhere = runTool(dir(), "encode good.txt -o no/such/place.sin");
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_NE(nowhere.err.find("no/such/place.sin"), std::string::npos) << nowhere.err;
  // No temporary file is left in the folder.
  int entries = 0;
  // Adds 1 for each name starting with a dot; the iterator itself skips . and .., and the
  // fixture's own files add 0.
  for (const auto& entry : fs::directory_iterator(dir())) entries += entry.path().filename().string()[0] == '.';
  EXPECT_EQ(entries, 0);
}

TEST_F(BadInput, SaveCommandsRefuseFilesThatAreNoSlot) {
  for (const char* input : {"empty", "binary", "huge", "folder", "missing", "picture.bmp", "../nowhere/SAVE1.DAT"}) {
    SCOPED_TRACE(input);
    const ToolRun show = runTool(dir(), std::string("save show '") + input + "'");
    EXPECT_EQ(show.status, 1) << show.err;
    EXPECT_NE(show.err.find(input), std::string::npos) << show.err;
    EXPECT_TRUE(show.out.empty());
    const ToolRun set = runTool(dir(), std::string("save set '") + input + "' score=1");
    EXPECT_EQ(set.status, 1) << set.err;
    EXPECT_NE(set.err.find(input), std::string::npos) << set.err;
  }
  EXPECT_EQ(read(dir() / "binary").size(), 4096u);
  EXPECT_TRUE(fs::is_directory(dir() / "folder"));
}

TEST_F(BadInput, MapRenderRefusesWhatIsNoMapAndWritesNothing) {
  write(dir() / "MAP1.DAT", "ME=1,1\n");
  // Each row pairs the arguments with the name the error must mention: the map in the first five,
  // then the data folder, then the output path in the last two.
  const std::pair<const char*, const char*> runs[] = {
      {"map render empty --data . -o out", "empty"},
      {"map render binary --data . -o out", "binary"},
      {"map render picture.bmp --data . -o out", "picture.bmp"},
      {"map render folder --data . -o out", "folder"},
      {"map render huge --data . -o out", "huge"},
      {"map render MAP1.DAT --data missing -o out", "missing"},
      {"map render MAP1.DAT --data . -o folder", "folder"},
      {"map render MAP1.DAT --data . -o no/such/out.png", "no/such/out.png"},
  };
  for (const auto& [args, named] : runs) {
    SCOPED_TRACE(args);
    const ToolRun run = runTool(dir(), args);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_EQ(read(dir() / "out"), "OLD");
  }
  EXPECT_TRUE(fs::is_directory(dir() / "folder"));
}

TEST_F(BadInput, LintReportsUnreadableFilesAndMissingFolders) {
  const ToolRun run = runTool(dir(), "lint binary folder empty huge missing.sin");
  EXPECT_EQ(run.status, 1);
  // Findings are looked for on standard output, not standard error. No message about empty is
  // required.
  for (const char* name : {"binary", "folder", "huge", "missing.sin"}) EXPECT_NE(run.out.find(name), std::string::npos) << name;
  const ToolRun json = runTool(dir(), "lint --format json binary");
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("\"E060\""), std::string::npos) << json.out;
  const ToolRun usage = runTool(dir(), "lint");
  // A call without files is a usage mistake, told apart by 2 from the 1 for findings.
  EXPECT_EQ(usage.status, 2);
  const ToolRun unknown = runTool(dir(), "frobnicate");
  EXPECT_NE(unknown.status, 0);
}

}  // namespace
}  // namespace orvane::tool
