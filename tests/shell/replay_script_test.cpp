/*
 * Checks how replay text becomes a list of commands, or an error that names the file and line.
 * Most tests hand text straight to parseReplay() and look at the kind, the key, the amount or the
 * file of each command; the last goes through loadReplay(), which takes a path. A test asserts
 * that there is no error before it reads the commands.
 */
#include <gtest/gtest.h>

#include "shell/replay_script.h"

namespace orvane {
namespace {

using Kind = ReplayCommand::Kind;

TEST(ReplayScript, ParsesEveryCommandWithCommentsAndBlankLines) {
  const auto result = parseReplay(
      "# a comment line\n"
      "move 10 20\n"
      "  click 300 -5   # trailing comment\r\n"
      "\n"
      "rclick 1 2\n"
      "key return\nkey escape\nkey left\nkey right\nkey up\nkey down\n"
      "keydown ctrl\nkeyup ctrl\n"
      "wheel -3\n"
      "wait 1000\n"
      "shot out dir/frame 1.png\n"
      "state s.json\n"
      "close",
      "r.txt");
  ASSERT_FALSE(result.error) << *result.error;
  const auto& c = result.commands;
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[0].kind, Kind::Move);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::Click);
  EXPECT_EQ(c[1].x, 300);
  // Negative coordinates are accepted, and neither the trailing comment nor the carriage return
  // ends up in the number.
  EXPECT_EQ(c[1].y, -5);
  EXPECT_EQ(c[1].line, 3);
  EXPECT_EQ(c[2].kind, Kind::RightClick);
  EXPECT_EQ(c[2].line, 5);
  const Key keys[] = {Key::Return, Key::Escape, Key::Left, Key::Right, Key::Up, Key::Down};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c[3 + i].kind, Kind::Key);
    EXPECT_EQ(c[3 + i].key, keys[i]);
  }
  EXPECT_EQ(c[9].kind, Kind::KeyDown);
  EXPECT_EQ(c[10].kind, Kind::KeyUp);
  EXPECT_EQ(c[11].amount, -3);
  EXPECT_EQ(c[12].kind, Kind::Wait);
  EXPECT_EQ(c[12].amount, 1000);
  EXPECT_EQ(c[13].kind, Kind::Shot);
  // The file name is the rest of the line, so spaces inside it are kept.
  EXPECT_EQ(c[13].file, "out dir/frame 1.png");
  EXPECT_EQ(c[14].kind, Kind::State);
  EXPECT_EQ(c[15].kind, Kind::Close);
  EXPECT_EQ(c[15].line, 18);
}

TEST(ReplayScript, ComfortKeysAndTheScreenPicture) {
  const auto result =
      parseReplay("key pageup\nkey pagedown\nkey f1\nscreen seen now.png\nkey v\n", "r.txt");
  ASSERT_FALSE(result.error) << *result.error;
  const auto& c = result.commands;
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].key, Key::PageUp);
  EXPECT_EQ(c[1].key, Key::PageDown);
  EXPECT_EQ(c[2].key, Key::F1);
  EXPECT_EQ(c[3].kind, Kind::Screen);
  EXPECT_EQ(c[3].file, "seen now.png");
  EXPECT_EQ(c[4].key, Key::V);
  // screen needs a file name, and the key names are a fixed set in which f1 is known and f2 is
  // not.
  EXPECT_TRUE(parseReplay("screen\n", "r.txt").error);
  EXPECT_TRUE(parseReplay("key f2\n", "r.txt").error);
}

TEST(ReplayScript, ReadingKeys) {
  const auto result = parseReplay("key tab\nkey a\n", "r.txt");
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_EQ(result.commands.size(), 2u);
  EXPECT_EQ(result.commands[0].key, Key::Tab);
  EXPECT_EQ(result.commands[1].key, Key::A);
  EXPECT_TRUE(parseReplay("key b\n", "r.txt").error);
}

TEST(ReplayScript, TheWindowsFocus) {
  const auto result = parseReplay("focus lost\nfocus  gained # back\n", "r.txt");
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_EQ(result.commands.size(), 2u);
  EXPECT_EQ(result.commands[0].kind, Kind::Focus);
  // The focus word is stored in amount, 0 for lost and 1 for gained. The second line also shows
  // that a double space and a trailing comment do no harm.
  EXPECT_EQ(result.commands[0].amount, 0);
  EXPECT_EQ(result.commands[1].kind, Kind::Focus);
  EXPECT_EQ(result.commands[1].amount, 1);
}

TEST(ReplayScript, FirstBadLineIsNamedWithFileAndLine) {
  // Covers unknown words, missing or extra arguments, numbers that aren't whole, and values out of
  // range: 9999999999 doesn't fit in 32 bits, and a wait may be neither negative nor as long as
  // 600001.
  const char* bad[] = {
      "jump 1 2",
      "move 1",
      "move 1 2 3",
      "click x 2",
      "move 1.5 2",
      "key enter",
      "key",
      "keydown shift",
      "keyup",
      "wheel",
      "wheel 1 2",
      "wheel up",
      "wheel 9999999999",
      "wait -1",
      "wait 600001",
      "wait 99999999999",
      "wait ten",
      "shot",
      "state   ",
      "close now",
      "MOVE 1 2",
      "focus",
      "focus away",
      "focus lost now",
  };
  for (const char* line : bad) {
    // The bad line is always the third, after a command and a comment, so the expected 3 also
    // proves that comment lines are counted.
    const auto result =
        parseReplay(std::string("move 1 2\n# fine\n") + line + "\nclose\n", "dir/r.txt");
    ASSERT_TRUE(result.error) << line;
    EXPECT_EQ(result.error->rfind("dir/r.txt:3: ", 0), 0u) << *result.error;
  }
}

TEST(ReplayScript, MissingFileIsAnError) {
  // An unreadable path is reported through the same error field as a bad line, with the path in
  // the message.
  const auto result = loadReplay("/nonexistent/replay.txt");
  ASSERT_TRUE(result.error);
  EXPECT_NE(result.error->find("/nonexistent/replay.txt"), std::string::npos);
}

}  // namespace
}  // namespace orvane
