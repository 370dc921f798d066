/*
 * Checks the menu texts, battle quotes and picture names the game shows. The texts are stored as
 * GBK, so they are compared with raw bytes and, through the two converters, with UTF-8 words. A
 * menu is an array closed by an empty string, which menuItems leaves out, while a quote is found
 * by a computed index.
 */
#include "data/text_tables.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace orvane {
namespace {

TEST(TextTables, AreGbkBytes) {
  EXPECT_EQ(titleMenuItems[0], "\xB4\xD3\xCD\xB7\xBF\xAA\xCA\xBC");
  EXPECT_EQ(confirmMenuItems[0], "\xC8\xB7\xB6\xA8");
  EXPECT_EQ(commandMenuItems[1], "\xC8\xA1\xCF\xFB");
  // The quotes' full-width marks are part of them: “ is A1 B0, ” is A1 B1.
  EXPECT_EQ(battleQuotes[0].substr(0, 2), "\xA1\xB0");
  EXPECT_EQ(battleQuotes[0].substr(battleQuotes[0].size() - 2), "\xA1\xB1");
}

TEST(TextTables, ReadAsTheGamesWords) {
  struct Case {
    std::string_view gbk;
    const char* utf8;
  };
  const Case cases[] = {
      {titleMenuItems[1], "继续游戏"},
      {titleMenuItems[2], "退出游戏"},
      {slotMenuItems[0], "1号"},
      {slotMenuItems[3], "返回"},
      {commandMenuItems[2], "结束"},
      {weaponMenuItems[0], "三联装凝收敛光炮"},
      {weaponMenuItems[1], "对空脉冲激光密集阵"},
      {weaponMenuItems[5], "Orvane炮充能"},
      {weaponMenuItems[6], "取消"},
      {cannonMenuItems[0], "Orvane炮发射"},
      {endTurnMenuItems[0], "回合结束"},
      {battleQuotes[5], "“干得漂亮，Koval！”"},
      {battleQuotes[7], "“抱歉，大家……”"},
      {battleQuotes[16], "“Mirel光线——！”"},
      {battleQuotes[22], "“好痛！笨蛋笨蛋笨蛋笨蛋！”"},
      {battleQuotes[31], "“呀啊、已经不行了~~~”"},
  };
  // Converting both ways also catches an entry that reads correctly but is stored in other bytes
  // than the converter would write.
  for (const Case& c : cases) {
    EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(c.gbk, utf8ToGbk(c.utf8));
  }
}

TEST(TextTables, MenusEndAtTheirEmptyString) {
  EXPECT_EQ(menuItems(titleMenuItems).size(), 3u);
  EXPECT_EQ(menuItems(slotMenuItems).size(), 4u);
  EXPECT_EQ(menuItems(commandMenuItems).size(), 3u);
  EXPECT_EQ(menuItems(weaponMenuItems).size(), 7u);
  EXPECT_EQ(menuItems(confirmMenuItems).size(), 2u);
  EXPECT_EQ(menuItems(cannonMenuItems).size(), 3u);
  EXPECT_EQ(menuItems(endTurnMenuItems).size(), 2u);
  // The first empty string ends the menu even with more entries behind it, so "b" is dropped.
  const std::string_view early[] = {"a", "", "b", ""};
  EXPECT_EQ(menuItems(early), (std::vector<std::string>{"a"}));
}

TEST(TextTables, QuotesAndPicturesAreIndexedAsTheBattleNeedsThem) {
  EXPECT_EQ(battleQuotes.size(), 32u);
  // The three results fit 8 * first + 4 * second + third: here 16 + 4 + 2 = 22. The highest, 24 +
  // 4 + 3 = 31, is the last of the 32 quotes.
  EXPECT_EQ(battleQuoteIndex(2, 1, 2), 22);  // escort E attacked, takes the hit
  EXPECT_EQ(battleQuoteIndex(0, 0, 3), 3);   // flagship destroys its target
  EXPECT_EQ(battleQuoteIndex(3, 1, 3), 31);
  for (std::string_view quote : battleQuotes) EXPECT_FALSE(quote.empty());

  // ASSERT stops the test here on a shorter table, because the lines below index up to 22.
  ASSERT_EQ(unitPictureFiles.size(), 23u);
  EXPECT_EQ(unitPictureFiles[0], "orvane.bmp");
  EXPECT_EQ(unitPictureFiles[3], "c_shark_y.bmp");
  EXPECT_EQ(unitPictureFiles[16], "kutikukan_r.bmp");
  EXPECT_EQ(unitPictureFiles[22], "boss_ship_z.bmp");
}

}  // namespace
}  // namespace orvane
