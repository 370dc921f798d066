// One small script or map per finding: the lint reports exactly that code, on that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lint/map_lint.h"
#include "lint/script_lint.h"
#include "platform/gbk.h"
#include "script/script.h"

namespace orvane::lint {
namespace {

// The stored form of a plain script holding `utf8` (lines after the marker byte).
Script scriptOf(const std::string& utf8) {
  Script script;
  // The marker byte joins the first line, so a fixture starting with "## s" is stored as "### s"
  // and its line numbers stay the same.
  const std::string image = "#" + utf8ToGbk(utf8);
  script.loadImage(image, "case.sin");
  return script;
}

// Runs one script through the lint as a file of its own. Apart from the role the context keeps its
// defaults, and with those the sound, picture and map names in the fixtures are not reported as
// missing.
std::vector<Diagnostic> lintScriptText(const std::string& utf8, ScriptRole role = ScriptRole::Story) {
  Script script = scriptOf(utf8);
  FileReport report("case.sin");
  // The allow lines go into the report before the lint adds findings, and finish comes last to
  // hand over what remains.
  report.readAllowances(script.lines(), 1);
  ScriptContext context;
  context.role = role;
  lintScript(script, context, report);
  return report.finish();
}

// The map counterpart of lintScriptText. The span only borrows the bytes of gbk, so that string
// has to stay alive until lintMap returns. With nullptr as the second argument the fixtures can
// name f.bmp and b.mid without a finding for them.
std::vector<Diagnostic> lintMapText(const std::string& utf8) {
  const std::string gbk = utf8ToGbk(utf8);
  FileReport report("MAP1.DAT");
  lintMap(std::span(reinterpret_cast<const unsigned char*>(gbk.data()), gbk.size()), nullptr, report);
  return report.finish();
}

// Gives one line per finding for the failure messages, so a failed case shows what the lint said
// instead.
std::string listed(const std::vector<Diagnostic>& found) {
  std::string out;
  for (const Diagnostic& d : found) out += "  " + std::to_string(d.line) + " " + d.code + " " + d.message + "\n";
  return out;
}

// Shared by the script and the map cases; line counts from 1, and 0 stands for the whole file.
struct Case {
  const char* name;
  const char* text;  // UTF-8; the editor's line 1 is the game's line 0
  const char* code;
  int line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fixture is clean but for its fault: the expected code is found, and every finding is on
// the fault's line (a hidden comma also loses the choice's label, for instance).
void expectOnly(const std::vector<Diagnostic>& found, const Case& c) {
  // This check has to stand beside the loop below, which would pass on an empty list.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Diagnostic& d) { return d.code == c.code; }))
      << c.name << "\n" << listed(found);
  for (const Diagnostic& d : found) EXPECT_EQ(d.line, c.line) << c.name << "\n" << listed(found);
}

// Several cases come in pairs that fix a boundary. A repeated label is E004 when something jumps
// to it, but only W005 when it is a mere comment. Eleven choices give W028 for passing the ten
// menu items, and fifteen give E019 for passing fourteen. Both repeated-label cases expect the
// first of the two lines, 2, and not the second.
class ScriptCase : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptCase, ReportsItsOneFindingOnItsLine) { expectOnly(lintScriptText(GetParam().text), GetParam()); }

// 察 (B2 EC) hides the byte after it from the game's separator scan; 看 (BF B4) does not.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptCase,
    ::testing::Values(
        Case{"JumpToMissingLabel", "## s\n文字\n#JMP nowhere\n#END", "E001", 3},
        Case{"JumpToLabelOnTheFirstLine", "#LABEL top\n文字\n#JMP top\n#END", "E001", 3},
        Case{"ConditionToMissingLabel", "## s\n#LABEL a\n文字\n#IF $15==1,a,b\n#END", "E002", 4},
        Case{"ChoiceToMissingLabel", "## s\n#SEL 去哪?,2\n#S A,left\n#S B,right\n#LABEL left\n文字\n#END",
             "E003", 4},
        Case{"UsedLabelDefinedTwice", "## s\n#LABEL a\n文字\n#LABEL a\n文字\n#JMP a", "E004", 2},
        Case{"CommentTwice", "## s\n## note\n文字\n## note\n文字\n#END", "W005", 2},
        Case{"HiddenComma", "## s\n#SEL 好?,1\n#S 侦察,x\n#LABEL x\n文字\n#END", "E010", 3},
        Case{"HiddenAtSign", "## s\n@FOE=敌人\n侦察@FOE@来了\n#END", "E010", 3},
        Case{"HiddenSpeakerSpace", "## s\n'侦察 你好\n#END", "E010", 2},
        Case{"TextLineLostAsMacro", "## s\n@FOE=敌人\n@FOE@出现了。\n#END", "E012", 3},
        Case{"MacroNotOnEveryWay",
             "## s\n#IF $15==1,def,skip\n#LABEL def\n@FOE=敌人\n#LABEL skip\n就在这时，@FOE@出现了。\n#END", "W014", 6},
        Case{"MacroIntoItself", "## s\n@A=x@A@\n#END", "E015", 2},
        Case{"AssignmentTargetOutOfRange", "## s\n#$39=1\n文字\n#END", "E016", 2},
        Case{"OperandOutOfRange", "## s\n#$15=$0+1\n文字\n#END", "E016", 2},
        Case{"TextVariableOutOfRange", "## s\n分数@40@\n#END", "E016", 2},
        Case{"DivisionByZero", "## s\n#$15=$15/0\n文字\n#END", "E017", 2},
        Case{"SelectionWithoutChoices", "## s\n#SEL 什么?,0\n文字\n#END", "E018", 2},
        Case{"SelectionOverFourteen",
             "## s\n#SEL 选?,15\n#S 1,x\n#S 2,x\n#S 3,x\n#S 4,x\n#S 5,x\n#S 6,x\n#S 7,x\n#S 8,x\n#S 9,x\n#S 10,x\n"
             "#S 11,x\n#S 12,x\n#S 13,x\n#S 14,x\n#S 15,x\n#LABEL x\n文字\n#END",
             "E019", 2},
        Case{"SelectionOverTheTenMenuItems",
             "## s\n#SEL 选?,11\n#S 1,x\n#S 2,x\n#S 3,x\n#S 4,x\n#S 5,x\n#S 6,x\n#S 7,x\n#S 8,x\n#S 9,x\n#S 10,x\n"
             "#S 11,x\n#LABEL x\n文字\n#END",
             "W028", 2},
        Case{"ChoiceLineWithoutHashS", "## s\n#SEL 选?,2\n#S 一,x\n二,x\n#LABEL x\n文字\n#END", "E020", 4},
        Case{"LayerOverFifty",
             "## s\n#LAY a.bmp,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,"
             "33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50\n文字\n#END",
             "E021", 2},
        Case{"EndlessJumpLoop", "## s\n文字\n#LABEL spin\n#JMP spin\n#END", "E022", 4},
        Case{"LoopOverMusicOnly", "## s\n#LABEL spin\n#MUSIC a.mid\n#JMP spin\n#END", "E022", 3},
        Case{"LoopThatNoAssignmentCanEnd", "## s\n#LABEL spin\n#IF $15==0,spin,out\n#LABEL out\n文字\n#END", "W023", 3},
        Case{"ConditionWithSingleEquals", "## s\n#LABEL a\n文字\n#IF $15=1,a,a\n#END", "W024", 4},
        Case{"UnknownCommand", "## s\n#PICTRUE a.bmp\n文字\n#END", "W025", 2},
        Case{"ConditionWithoutSpace", "## s\n#LABEL a\n文字\n#IF$15==1,a,a\n#END", "W026", 4},
        Case{"MacroNeverDefined", "## s\n来的是@NOBODY@。\n#END", "W027", 2}));

TEST(ScriptLint, MacroDefinedBeforeASavePointIsMissingAfterLoadingIt) {
  const std::string story = "## s\n@FOE=敌人\n就在这时，@FOE@出现了。\n#REPAIR\n又是@FOE@。\n#END";
  const auto found = lintScriptText(story);
  // An ASSERT, because found[0] below would be out of bounds on an empty list.
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].code, "W013");
  EXPECT_EQ(found[0].line, 5);
  EXPECT_NE(found[0].message.find("line 4"), std::string::npos) << found[0].message;

  // Defined again after the save point: clean. Interludes have no save points of their own.
  EXPECT_TRUE(lintScriptText("## s\n@FOE=敌人\n文字@FOE@\n#REPAIR\n@FOE=敌人\n文字@FOE@\n#END").empty());
  // (There the #REPAIR itself does nothing: W029, and no W013.)
  const auto interlude = lintScriptText(story, ScriptRole::Interlude);
  ASSERT_EQ(interlude.size(), 1u) << listed(interlude);
  EXPECT_EQ(interlude[0].code, "W029");
}

