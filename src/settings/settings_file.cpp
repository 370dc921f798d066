/*
 * Reads settings from TOML text and writes changed values back into that text. On the reading side
 * a file is loaded, parsed by toml++ with bad lines blanked one by one, and handed to takeValues,
 * which checks the known keys and gathers messages; campaign defaults share takeValues but get a
 * single parse. The writing side does not use the parser: it finds key lines by its own scan and
 * replaces just the value, so comments and unknown keys stay. Both sides load through
 * loadSettingsText, so a file it refuses is neither read nor overwritten.
 */
#include "settings/settings_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/whole_file.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Past this many bad lines the file is taken for something else than settings.
constexpr int kMaxBadLines = 8;

// A carriage return goes only from the end and a line feed stays, which is why the repair loop
// tests a blank line against "\n" as well.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The text's lines, each with its own line ending (the last may have none).
std::vector<std::string> splitLines(std::string_view text) {
  // Joining the pieces gives back the exact text, which the repair loop and the writer rely on.
  // Two lines "a\nb" give "a\n" and "b"; empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The bare or quoted key a `key = value` line starts with, and where its '=' is.
struct KeyLine {
  std::string key;
  std::size_t equals = 0;
};

// Comments and table headers fail for want of a key character, dotted keys because '.' and not '='
// follows the first part. A quoted key is returned without its quotes, so "mute" = true matches
// mute.
std::optional<KeyLine> keyOfLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  KeyLine found;
  if (i < line.size() && (line[i] == '"' || line[i] == '\'')) {
    const char quote = line[i];
    const std::size_t close = line.find(quote, i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    found.key = std::string(line.substr(i + 1, close - i - 1));
    i = close + 1;
  } else {
    const std::size_t start = i;
    while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_' ||
                               line[i] == '-')) {
      ++i;
    }
    if (i == start) return std::nullopt;
    found.key = std::string(line.substr(start, i - start));
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  found.equals = i;
  return found;
}

bool isTableHeader(std::string_view line) {
  const std::string_view t = trim(line);
  return !t.empty() && t.front() == '[';
}

// Where a one-line value that starts at `from` ends: before its trailing spaces and comment.
std::size_t valueEnd(std::string_view line, std::size_t from) {
  std::size_t i = from;
  if (i < line.size() && (line[i] == '"' || line[i] == '\'')) {
    const char quote = line[i];
    for (++i; i < line.size() && line[i] != quote; ++i) {
      // A backslash hides the next character in a double-quoted string, so \" does not close it;
      // single-quoted TOML strings have no escapes.
      if (quote == '"' && line[i] == '\\') ++i;
    }
    return std::min(line.size(), i + 1);
  }
  if (i < line.size() && line[i] == '[') {
    // A one-line list: up to its closing bracket, past any quoted '#' or ']'.
    for (++i; i < line.size() && line[i] != ']'; ++i) {
      if (line[i] != '"' && line[i] != '\'') continue;
      const char quote = line[i];
      for (++i; i < line.size() && line[i] != quote; ++i) {
        if (quote == '"' && line[i] == '\\') ++i;
      }
    }
    return std::min(line.size(), i + 1);
  }
  while (i < line.size() && line[i] != '#' && line[i] != '\n' && line[i] != '\r') ++i;
  while (i > from && (line[i - 1] == ' ' || line[i - 1] == '\t')) --i;
  // For "80  # loud" read from index 0, the scan stops at 4 and steps back to 2, so the spaces and
  // the comment survive a rewrite.
  return i;
}

std::string lineMessage(const std::string& file, std::size_t line, std::string_view key,
                        std::string_view what) {
  std::string m = file + ":" + std::to_string(line) + ": ";
  if (!key.empty()) m += std::string(key) + ": ";
  return m + std::string(what);
}

constexpr std::int64_t kMaxMusicCacheMb = 1000000;

