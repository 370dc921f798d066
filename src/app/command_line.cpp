#include "app/command_line.h"

#include <fstream>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      if (std::size_t eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    // The option's value: after '=' or the next argument.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    auto needsValue = [&](const std::string& what) {
      result.error = name + " needs " + what;
      return result;
    };

    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--headless" && !inlineValue) {
      o.headless = true;
    } else if (name == "--battle-readout" && !inlineValue) {
      o.battleReadout = true;
    } else if (name == "--confirm-quit" && !inlineValue) {
      o.confirmQuit = true;
    } else if (name == "--data") {
      auto v = value();
      if (!v || v->empty()) return needsValue("a folder");
      o.dataDir = fs::path(*v);
    } else if (name == "--save-dir") {
      auto v = value();
      if (!v || v->empty()) return needsValue("a folder");
      o.saveDir = fs::path(*v);
    } else if (name == "--replay") {
      auto v = value();
      if (!v || v->empty()) return needsValue("a file");
      o.replayFile = *v;
    } else {
      result.error = "unknown argument '" + args[i] + "'";
      return result;
    }
  }
  return result;
}

std::string usageText() {
  return "usage: orvane [--data DIR] [--save-dir DIR] [--headless] [--replay FILE]\n"
         "              [--battle-readout] [--confirm-quit] [--help]\n"
         "  --data DIR      the game folder (BMP, MUSIC, SIN, MAP); default: gamedata beside\n"
         "                  the program\n"
         "  --save-dir DIR  where SAVE<n>.DAT files live; default: the data folder's SAVE when\n"
         "                  writable, else $XDG_DATA_HOME/orvane/SAVE\n"
         "  --headless      no window and no sound; frames are composed in memory and time is\n"
         "                  virtual (advanced only by the replay's wait lines)\n"
         "  --replay FILE   plays input from FILE (see docs/replay.md); with --headless the\n"
         "                  program ends after its last line\n"
         "  --battle-readout  after an attack, the damage (or a miss) beside the target; the\n"
         "                  status panel's durability as now/maximum (off by default)\n"
         "  --confirm-quit  Esc and the window's close button ask before the game ends\n"
         "                  (off by default)\n"
         "  --help          this text\n";
}

fs::path defaultDataDir(const fs::path& executableDir) { return executableDir / "gamedata"; }

namespace {

// Whether a file can be created in the folder (made first if missing).
bool usableFolder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  const fs::path probe = dir / ".orvane-write-test";
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) return false;
  }
  fs::remove(probe, ec);
  return true;
}

}  // namespace

std::optional<fs::path> chooseSaveDir(const fs::path& dataDir, const char* xdgDataHome,
                                      const char* home, std::string& error) {
  std::error_code ec;
  // An existing save folder of any case is the data's own, as the game names it "SAVE".
  fs::path inData = dataDir / "SAVE";
  if (fs::is_directory(dataDir, ec)) {
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (name == "SAVE" && entry.is_directory(ec)) {
        inData = entry.path();
        break;
      }
    }
    if (usableFolder(inData)) return inData;
  }

  fs::path fallback;
  if (xdgDataHome != nullptr && *xdgDataHome == '/') {
    fallback = fs::path(xdgDataHome) / "orvane" / "SAVE";
  } else if (home != nullptr && *home != '\0') {
    fallback = fs::path(home) / ".local" / "share" / "orvane" / "SAVE";
  } else {
    error = "no writable save folder: " + inData.string() + " cannot be written and HOME is not set";
    return std::nullopt;
  }
  if (usableFolder(fallback)) return fallback;
  error = "no writable save folder: neither " + inData.string() + " nor " + fallback.string();
  return std::nullopt;
}

}  // namespace orvane
