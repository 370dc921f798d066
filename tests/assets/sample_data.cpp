/*
 * Gives the asset tests access to the generated game data, with folders and name lists taken from
 * build macros. Stored scripts are unscrambled into text, split into lines and searched for
 * commands that name files; maps go the same way but are read as plain bytes. Nothing is kept
 * between calls, since each read makes its own GameFiles. A file that cannot be read gives an
 * empty result and no error, so callers have to check for that.
 */
#include "sample_data.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvane::testing {

namespace {

// Empty items are dropped: "a,,b," gives "a" and "b", and an empty list gives no names.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

// The macro has to be a string literal, because "/SAVE" is joined to it at compile time.
GameFiles sampleGameFiles() { return GameFiles(ORVANE_GAMEDATA_DIR, ORVANE_GAMEDATA_DIR "/SAVE"); }

std::vector<std::string> sampleScriptNames() { return splitList(ORVANE_SAMPLE_SCRIPTS); }
std::vector<std::string> scrambledScriptNames() { return splitList(ORVANE_SCRAMBLED_SCRIPTS); }
std::vector<std::string> sampleMapNames() { return splitList(ORVANE_SAMPLE_MAPS); }

std::string readSource(const std::string& relativePath) {
  std::ifstream in(std::string(ORVANE_ASSET_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

StoredScript readStoredScript(const std::string& name) {
  StoredScript s;
  auto bytes = sampleGameFiles().readAll("SIN\\" + name + ".sin", 1 << 20);
  if (!bytes || bytes->empty()) return s;
  s.found = true;
  s.marker = (*bytes)[0];
  for (std::size_t i = 1; i < bytes->size(); ++i) {
    unsigned char b = (*bytes)[i];
    // Tested on the stored byte, before unscrambling: in a scrambled script 0xFF would otherwise
    // turn into a zero byte in the text.
    if (b == 0xFF) break;
    // Marker '#' means plain text; with any other marker each byte is inverted, so a stored 0xDC
    // becomes 0x23, '#'.
    s.text += static_cast<char>(s.marker == '#' ? b : b ^ 0xFF);
  }
  return s;
}

// The piece after the last line end counts too: "a\nb\n" gives "a", "b" and "", and an empty text
// gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool beginsWith(const std::string& line, const std::string& word) { return line.compare(0, word.size(), word) == 0; }

std::string afterFirstSpace(const std::string& line) {
  std::size_t space = line.find(' ');
  return space == std::string::npos ? "" : line.substr(space + 1);
}

std::vector<NamedFile> filesNamedByScript(const std::string& name) {
  std::vector<NamedFile> files;
  std::vector<std::string> lines = splitLines(readStoredScript(name).text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string where = name + ".sin line " + std::to_string(i);
    std::string arg = afterFirstSpace(line);
    if (beginsWith(line, "#PICTURE")) files.push_back({"BMP\\" + arg, where});
    // Only the part before the first comma is the file name; without a comma, find gives npos and
    // the whole argument is kept.
    if (beginsWith(line, "#LAY")) files.push_back({"BMP\\" + arg.substr(0, arg.find(',')), where});
    if (beginsWith(line, "#MUSIC") || beginsWith(line, "#SOUND")) files.push_back({"MUSIC\\" + arg, where});
    if (beginsWith(line, "#ROLL")) files.push_back({"SIN\\" + arg, where});
    if (beginsWith(line, "#FIGHT"))
      files.push_back({"MAP\\MAP" + std::to_string(std::atoi(arg.c_str())) + ".DAT", where});
  }
  return files;
}

std::vector<NamedFile> filesNamedByMap(const std::string& name) {
  std::vector<NamedFile> files;
  auto bytes = sampleGameFiles().readAll("MAP\\" + name, 1 << 20);
  if (!bytes) return files;
  for (const std::string& line : splitLines(std::string(bytes->begin(), bytes->end()))) {
    if (beginsWith(line, "BMP=")) files.push_back({"BMP\\" + line.substr(4), name});
    if (beginsWith(line, "BGM=")) files.push_back({"MUSIC\\" + line.substr(4), name});
  }
  return files;
}

}  // namespace orvane::testing