// Reads the known keys of a parsed table into `read`.
// Without `places`, the folders and the font are not read (a campaign's defaults).
void takeValues(const toml::table& table, const std::string& file, SettingsRead& read,
                bool places = true) {
  using namespace setting_keys;
  Settings& s = read.settings;
  // Messages go out in the file's order.
  std::vector<std::pair<std::size_t, std::string>> messages;
  // Values are read in the order of the calls below, so the line is kept beside each message for
  // the sort at the end.
  auto report = [&](const toml::node& node, std::string_view key, const std::string& what) {
    const std::size_t line = node.source().begin.line;
    messages.emplace_back(line, lineMessage(file, line, key, what));
  };
  // The setting is not touched on this path: "the default" is whatever read.settings held before,
  // which is base in readSettingsText.
  auto wrong = [&](const toml::node& node, std::string_view key, std::string_view expected) {
    report(node, key, "expected " + std::string(expected) + "; using the default");
  };
  // A whole number from low to high; one outside is brought to the nearer end, and said.
  auto clamped = [&](std::string_view key, int& into, int low, int high) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    const auto* number = node->as_integer();
    if (number == nullptr) return wrong(*node, key, "a whole number from " + range);
    const std::int64_t v = number->get();
    // Clamping in 64 bits before the cast keeps a huge number from wrapping into range. A
    // music_volume of 130 becomes 100 with a message; 80.0 is no TOML integer and keeps the
    // earlier value.
    into = static_cast<int>(std::clamp<std::int64_t>(v, low, high));
    if (into != v) {
      report(*node, key,
             std::to_string(v) + " is outside " + range + "; using " + std::to_string(into));
    }
  };
  // A whole number from 0 to most (of what `unit` names); any other keeps the default.
  auto upTo = [&](std::string_view key, int& into, int most, std::string_view unit) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    const auto* number = node->as_integer();
    if (number == nullptr || number->get() < 0 || number->get() > most) {
      return wrong(*node, key,
                   "a whole number of " + std::string(unit) + " from 0 to " + std::to_string(most));
    }
    into = static_cast<int>(number->get());
  };
  auto flag = [&](std::string_view key, bool& into) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    if (const auto* b = node->as_boolean()) {
      into = b->get();
    } else {
      wrong(*node, key, "true or false");
    }
  };
  // One of a few words in quotes, which `parse` reads (nothing for any other).
  auto word = [&](std::string_view key, auto& into, auto parse, std::string_view expected) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    const auto* text = node->as_string();
    const auto value = text ? parse(text->get()) : std::nullopt;
    if (value) {
      into = *value;
    } else {
      wrong(*node, key, expected);
    }
  };
  auto path = [&](std::string_view key, std::optional<fs::path>& into) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    if (!places)
      return report(*node, key, "is the player's to set, not a campaign default; left out");
    const auto* text = node->as_string();
    if (text == nullptr || text->get().empty()) return wrong(*node, key, "a path in quotes");
    into = fs::path(text->get());
  };

  clamped(kMusicVolume, s.musicVolume, 0, Settings::kMaxVolume);
  clamped(kSoundVolume, s.soundVolume, 0, Settings::kMaxVolume);
  flag(kMute, s.mute);
  word(kScale, s.scale, parseScaleMode, "\"integer\", \"fit\" or \"stretch\"");
  flag(kFullscreen, s.fullscreen);
  path(kDataDir, s.dataDir);
  path(kLastCampaign, s.lastCampaign);
  path(kSaveDir, s.saveDir);
  path(kFont, s.font);
  word(kLineBreaking, s.lineBreaking, parseLineBreaking, "\"original\" or \"chinese\"");
  flag(kBattleReadout, s.battleReadout);
  flag(kConfirmQuit, s.confirmQuit);
  flag(kGamepad, s.gamepad);
  clamped(kGamepadCursorSpeed, s.gamepadCursorSpeed, kMinPadCursorSpeed, kMaxPadCursorSpeed);
  upTo(kMusicCacheMb, s.musicCacheMb, kMaxMusicCacheMb, "megabytes");
  // The campaign list.
  if (const toml::node* node = table.get(kAddedCampaigns)) {
    const auto* list = node->as_array();
    if (list == nullptr) {
      wrong(*node, kAddedCampaigns, "a list of paths in quotes");
    } else {
      // Entries are judged one by one, so a bad one costs only itself. Good ones go after those
      // the settings already hold.
      for (const toml::node& entry : *list) {
        const auto* text = entry.as_string();
        if (text != nullptr && !text->get().empty()) {
          s.addedCampaigns.emplace_back(text->get());
        } else {
          report(entry, kAddedCampaigns, "an entry that is not a path in quotes is left out");
        }
      }
    }
  }
  // Reading: skip what was read, auto-advance.
  flag(kCtrlSkipsReadOnly, s.ctrlSkipsReadOnly);
  flag(kAutoAdvance, s.autoAdvance);
  upTo(kAutoMinMs, s.autoMinMs, Settings::kMaxAutoMinMs, "milliseconds");
  upTo(kAutoMsPerChar, s.autoMsPerChar, Settings::kMaxAutoMsPerChar, "milliseconds");
  // A gentler gauge, hit-zone marks and focus.
  if (const toml::node* node = table.get(kGaugeSpeed)) {
    const auto* number = node->as_integer();
    // The range test comes before the cast so that a 64-bit number cannot be cut down to a listed
    // speed by chance.
    if (number && number->get() >= 0 && number->get() <= 100 &&
        isGaugeSpeed(static_cast<int>(number->get()))) {
      s.gaugeSpeed = static_cast<int>(number->get());
    } else {
      wrong(*node, kGaugeSpeed, "100, 75 or 50 (percent)");
    }
  }
  flag(kGaugeMarks, s.gaugeMarks);
  flag(kPauseOnFocusLoss, s.pauseOnFocusLoss);
  flag(kMuteOnFocusLoss, s.muteOnFocusLoss);
  // Battle HUD and defence guard.
  flag(kBattleHud, s.battleHud);
  flag(kDefenceGuard, s.defenceGuard);
  // Self-voicing.
  flag(kSelfVoicing, s.selfVoicing);
  // The sort is stable, so messages from the same line keep the order they were raised in.
  // read.messages may already hold skipped lines, and those stay in front.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& m : messages) read.messages.push_back(std::move(m.second));
}

}  // namespace

