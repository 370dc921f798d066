// Writing a file whole and reading one with a cap: what the saves, the settings, the pictures
// and the tool all go through.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../support/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that NUL bytes and line ends come back as stored. A file that cannot be
// opened reads as an empty string, so a check for emptiness needs `file_size` beside it.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes straight to the path without `writeFileWhole`, so the starting state does not lean on the
// function under test. The stream is a temporary and is closed when the statement ends.
void put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(WriteFileWhole, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
  testing::ScratchFolder scratch("orvane_whole_file");
  const fs::path file = scratch.path() / "settings.toml";
  EXPECT_EQ(writeFileWhole(file, "first\n"), std::nullopt);
  EXPECT_EQ(contents(file), "first\n");
  // A temporary file a killed writer left behind is written over, never taken for the file.
  put(temporaryFileFor(file), "leftover");
  // The length is given because a plain literal would stop at the NUL after 6 characters; 6 + 1 +
  // 10 makes 17.
  EXPECT_EQ(writeFileWhole(file, std::string("second\0with a NUL", 17)), std::nullopt);
  EXPECT_EQ(contents(file), std::string("second\0with a NUL", 17));
  EXPECT_FALSE(fs::exists(temporaryFileFor(file)));
  EXPECT_EQ(writeFileWhole(file, ""), std::nullopt);
  EXPECT_EQ(fs::file_size(file), 0u);
}

// `arrange` runs just before the write and puts the obstacle in place. The message must then hold
// both the step that failed and the system's text for the error, on a single line.
TEST(WriteFileWhole, AFailureNamesTheFileAndTheStepAndKeepsTheOldFile) {
  testing::ScratchFolder scratch("orvane_whole_file");
  const fs::path kept = scratch.path() / "kept.dat";
  put(kept, "old");
  struct Case {
    const char* what;
    fs::path file;
    std::function<void()> arrange;
    const char* step;
    int error;
  };
  const Case cases[] = {
      {"no folder", scratch.path() / "missing" / "a.dat", [] {}, "cannot create", ENOENT},
      // The temporary name is taken by a folder: nothing can be written there.
      {"temporary name taken", kept, [&] { fs::create_directories(temporaryFileFor(kept) / "x"); },
       "cannot create", EISDIR},
      // A folder in the file's place cannot be replaced by a file.
      {"folder in the way", scratch.path() / "folder",
       [&] { fs::create_directories(scratch.path() / "folder" / "x"); }, "cannot replace", EISDIR},
  };
  for (const Case& c : cases) {
    c.arrange();
    const auto failure = writeFileWhole(c.file, "new");
    ASSERT_TRUE(failure) << c.what;
    EXPECT_NE(failure->find(c.step), std::string::npos) << c.what << ": " << *failure;
    EXPECT_NE(failure->find(std::strerror(c.error)), std::string::npos)
        << c.what << ": " << *failure;
    EXPECT_EQ(failure->find('\n'), std::string::npos) << c.what;
    std::error_code ec;
    // Takes away the folder that the second case put at the temporary name. In the other rounds
    // there is nothing to remove.
    fs::remove_all(temporaryFileFor(kept), ec);
  }
  // The second case failed on this very file, so its old text must have survived.
  EXPECT_EQ(contents(kept), "old");
  // In the third case the temporary file could be written and the replacing failed, so the writer
  // has to remove it itself.
  EXPECT_FALSE(fs::exists(temporaryFileFor(scratch.path() / "folder")));
}

TEST(ReadFileCapped, ReadsUpToTheCapAndTellsALongerFile) {
  testing::ScratchFolder scratch("orvane_whole_file");
  const fs::path file = scratch.path() / "input";
  // A file of exactly the cap counts as complete, so the reader must tell "full" from "more to
  // come": 4 bytes with cap 4 are complete, 5 are not, and with cap 0 a file of 4 bytes gives no
  // bytes and is incomplete.
  struct Case {
    std::size_t size;
    std::size_t cap;
    bool complete;
  };
  // Around the cap, and across the reader's 64 KiB steps.
  const Case cases[] = {{0, 4, true},          {3, 4, true},           {4, 4, true},
                        {5, 4, false},         {4, 0, false},          {65536, 65536, true},
                        {65537, 65536, false}, {200000, 300000, true}, {200000, 65537, false}};
  for (const Case& c : cases) {
    std::string text(c.size, '\0');
    // The bytes run 1, 8, 15 and so on, repeating after 256, so a piece joined at the wrong offset
    // shows up in the comparison.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + 1);
    put(file, text);
    const FileRead read = readFileCapped(file, c.cap);
    const std::string where = std::to_string(c.size) + " bytes, cap " + std::to_string(c.cap);
    // A file over the cap is no failure here: `ok()` holds, `complete` is false and the first
    // `cap` bytes are kept. `readFileBytes` is stricter and gives nothing for it.
    ASSERT_TRUE(read.ok()) << where;
    EXPECT_EQ(read.complete, c.complete) << where;
    EXPECT_EQ(read.bytes, text.substr(0, c.cap)) << where;
    EXPECT_EQ(readFileBytes(file, c.cap).has_value(), c.complete) << where;
  }
}

TEST(ReadFileCapped, MissingAndFolderAreFailuresWithTheirReason) {
  testing::ScratchFolder scratch("orvane_whole_file");
  const FileRead missing = readFileCapped(scratch.path() / "none", 10);
  EXPECT_EQ(missing.failure, FileRead::Failure::CannotOpen);
  EXPECT_EQ(missing.errorNumber, ENOENT);
  // Relies on the scratch folder holding a `save` directory. Opening a directory for reading
  // succeeds on Linux and the read then fails, hence a different failure from the missing file
  // above.
  const FileRead folder = readFileCapped(scratch.path() / "save", 10);
  EXPECT_EQ(folder.failure, FileRead::Failure::CannotRead);
  EXPECT_EQ(folder.errorNumber, EISDIR);
  EXPECT_TRUE(folder.bytes.empty());
  EXPECT_FALSE(readFileBytes(scratch.path() / "none", 10));
}

}  // namespace
}  // namespace orvane