TEST(ScriptLint, CleanScriptsUsingEveryCommandGiveNothing) {
  // SHIP is defined a second time after the #REPAIR, since its use after the battle would
  // otherwise be W013. "## go" is the target of #JMP go, because a ## line counts as a label too.
  // The macro in the last part follows other text: a line that starts with @ would be read as a
  // definition.
  const std::string story =
      "## 开头\n#ROLL op.sin\n@SHIP=旗舰\n#MUSIC a.mid\n#PICTURE a.bmp\n#LAY b.bmp,1,2,0,0\n"
      "'Koval 出发。@SHIP@，分数@23@。\n#SOUND b.wav\n#SEL 怎么做?,2\n#S 迎战,attack\n#S 看看,scout\n"
      "#LABEL attack\n#$15=1\n#JMP go\n#LABEL scout\n#$15=$15+2\n#$16=$15/2\n## go\n#REPAIR\n@SHIP=旗舰\n"
      "#FIGHT 1\n#IF $14==0,won,lost\n#LABEL won\n终于，@SHIP@胜利了。\n#END\n#LABEL lost\n失败了。\n#END";
  EXPECT_TRUE(lintScriptText(story).empty()) << listed(lintScriptText(story));
  // A counting loop changes what its condition reads: no finding.
  EXPECT_TRUE(lintScriptText("## s\n#LABEL more\n#$15=$15+1\n#IF $15<10,more,done\n#LABEL done\n文字\n#END").empty());
}