std::optional<fs::path> settingsFilePath(const char* xdgConfigHome, const char* home) {
  // The test for '/' also passes over an empty or relative folder, and the home folder is tried
  // then. Nothing here looks whether the file exists.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return fs::path(xdgConfigHome) / "orvane" / "settings.toml";
  }
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config" / "orvane" / "settings.toml";
  return std::nullopt;
}

SettingsRead readSettingsText(std::string_view text, const std::string& fileName,
                              const Settings& base) {
  SettingsRead read;
  read.settings = base;
  std::string working(text);
  // toml++ stops at the first error: that line is skipped and the rest read again.
  for (int bad = 0; bad <= kMaxBadLines; ++bad) {
    try {
      // takeValues runs only once a whole parse has succeeded, so retries do not leave half-read
      // settings or doubled list entries.
      const toml::table table = toml::parse(working, fileName);
      takeValues(table, fileName, read);
      return read;
    } catch (const toml::parse_error& error) {
      const std::size_t line = error.source().begin.line;
      std::vector<std::string> lines = splitLines(working);
      // The ninth failure gives up, after eight lines have been skipped. Lines are counted from 1,
      // so 0 or a number past the end names no line to blank.
      if (bad == kMaxBadLines || line == 0 || line > lines.size()) break;
      std::string& badLine = lines[line - 1];
      // A line already skipped that still fails: the error is not where the reader says.
      if (trim(badLine).empty() || trim(badLine) == "\n") break;
      const auto key = keyOfLine(badLine);
      read.messages.push_back(lineMessage(fileName, line, key ? key->key : "",
                                          std::string(error.description()) + "; line skipped"));
      // The line is emptied but its line feed is kept, so later errors still carry the line
      // numbers the player sees in the file.
      const bool newline = !badLine.empty() && badLine.back() == '\n';
      badLine = newline ? "\n" : "";
      working.clear();
      for (const std::string& l : lines) working += l;
    }
  }
  // Past repair: one message for the whole file rather than one for each line.
  read.messages = {fileName + ": not a settings file; using the defaults and leaving it as it is"};
  read.settings = base;
  // updateSettingsFile does not parse the text it edits, so a caller that wants to leave such a
  // file alone has to heed this flag.
  read.writable = false;
  return read;
}

namespace {

// The file's text, or nullopt with the reason in `read` when it cannot be settings text.
std::optional<std::string> loadSettingsText(const fs::path& file, SettingsRead& read) {
  const std::string name = file.string();
  auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    read.messages.push_back(name + ": " + why + "; using the defaults");
    read.writable = false;
    return std::nullopt;
  };
  std::error_code ec;
  // The overload with ec does not throw; a failed look-up or a dangling link gives a status that
  // is no regular file and is refused below. Testing the type before opening also keeps a named
  // pipe from blocking the read.
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) return refuse("is a folder, not a settings file");
  if (!fs::is_regular_file(status)) return refuse("is not a regular file");
  FileRead contents = readFileCapped(file, kMaxSettingsFileBytes);
  if (!contents.ok()) {
    return refuse(std::string("cannot be read (") + std::strerror(contents.errorNumber) + ")");
  }
  if (!contents.complete) {
    return refuse("larger than " + std::to_string(kMaxSettingsFileBytes / 1024) + " KiB");
  }
  if (contents.bytes.find('\0') != std::string::npos) return refuse("is not a text file");
  return std::move(contents.bytes);
}

}  // namespace

