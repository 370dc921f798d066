/*
 * Holds the table of finding codes and the two ways to read it: the whole list, or one entry by
 * its code. FileReport looks codes up here to give each finding its severity, so the checks pass
 * only the code and never a severity of their own. The table is constant and its size follows from
 * its entries, so a new code needs just one more line.
 */
#include "lint/lint_codes.h"

#include <array>

namespace orvane::lint {

namespace {

// Short names keep the table readable. The severity is taken from this field and not from the
// first letter of the code; the two agree in every entry and have to be changed together.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Errors: the game shows or plays something other than what was written, or nothing.
// Warnings: it works here, or it may be meant, but it is a known trap.
constexpr std::array kCodes = {
    // script labels and jumps
    CodeInfo{"E001", E, "#JMP to a label that does not exist (or that stands on the first line)"},
    CodeInfo{"E002", E, "#IF names a label that does not exist"},
    CodeInfo{"E003", E, "a #SEL choice names a label that does not exist"},
    CodeInfo{"E004", E, "a label that jumps use is defined twice; they go to the later one"},
    CodeInfo{"W005", W, "a label (or ## comment) is defined twice"},
    // how the game cuts lines
    CodeInfo{"E010", E, "a separator the game does not see: the character before it hides it"},
    CodeInfo{"E011", E, "a two-byte character whose second byte the game reads as a separator"},
    CodeInfo{"E012", E, "a line starting with @ reads as text but is a macro definition: never shown"},
    CodeInfo{"W013", W, "a macro used where, after loading a save, it is not defined: shown raw"},
    CodeInfo{"W014", W, "a macro used where it is not defined on every way from the start"},
    CodeInfo{"E015", E, "a macro that expands into itself"},
    CodeInfo{"E016", E, "a variable outside 1..38"},
    CodeInfo{"E017", E, "a division by a constant zero"},
    CodeInfo{"E018", E, "#SEL without any choice"},
    CodeInfo{"E019", E, "#SEL with more than 14 choices"},
    CodeInfo{"E020", E, "a #SEL choice line that does not start with #S (shown as \"Detected Error\")"},
    CodeInfo{"E021", E, "#LAY with more than 50 fields"},
    CodeInfo{"E022", E, "a loop of lines that never waits for the player: the game stops the script"},
    CodeInfo{"W023", W, "a loop that never waits for the player and ends only if a condition changes"},
    CodeInfo{"W024", W, "#IF without a comparison (== != < > <= >=): always takes the false label"},
    CodeInfo{"W025", W, "an unknown # command: the game passes it over"},
    CodeInfo{"W026", W, "#IF whose comparison starts right after IF: its first byte is lost"},
    CodeInfo{"W027", W, "a macro name that is never defined: the reference is shown raw"},
    CodeInfo{"W028", W, "#SEL with 11 to 14 choices: the menu shows the first ten"},
    CodeInfo{"W029", W, "a line that does nothing in this script (#SAVE in the story, #FIGHT in an interlude, #SPEED)"},
    // files the data names
    CodeInfo{"E030", E, "a picture, music, sound, roll or map that does not exist"},
    CodeInfo{"W031", W, "a file that exists only with another case of letters"},
    CodeInfo{"E032", E, "a file name that leaves the data folder (..)"},
    CodeInfo{"W033", W, "the story enters the interludes but rep.sin or kaiwa.sin is missing: it is skipped"},
    // maps
    CodeInfo{"W040", W, "the last map line has no line end: the game skips it"},
    CodeInfo{"E041", E, "a map line longer than 1023 bytes: the game reads it in pieces"},
    CodeInfo{"W042", W, "a map line without = : the game skips it"},
    CodeInfo{"W043", W, "an unknown map key (keys are upper case, no spaces): the game skips it"},
    CodeInfo{"E044", E, "an ENM line without 15 fields: the game skips it"},
    CodeInfo{"E045", E, "an ME/F1/F2/F3 value without a comma: the ship keeps its old cell"},
    CodeInfo{"E046", E, "a unit off the 20 x 30 grid"},
    CodeInfo{"E047", E, "more than 26 enemies: the rest are left out"},
    CodeInfo{"E048", E, "an enemy picture outside 0..22"},
    CodeInfo{"E049", E, "WIN=1 with a WINNUM that names no enemy of the map"},
    CodeInfo{"E050", E, "LOSE=1 with a LOSENUM that names no ship of the map"},
    CodeInfo{"E051", E, "a name of 40 bytes or more: the game does not keep it"},
    CodeInfo{"W052", W, "two units on one cell"},
    CodeInfo{"W053", W, "a map without enemies: the battle is won at once"},
    CodeInfo{"W054", W, "a ship of the player outside the first view (under the status panel or below)"},
    // the files themselves
    CodeInfo{"E060", E, "bytes that are not GBK text"},
    CodeInfo{"E061", E, "a file that cannot be read (missing, a folder, unreadable or too large)"},
};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and lists the
// entries in the order written above.
std::span<const CodeInfo> allCodes() { return kCodes; }

// Whole codes are compared, capitals included, so "e001" finds nothing. The pointer leads into the
// table: it stays valid and must not be freed.
const CodeInfo* findCode(std::string_view code) {
  // A plain scan, run once for each finding that is not silenced and once for each summary. If a
  // code stood in the table twice, the first entry would win.
  for (const CodeInfo& info : kCodes) {
    if (info.code == code) return &info;
  }
  // FileReport treats a null entry as Severity::Error, so a code left out of the table is still
  // reported, but as an error even when it starts with W.
  return nullptr;
}

}  // namespace orvane::lint