// One command with the scene it stands in. The same command can appear several times in the table,
// once for each role.
struct SceneCase {
  const char* text;
  ScriptRole role;
  const char* code;  // nullptr: the line works there
};

// Shows the role as a number next to the command, since the command alone does not tell two cases
// apart.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.text << " in role " << static_cast<int>(c.role); }

class LineInItsScene : public ::testing::TestWithParam<SceneCase> {};

// One command on line 2 of "## s / <command> / 文字 / #END": each scene passes over the commands
// of the others.
TEST_P(LineInItsScene, IsReportedOnlyWhereItDoesNothing) {
  const SceneCase& c = GetParam();
  const auto found = lintScriptText(std::string("## s\n") + c.text + "\n文字\n#END", c.role);
  if (!c.code) {
    EXPECT_TRUE(found.empty()) << listed(found);
    // Leaves before the checks below, which need a finding and a code that is not null.
    return;
  }
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].code, c.code);
  EXPECT_EQ(found[0].line, 2);
}

// In these cases #SAVE works only in an interlude, #WAIT only in a roll and #FIGHT only in the
// story. Exactly one finding is allowed, so a command that is passed over must not also be checked
// for its arguments.
INSTANTIATE_TEST_SUITE_P(
    Scenes, LineInItsScene,
    ::testing::Values(SceneCase{"#SAVE 1", ScriptRole::Story, "W029"}, SceneCase{"#WAIT 2", ScriptRole::Story, "W029"},
                      SceneCase{"#SPEED 3", ScriptRole::Story, "W029"},
                      // Not "map 1 does not exist": the interlude never reads it.
                      SceneCase{"#FIGHT 1", ScriptRole::Interlude, "W029"},
                      SceneCase{"#REPAIR", ScriptRole::Interlude, "W029"},
                      SceneCase{"#ROLL op.sin", ScriptRole::Interlude, "W029"},
                      SceneCase{"#WAIT 2", ScriptRole::Interlude, "W029"},
                      SceneCase{"#SAVE 1", ScriptRole::Roll, "W029"}, SceneCase{"#FIGHT 1", ScriptRole::Roll, "W029"},
                      SceneCase{"#SAVE 1", ScriptRole::Interlude, nullptr}, SceneCase{"#FIGHT 1", ScriptRole::Story, nullptr},
                      SceneCase{"#REPAIR", ScriptRole::Story, nullptr}, SceneCase{"#WAIT 2", ScriptRole::Roll, nullptr},
                      SceneCase{"#SPEED 1", ScriptRole::Roll, nullptr}));