SettingsRead readSettingsFile(const fs::path& file, const Settings& base) {
  std::error_code ec;
  SettingsRead read;
  read.settings = base;
  // symlink_status looks at the link itself, so a link whose target is gone counts as present and
  // is refused with a message, while a missing file quietly gives base.
  if (!fs::exists(fs::symlink_status(file, ec)) && !fs::exists(file, ec)) return read;
  const auto text = loadSettingsText(file, read);
  if (!text) return read;
  return readSettingsText(*text, file.string(), base);
}

SettingsRead readCampaignDefaults(std::string_view campaignToml, const std::string& fileName) {
  SettingsRead read;
  toml::table table;
  try {
    // One parse without repair: a syntax error anywhere in the text drops the campaign's defaults
    // altogether.
    table = toml::parse(campaignToml, fileName);
  } catch (const toml::parse_error& error) {
    read.messages.push_back(
        lineMessage(fileName, error.source().begin.line, "",
                    std::string(error.description()) + "; no campaign defaults"));
    return read;
  }
  const toml::node* node = table.get("defaults");
  if (node == nullptr) return read;
  const toml::table* defaults = node->as_table();
  if (defaults == nullptr) {
    read.messages.push_back(lineMessage(fileName, node->source().begin.line, "defaults",
                                        "expected a table; no campaign defaults"));
    return read;
  }
  takeValues(*defaults, fileName, read, false);
  return read;
}

std::string updatedSettingsText(std::string_view original, const Settings& settings,
                                const std::vector<std::string_view>& keys) {
  std::vector<std::string> lines = splitLines(original);
  std::vector<std::string_view> missing;
  // In TOML a key below a header belongs to that table, so the search stops at the first header
  // and new keys go in above it. Without a header this stays the line count.
  std::size_t firstTable = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isTableHeader(lines[i])) {
      firstTable = i;
      break;
    }
  }
  // The keys must not repeat: one that is missing from the text would be added twice, and TOML
  // refuses a key defined twice.
  for (std::string_view key : keys) {
    const auto value = settingValueText(settings, key);
    // A path that is not set has no text, so its old line, if there is one, stays as it was.
    if (!value) continue;
    bool found = false;
    for (std::size_t i = 0; i < firstTable; ++i) {
      const auto keyLine = keyOfLine(lines[i]);
      if (!keyLine || keyLine->key != key) continue;
      std::string& line = lines[i];
      std::size_t from = keyLine->equals + 1;
      while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
      const std::size_t end = valueEnd(line, from);
      // Only the value changes: "music_volume = 70 # loud" becomes "music_volume = 80 # loud".
      // There is no break, so further lines with the same key get the value too.
      line = line.substr(0, from) + *value + line.substr(end);
      found = true;
    }
    if (!found) missing.push_back(key);
  }

  std::string added;
  for (std::string_view key : missing) {
    added += std::string(key) + " = " + *settingValueText(settings, key) + "\n";
  }
  std::string out;
  if (lines.empty()) out = "# orvane settings: comments and keys the game does not know are kept.\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The new keys go above the first header with a blank line after them; clearing added keeps
    // the block at the end from writing them again.
    if (i == firstTable && !added.empty()) {
      out += added + "\n";
      added.clear();
    }
    out += lines[i];
  }
  if (!added.empty()) {
    // A last line without a line feed would otherwise run together with the first new key.
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += added;
  }
  return out;
}

// error is set on each path that returns false and left alone on success. The file is loaded
// afresh here, so edits made to it since the settings were read are kept.
bool updateSettingsFile(const fs::path& linkOrFile, const Settings& settings,
                        const std::vector<std::string_view>& keys, std::string& error) {
  std::error_code ec;
  // A settings file kept elsewhere behind a link is written where it lives: the rename
  // must not put a plain file in the link's place.
  fs::path file = linkOrFile;
  if (fs::is_symlink(linkOrFile, ec)) {
    const fs::path target = fs::weakly_canonical(linkOrFile, ec);
    if (ec) {
      error = linkOrFile.string() + ": " + ec.message();
      return false;
    }
    file = target;
  }
  std::string original;
  if (fs::exists(fs::symlink_status(file, ec)) || fs::exists(file, ec)) {
    // An existing file that cannot be loaded is not replaced, since its contents would be lost.
    // The reason gathered in read is dropped in favour of the message below.
    SettingsRead read;
    const auto text = loadSettingsText(file, read);
    if (!text) {
      error = file.string() + ": not written, the file there could not be read";
      return false;
    }
    original = *text;
  } else if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
  }

  const std::string text = updatedSettingsText(original, settings, keys);
  if (const auto failure = writeFileWhole(file, text)) {
    error = *failure;
    return false;
  }
  return true;
}

}  // namespace orvane
