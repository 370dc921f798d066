#pragma once
#include <string>
#include <vector>

#include "platform/game_files.h"

namespace orvane::testing {

// The generated game data folder of this build.
GameFiles sampleGameFiles();

// Names from the build's lists ("main", "kaiwa", "MAP1.DAT").
std::vector<std::string> sampleScriptNames();
std::vector<std::string> scrambledScriptNames();
std::vector<std::string> sampleMapNames();

// A UTF-8 source file under assets/ ("sin/main.txt", "map/MAP1.DAT").
std::string readSource(const std::string& relativePath);

// A stored script file of the game data: its marker byte and its text (GBK, unscrambled,
// up to a stored 0xFF).
struct StoredScript {
  bool found = false;
  unsigned char marker = 0;
  std::string text;
};
StoredScript readStoredScript(const std::string& name);

std::vector<std::string> splitLines(const std::string& text);
bool beginsWith(const std::string& line, const std::string& word);
// Everything after the first space, or "" without one.
std::string afterFirstSpace(const std::string& line);

// A file that the game data names: a game path and where it was named.
struct NamedFile {
  std::string gamePath;
  std::string namedBy;
};
// Every file that a stored script names by a command ("#PICTURE", "#LAY", "#MUSIC", "#SOUND",
// "#ROLL", "#FIGHT").
std::vector<NamedFile> filesNamedByScript(const std::string& name);
// Every file that a stored map names (BMP, BGM).
std::vector<NamedFile> filesNamedByMap(const std::string& name);

}  // namespace orvane::testing