TEST(ScriptLint, BytesThatAreNotGbkAreReportedOnTheirLine) {
  Script script;
  script.loadImage("### s\n\xB0\x20text\n#END", "raw.sin");
  FileReport report("raw.sin");
  lintScript(script, {}, report);
  const auto found = report.finish();
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].code, "E060");
  EXPECT_EQ(found[0].line, 2);
}

TEST(ScriptLint, WhatWaitsForThePlayerDependsOnTheScene) {
  // The story leaves for the battle; the interludes pass #FIGHT over; a roll goes on past texts.
  const std::string fightLoop = "## s\n#LABEL l\n#FIGHT 1\n#JMP l\n#END";
  // No E022 here: the battle takes the story out of the loop on each round.
  EXPECT_TRUE(lintScriptText(fightLoop).empty());
  const auto interlude = lintScriptText(fightLoop, ScriptRole::Interlude);
  // The loop, and the #FIGHT itself, which does nothing there.
  std::set<std::string> codes;
  for (const Diagnostic& d : interlude) codes.insert(d.code);
  EXPECT_EQ(codes, (std::set<std::string>{"E022", "W029"})) << listed(interlude);
  // The set above hides duplicates, so the count is checked as well: one finding for each code.
  EXPECT_EQ(interlude.size(), 2u) << listed(interlude);
  const std::string textLoop = "## s\n#LABEL l\n很久以前。\n#JMP l\n#END";
  // In an interlude a text waits for the player, which is enough to keep the loop from being
  // endless.
  EXPECT_TRUE(lintScriptText(textLoop, ScriptRole::Interlude).empty());
  const auto roll = lintScriptText(textLoop, ScriptRole::Roll);
  ASSERT_EQ(roll.size(), 1u) << listed(roll);
  EXPECT_EQ(roll[0].code, "E022");
  // The same loop with a #WAIT in it is clean in a roll, because each round now takes time.
  EXPECT_TRUE(lintScriptText("## s\n#LABEL l\n很久以前。\n#WAIT 3\n#JMP l\n#END", ScriptRole::Roll).empty());
}

TEST(ScriptLint, AllowLineSilencesItsCodeOnTheNextLineOnly) {
  const auto found = lintScriptText("## s\n## lint: allow W025\n#PICTRUE a.bmp\n#PICTRUE b.bmp\n文字\n#END");
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].line, 4);
  // Two allow lines are not a label defined twice.
  EXPECT_TRUE(lintScriptText("## s\n## lint: allow W025\n#X\n## lint: allow W025\n#Y\n文字\n#END").empty());
}

TEST(ScriptLint, AnEndlessLoopOfAMillionLinesFinishes) {
  std::string big = "## s\n#LABEL top\n";
  // Nothing in the loop waits for the player, so the lint has to follow all 200,000 assignments
  // before it can call the jump endless. The result must still be one finding and not one for each
  // line.
  for (int i = 0; i < 200000; ++i) big += "#$15=$15+0\n";
  big += "#JMP top\n";
  const auto found = lintScriptText(big);
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].code, "E022");
}

class MapCase : public ::testing::TestWithParam<Case> {};

TEST_P(MapCase, ReportsItsOneFindingOnItsLine) { expectOnly(lintMapText(GetParam().text), GetParam()); }

#define MAP_HEAD "BMP=f.bmp\nBGM=b.mid\nWIN=1\nWINNUM=0\nLOSE=1\nLOSENUM=0\nWINPOINT=100\nME=1,1\n"
// An enemy line of fifteen fields, the last two being the cell. The # operator pastes the
// arguments in as text, so ENEMY(20, 3) ends in ",50,20,3"; pass plain numbers, not expressions.
#define ENEMY(x, y) "ENM=0,敌舰,100,10,3,5,4,2,20,30,40,5,50," #x "," #y "\n"

