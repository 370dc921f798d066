// assetgen: makes the sample game data that is not music.
//   assetgen pictures <BMP folder>                 draws every picture
//   assetgen script <source.txt> <file.sin> [scrambled]
//   assetgen map <source> <MAPn.DAT>
//   assetgen icon <size> <file.png>                the program's icon, size × size
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bmp_writer.h"
#include "icon.h"
#include "pictures.h"
#include "source_text.h"

namespace fs = std::filesystem;
using namespace orvane::assetgen;

namespace {

bool readText(const fs::path& path, std::string& out) {
  // Binary mode keeps the line ends and the encoded text byte for byte.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path.string().c_str());
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  // The result in ec is not examined: if the folder is missing afterwards, opening the file fails
  // and the message below reports it. A bare file name has an empty parent path and needs no
  // folder.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
    return false;
  }
  return true;
}

bool reportProblems(const fs::path& source, const Conversion& c) {
  for (const std::string& p : c.problems) std::fprintf(stderr, "%s: %s\n", source.string().c_str(), p.c_str());
  // The verdict comes from ok(), not from whether a problem was printed.
  return c.ok();
}

int makePictures(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  bool ok = true;
  // writeBmp stands to the left of && so that it runs for every picture. With the operands
  // swapped, the first failure would skip all the later pictures.
  for (const PictureFile& picture : allPictures()) ok = writeBmp(folder / picture.name, picture.draw(), picture.bitsPerPixel) && ok;
  return ok ? 0 : 1;
}

// The scene that plays a script, by its name: the story, the interludes, or a roll.
ScriptKind kindOf(const fs::path& target) {
  // The stem drops folder and extension, so "data/rep.sin" gives "rep". The comparison is exact,
  // capitals included, and every other name becomes a roll.
  const std::string name = target.stem().string();
  if (name == "main") return ScriptKind::Story;
  if (name == "rep" || name == "kaiwa") return ScriptKind::Interlude;
  return ScriptKind::Roll;
}

int makeScript(const fs::path& source, const fs::path& target, bool scrambled) {
  std::string text;
  if (!readText(source, text)) return 1;
  // The kind follows the name of the target, not of the source, so renaming the output can change
  // how the text is converted.
  Conversion c = convertScriptSource(text, kindOf(target));
  // Leaves before anything is written, so an existing target keeps its content when the source has
  // problems.
  if (!reportProblems(source, c)) return 1;
  return writeBytes(target, storedScript(c.gbk, scrambled)) ? 0 : 1;
}

int makeMap(const fs::path& source, const fs::path& target) {
  std::string text;
  if (!readText(source, text)) return 1;
  Conversion c = convertMapSource(text);
  if (!reportProblems(source, c)) return 1;
  return writeBytes(target, c.gbk) ? 0 : 1;
}

int makeIcon(const std::string& sizeText, const fs::path& target) {
  // Stays 0 when stoi throws, for text that is no number or one too large for an int, so the range
  // test below rejects those cases too.
  int size = 0;
  try {
    size = std::stoi(sizeText);
  } catch (const std::exception&) {
  }
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "assetgen icon: size %s is not 16 to 1024\n", sizeText.c_str());
    // Exit code 2 means a wrong command line, as in usage; 1 means that the job itself failed.
    return 2;
  }
  return writeIconPng(target, size) ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: assetgen pictures <BMP folder>\n"
               "       assetgen script <source.txt> <file.sin> [scrambled]\n"
               "       assetgen map <source> <MAPn.DAT>\n"
               "       assetgen icon <size> <file.png>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  if (command == "pictures" && argc == 3) return makePictures(argv[2]);
  // A fifth argument other than "scrambled" falls through to usage, so argc == 5 is enough to tell
  // the two forms apart in the call.
  if (command == "script" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "scrambled")))
    return makeScript(argv[2], argv[3], argc == 5);
  if (command == "map" && argc == 4) return makeMap(argv[2], argv[3]);
  if (command == "icon" && argc == 4) return makeIcon(argv[2], argv[3]);
  return usage();
}
