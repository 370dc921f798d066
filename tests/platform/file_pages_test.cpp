// Giving back the pages of mapped files while the game rests: only pages the file can give
// again, never a private copy, and the mapping reads the same afterwards.
#include "platform/file_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/scratch_folder.h"

namespace orvane {
namespace {

// One entry of /proc/<pid>/smaps as the kernel writes it, with the fields the choice reads.
std::string entry(const std::string& range, const std::string& perms, const std::string& inode,
                  const std::string& path, int rssKb, int anonymousKb, bool complete = true) {
  // The header line goes range, permissions, offset, device, inode and then the path. With an
  // empty path it ends right after the inode, which is how anonymous memory looks.
  std::string text = range + " " + perms + " 00000000 08:01 " + inode;
  if (!path.empty()) text += "                    " + path;
  text += "\nSize:                 16 kB\nRss:                " + std::to_string(rssKb) +
          " kB\nPss:                  4 kB\nAnonymous:          " + std::to_string(anonymousKb) +
          " kB\nLocked:                0 kB\n";
  // VmFlags closes the entry, so `complete` set to false gives one whose fields are there but
  // whose end never came, as when the text is cut short.
  if (complete) text += "VmFlags: rd mr mw me sd \n";
  return text;
}

// Eleven entries go in and four come out. The refused ones each miss one condition: 4 kB of
// private copies, write permission, nothing resident, inode 0, a path under /dev, or no closing
// line. Being shared is no reason for refusal, since the font cache is `r--s` just like the
// device.
TEST(ReleasableMappings, AreTheFilesOwnPagesMappedReadOnly) {
  const std::string smaps =
      entry("1000-3000", "r-xp", "131", "/usr/lib/libgame.so", 8, 0) +  // code
      entry("3000-4000", "r--p", "131", "/usr/lib/libgame.so", 4, 0) +  // constants
      entry("4000-5000", "r--p", "131", "/usr/lib/libgame.so", 4, 4) +  // relocated
      entry("5000-6000", "rw-p", "131", "/usr/lib/libgame.so", 4, 0) +  // data
      entry("6000-7000", "r--p", "131", "/usr/lib/libgame.so", 0, 0) +  // none held
      entry("7000-8000", "r--p", "0", "", 4, 0) +                       // anonymous
      entry("8000-9000", "r-xp", "0", "[vdso]", 4, 0) +                 // the kernel's
      entry("9000-a000", "r--s", "77", "/dev/dri/card0", 4, 0) +        // a device
      entry("a000-b000", "r--s", "52", "/var/cache/fontconfig/x.cache", 4, 0) +
      entry("b000-c000", "r-xp", "53", "/opt/my games/lib old.so (deleted)", 4, 0) +
      entry("c000-d000", "r-xp", "54", "/usr/lib/libcut.so", 4, 0, false);  // cut short
  // Addresses are read as hexadecimal and the third number is Rss in bytes, so 8 kB becomes 8 *
  // 1024. The last range also shows that a path with spaces does not upset the reading.
  const std::vector<ReleasableMapping> expected = {
      {0x1000, 0x3000, 8 * 1024},
      {0x3000, 0x4000, 4 * 1024},
      {0xa000, 0xb000, 4 * 1024},
      {0xb000, 0xc000, 4 * 1024},
  };
  EXPECT_EQ(releasableMappings(smaps), expected);
}

// The three bad headers have a start that is not hexadecimal, an end below the start, and no
// fields after the permissions. The sound entry behind them must still be found, with none of
// their Rss lines counted for it.
TEST(ReleasableMappings, DamagedLinesAreSkipped) {
  const std::string smaps =
      "zz-1000 r-xp 0 08:01 5 /a\nRss: 4 kB\nAnonymous: 0 kB\nVmFlags: rd\n"
      "2000-1000 r-xp 0 08:01 5 /b\nRss: 4 kB\nAnonymous: 0 kB\nVmFlags: rd\n"
      "3000-4000 r-xp\nRss: 4 kB\nAnonymous: 0 kB\nVmFlags: rd\n" +
      entry("5000-6000", "r-xp", "9", "/c", 4, 0);
  const std::vector<ReleasableMapping> expected = {{0x5000, 0x6000, 4 * 1024}};
  EXPECT_EQ(releasableMappings(smaps), expected);
}

// The kilobytes this process holds of the mapping that starts at `address`; -1 when none does.
long residentKb(const void* address) {
  // The dash in `start` keeps a longer address with the same first digits from matching. `inside`
  // is never reset, because the first Rss line after the matching header belongs to that mapping
  // and ends the search.
  std::ifstream in("/proc/self/smaps");
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(address));
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind(start, 0) == 0) inside = true;
    if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

class FilePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bytes(kSize, 'f');
    std::ofstream(path_, std::ios::binary) << bytes;
    fd_ = ::open(path_.c_str(), O_RDONLY);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // A private mapping may be writable although the descriptor is read-only: writes go to the
  // process's own copy of a page and not to the file.
  char* map(int protection) {
    void* p = mmap(nullptr, kSize, protection, MAP_PRIVATE, fd_, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
  }

  static constexpr std::size_t kSize = 64 * 1024;
  testing::ScratchFolder folder_{"file_pages"};
  // Must stay below `folder_`, whose path it uses, as members are initialised in the order they
  // are declared.
  std::filesystem::path path_ = folder_.path() / "mapped.bin";
  int fd_ = -1;
};

TEST_F(FilePagesTest, PagesOfAReadOnlyFileGoAndComeBackUnchanged) {
  char* pages = map(PROT_READ);
  ASSERT_NE(pages, nullptr);
  long sum = 0;
  // One read in each 4096-byte step brings in the 16 pages, hence the 64 kB expected next.
  for (std::size_t i = 0; i < kSize; i += 4096) sum += pages[i];
  ASSERT_EQ(residentKb(pages), 64);

  // At least, not exactly, 64 KiB: the call takes no mapping and may release pages of other files
  // in the process too.
  EXPECT_GE(releaseFilePages(), 64u * 1024);
  EXPECT_EQ(residentKb(pages), 0);
  long again = 0;
  for (std::size_t i = 0; i < kSize; i += 4096) again += pages[i];
  EXPECT_EQ(again, sum);
  munmap(pages, kSize);
}

TEST_F(FilePagesTest, APrivateCopyMadeReadOnlyKeepsWhatWasWritten) {
  // As a library's relocated constants: written while writable, then made read-only.
  char* pages = map(PROT_READ | PROT_WRITE);
  ASSERT_NE(pages, nullptr);
  // These writes turn the first and last page into private copies; the pages between them still
  // come from the file.
  pages[0] = 'w';
  pages[kSize - 1] = 'w';
  // From here on the permissions look like those of plain constants, so the Anonymous count is
  // what tells the two apart. Dropping the written pages would bring back 'f' from the file.
  ASSERT_EQ(mprotect(pages, kSize, PROT_READ), 0);

  releaseFilePages();
  EXPECT_EQ(pages[0], 'w');
  EXPECT_EQ(pages[kSize - 1], 'w');
  EXPECT_EQ(pages[4096], 'f');
  munmap(pages, kSize);
}

}  // namespace
}  // namespace orvane