INSTANTIATE_TEST_SUITE_P(
    Maps, MapCase,
    ::testing::Values(Case{"LastLineWithoutLineEnd", MAP_HEAD ENEMY(5, 5) "F1=2,2", "W040", 10},
                      Case{"LineWithoutEquals", MAP_HEAD "just words\n" ENEMY(5, 5), "W042", 9},
                      Case{"LowerCaseKey", MAP_HEAD "win=2\n" ENEMY(5, 5), "W043", 9},
                      Case{"ShortEnemyLine", MAP_HEAD ENEMY(5, 5) "ENM=0,少,1,1,1,1,1,1,1,1,1,1,1,1\n", "E044", 10},
                      Case{"EscortWithoutComma", MAP_HEAD "F2=3\n" ENEMY(5, 5), "E045", 9},
                      Case{"EnemyOffTheGrid", MAP_HEAD ENEMY(5, 5) ENEMY(20, 3), "E046", 10},
                      Case{"FlagshipOffTheGrid", "ME=1,30\nWINNUM=0\n" ENEMY(5, 5), "E046", 1},
                      Case{"EnemyPictureOutOfRange", MAP_HEAD "ENM=0,敌舰,100,10,3,5,23,2,20,30,40,5,50,5,5\n", "E048",
                           9},
                      Case{"WinNumberNamesNoEnemy", "WIN=1\nWINNUM=1\nME=1,1\n" ENEMY(5, 5), "E049", 2},
                      Case{"LoseNumberNamesNoShip", "LOSE=1\nLOSENUM=2\nME=1,1\nF1=2,2\n" ENEMY(5, 5), "E050", 2},
                      Case{"LongEnemyName",
                           MAP_HEAD "ENM=0,一二三四五六七八九十一二三四五六七八九十,1,1,1,1,1,1,1,1,1,1,1,5,5\n", "E051", 9},
                      Case{"TwoUnitsOnOneCell", MAP_HEAD ENEMY(1, 1), "W052", 9},
                      Case{"NoEnemies", "ME=1,1\n", "W053", 0},
                      Case{"FlagshipUnderTheStatusPanel", "ME=14,2\nWIN=1\nWINNUM=0\n" ENEMY(5, 5), "W054", 1},
                      Case{"EscortBelowTheFirstView", MAP_HEAD "F2=3,15\n" ENEMY(5, 5), "W054", 9}));

TEST(MapLint, ShipsOnTheFirstViewsLastColumnAndRowAreSeen) {
  // Column 13 ends at x 560 (the panel starts at 570), row 14 at y 600; enemies may wait anywhere.
  const auto found = lintMapText("ME=13,14\nF1=0,0\nWIN=1\nWINNUM=0\n" ENEMY(19, 29));
  EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(MapLint, LongLineIsReportedOnItsLineAndTwentySevenEnemiesLoseOne) {
  const auto longLine = lintMapText(MAP_HEAD ENEMY(5, 5) "BGM=" + std::string(1100, 'a') + "\n");
  ASSERT_FALSE(longLine.empty());
  // Looks for E041 among the findings without limiting the list, so other findings about the same
  // fixture do not fail the test.
  EXPECT_TRUE(std::any_of(longLine.begin(), longLine.end(), [](const Diagnostic& d) { return d.code == "E041" && d.line == 10; }))
      << listed(longLine);

  // WINNUM=25 names the 26th enemy, the last one that is kept, so it brings no finding of its own.
  std::string crowded = "ME=0,0\nWIN=1\nWINNUM=25\n";
  // Enemies fill row 5 from column 0 to 19 and go on in row 6, so no two share a cell and none
  // meets the flagship at 0,0.
  for (int i = 0; i < 27; ++i) crowded += "ENM=0,敌,1,1,1,1,4,1,1,1,1,1,1," + std::to_string(i % 20) + "," + std::to_string(5 + i / 20) + "\n";
  const auto found = lintMapText(crowded);
  ASSERT_EQ(found.size(), 1u) << listed(found);
  EXPECT_EQ(found[0].code, "E047");
  EXPECT_EQ(found[0].line, 30);
}

}  // namespace
}  // namespace orvane::lint
