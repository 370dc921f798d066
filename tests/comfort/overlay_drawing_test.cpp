#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comfort/backlog_view.h"
#include "comfort/battle_hud.h"
#include "comfort/battle_readout.h"
#include "comfort/confirm_quit.h"
#include "comfort/help_overlay.h"
#include "comfort/overlay_canvas.h"
#include "comfort/pad_cursor_sprite.h"
#include "comfort/settings_rows.h"
#include "data/records.h"
#include "gamepad/pad_names.h"
#include "graphics/surface_pixels.h"
#include "graphics/text_painter.h"

namespace orvane {
namespace {

using testing::colourAt;

constexpr std::uint32_t kFrameColour = 0x808080;

// A frame of one grey, as the game would present it.
class OverlayDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextPainter().fontAvailable()) GTEST_SKIP() << "no font for the game's text";
    frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_FillRect(frame, nullptr, kFrameColour);
    ASSERT_NE(canvas.copyOf(*frame), nullptr);
  }
  void TearDown() override {
    if (frame != nullptr) SDL_FreeSurface(frame);
  }
  // Pixels of the copy inside r that are not `colour`, and outside r that are not the frame's.
  struct Changes {
    int inside = 0, outside = 0;
  };
  Changes changes(Rect r) {
    Changes c;
    const SDL_Surface* s = canvas.surface();
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        const bool changed = colourAt(s, x, y) != kFrameColour;
        if (changed) (in ? c.inside : c.outside) += 1;
      }
    }
    return c;
  }
  // The frame itself stays as the game drew it.
  void expectFrameUntouched() {
    for (int y = 0; y < 600; y += 7) {
      for (int x = 0; x < 800; x += 7) ASSERT_EQ(colourAt(frame, x, y), kFrameColour);
    }
  }
  SDL_Surface* frame = nullptr;
  OverlayCanvas canvas;
};

TEST_F(OverlayDrawing, TheCopyIsTheFrame) {
  EXPECT_EQ(changes(Rect{}).outside, 0);
}

TEST_F(OverlayDrawing, BacklogStaysInItsBoxEvenWithVeryLongLines) {
  Backlog backlog;
  std::string huge;
  for (int i = 0; i < 400; ++i) huge += "\xD6\xD0";  // 中, far wider than the box
  for (int i = 0; i < 300; ++i) backlog.addSpeech("\xC3\xD7\xB6\xFB", huge);
  BacklogView view;
  view.open(backlog);
  view.handle(BacklogView::Input::PageUp);
  view.draw(canvas);
  const Changes c = changes(BacklogView::kBox);
  EXPECT_GT(c.inside, 1000);
  EXPECT_EQ(c.outside, 0);
  // Text only inside the text area: the box's inner margins are shade alone.
  const SDL_Surface* s = canvas.surface();
  for (int y = BacklogView::kTextArea.top; y < BacklogView::kTextArea.bottom; ++y) {
    for (int x = BacklogView::kTextArea.right; x < BacklogView::kBox.right - 14; ++x) {
      ASSERT_EQ(colourAt(s, x, y), shadedPixel(kFrameColour)) << x << "," << y;
    }
  }
  expectFrameUntouched();
}

TEST_F(OverlayDrawing, AClosedBacklogDrawsNothing) {
  BacklogView view;
  view.draw(canvas);
  EXPECT_EQ(changes(Rect{}).outside, 0);
}

TEST_F(OverlayDrawing, HelpListsRowsWhereTheClicksFindThem) {
  const std::vector<SettingRow> rows = {
      {"音乐音量", "80", ""}, {"战斗数值", "关", "攻击后显示伤害"}, {"退出确认", "开", ""}};
  const std::vector<Rect> rects = HelpOverlay::rowRects(rows);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[1].height(), 2 * rects[0].height());  // the note takes a line of its own
  EXPECT_EQ(rects[2].top, rects[1].bottom);
  // A click on the note line changes the setting the note belongs to.
  EXPECT_EQ(HelpOverlay::rowAt(rows, rects[1].left + 5, rects[1].bottom - 2), 1);
  EXPECT_EQ(HelpOverlay::rowAt(rows, rects[2].left + 5, rects[2].top), 2);
  EXPECT_EQ(HelpOverlay::rowAt(rows, rects[2].left + 5, rects[2].bottom), -1);
  EXPECT_EQ(HelpOverlay::rowAt(rows, 5, rects[0].top + 1), -1);
  ASSERT_LE(rects.back().bottom, HelpOverlay::kBox.bottom);

  HelpOverlay::draw(canvas, rows, rects[0].left + 1, rects[0].top + 1);
  const Changes c = changes(HelpOverlay::kBox);
  EXPECT_GT(c.inside, 1000);
  EXPECT_EQ(c.outside, 0);
  expectFrameUntouched();
}

// The program's rows and the campaign list's one more: it stands under the others, inside the
// box, and a click there is its own.
TEST_F(OverlayDrawing, TheCampaignRowStandsUnderTheSettingsInsideTheBox) {
  std::vector<SettingRow> rows = overlaySettingRows(Settings{});
  rows.push_back({"换战役", "随游戏附带的战役", ""});
  const std::vector<Rect> rects = HelpOverlay::rowRects(rows);
  const Rect& added = rects.back();
  EXPECT_EQ(added.top, rects[rects.size() - 2].bottom);
  EXPECT_LE(added.bottom, HelpOverlay::kBox.bottom);
  EXPECT_EQ(HelpOverlay::rowAt(rows, added.left + 5, added.top + 5),
            static_cast<int>(rows.size() - 1));
  EXPECT_EQ(HelpOverlay::rowAt(rows, rects[0].left + 5, rects[0].top + 5), 0);
  HelpOverlay::draw(canvas, rows, added.left + 1, added.top + 1);
  EXPECT_EQ(changes(HelpOverlay::kBox).outside, 0);
}

TEST(ConfirmQuit, ButtonsAnswerAndElsewhereNothing) {
  using A = ConfirmQuitOverlay::Answer;
  const Rect q = ConfirmQuitOverlay::kQuitButton;
  const Rect s = ConfirmQuitOverlay::kStayButton;
  const struct {
    int x, y;
    A answer;
  } cases[] = {{q.left, q.top, A::Quit},         {q.right - 1, q.bottom - 1, A::Quit},
               {q.right, q.top, A::None},        {s.left + 3, s.top + 3, A::Stay},
               {400, 260, A::None},              {0, 0, A::None}};
  for (const auto& c : cases) EXPECT_EQ(ConfirmQuitOverlay::click(c.x, c.y), c.answer) << c.x << "," << c.y;
}

TEST_F(OverlayDrawing, ConfirmQuitAsksInItsBox) {
  ConfirmQuitOverlay::draw(canvas, 0, 0);
  const Changes c = changes(ConfirmQuitOverlay::kBox);
  EXPECT_GT(c.inside, 500);
  EXPECT_EQ(c.outside, 0);
}

TEST(BattleReadout, WordsForHitsAndMisses) {
  EXPECT_EQ(readoutWords(0), "未命中");
  EXPECT_EQ(readoutWords(35), "伤害 35");
  EXPECT_EQ(readoutWords(1234), "伤害 1234");
}

TEST(BattleReadout, TheBoxStandsBesideThePictureOnTheFrame) {
  EXPECT_EQ(readoutBox(Rect{100, 10, 400, 310}).left, 410);
  EXPECT_EQ(readoutBox(Rect{100, 10, 400, 310}).top, 10);
  EXPECT_LE(readoutBox(Rect{100, 10, 790, 310}).right, 800);
}

TEST_F(OverlayDrawing, ReadoutDrawsBesideThePicture) {
  const Rect picture{100, 10, 400, 310};
  drawAttackReadout(canvas, picture, 42);
  const Changes c = changes(readoutBox(picture));
  EXPECT_GT(c.inside, 100);
  EXPECT_EQ(c.outside, 0);
}

TEST_F(OverlayDrawing, DurabilityMaximumFollowsTheCurrentFigure) {
  Unit unit;
  unit.durability = 120;
  unit.maxDurability = 150;
  drawDurabilityMaximum(canvas, unit);
  // "耐久力 120" is ten half cells from the panel's text origin (590, 30), on its second line.
  const Changes c = changes(Rect{590 + 10 * 13, 56, 800, 82});
  EXPECT_GT(c.inside, 30);
  EXPECT_EQ(c.outside, 0);

  // A four-digit figure pushes the maximum one half cell further.
  ASSERT_NE(canvas.copyOf(*frame), nullptr);
  unit.durability = 1200;
  drawDurabilityMaximum(canvas, unit);
  EXPECT_EQ(changes(Rect{590 + 11 * 13, 56, 800, 82}).outside, 0);
}

// "耐久力 1400/1400" in the panel's full size would run over its border at 770: the maximum is
// drawn smaller, inside the text area, and still drawn.
TEST_F(OverlayDrawing, TheLargestDurabilityFitsThePanel) {
  Unit unit;
  for (const int figure : {150, 1400, 9999}) {
    SCOPED_TRACE(figure);
    ASSERT_NE(canvas.copyOf(*frame), nullptr);
    unit.durability = figure;
    unit.maxDurability = figure;
    EXPECT_LE(durabilityMaximumRight(unit), 770);
    drawDurabilityMaximum(canvas, unit);
    const Changes c = changes(Rect{590, 56, 770, 82});
    EXPECT_GT(c.inside, 20);
    EXPECT_EQ(c.outside, 0);
  }
  EXPECT_EQ(maximumFigureHeight(590, 5), 26) << "the panel's own size where it fits";
  EXPECT_EQ(maximumFigureHeight(760, 5), 0) << "never drawn smaller than can be read";
}

// The HUD keeps its lines from one present to the next: they change with what they say.
TEST_F(OverlayDrawing, TheHudsLinesFollowTheTurnAndTheObjective) {
  BattleHudDrawing drawing;
  auto picture = [&](const BattleHud& hud) {
    EXPECT_NE(canvas.copyOf(*frame), nullptr);
    drawing.draw(canvas, hud);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 570; ++x) pixels.push_back(colourAt(canvas.surface(), x, y));
    }
    return pixels;
  };
  BattleHud hud;
  hud.turn = 3;
  hud.turnLimit = 10;
  const auto third = picture(hud);
  EXPECT_EQ(picture(hud), third) << "the same words drawn again";
  hud.turn = 4;
  const auto fourth = picture(hud);
  EXPECT_NE(fourth, third);
  hud.sinkName = "\xC6\xEC\xBD\xA2";  // "旗舰" in GBK
  EXPECT_NE(picture(hud), fourth);
  hud.sinkName.clear();
  EXPECT_EQ(picture(hud), fourth);
  hud.turn = 3;
  EXPECT_EQ(picture(hud), third);
}

TEST_F(OverlayDrawing, PadCursorIsAnArrowAtItsTipClippedAtTheEdges) {
  drawPadCursor(canvas, 100, 50);
  // Black edge, white inside, nothing left of or above the tip.
  EXPECT_EQ(colourAt(canvas.surface(), 100, 50), 0x000000u);
  EXPECT_EQ(colourAt(canvas.surface(), 101, 52), 0xFFFFFFu);
  const Changes changes = this->changes(Rect{100, 50, 111, 67});
  EXPECT_GT(changes.inside, 60);
  EXPECT_EQ(changes.outside, 0);
  drawPadCursor(canvas, 795, 590);  // mostly off the frame: the rest is not drawn
  EXPECT_EQ(colourAt(canvas.surface(), 795, 590), 0x000000u);
  expectFrameUntouched();
}

TEST_F(OverlayDrawing, HelpNamesThePadsButtonsOnTheLineUnderTheKeys) {
  const std::vector<SettingRow> rows;
  // The line under the keys and above the settings' heading.
  const Rect line{HelpOverlay::kBox.left + 1, HelpOverlay::kBox.top + 40 + 12 * HelpOverlay::kLineHeight,
                  HelpOverlay::kBox.right - 1, HelpOverlay::kBox.top + 40 + 13 * HelpOverlay::kLineHeight};
  // The box darkens the frame; the words are what is bright on it.
  auto bright = [&] {
    int count = 0;
    for (int y = line.top; y < line.bottom; ++y) {
      for (int x = line.left; x < line.right; ++x) count += (colourAt(canvas.surface(), x, y) & 0xFF) > 0xA0;
    }
    return count;
  };
  HelpOverlay::draw(canvas, rows, 0, 0);
  EXPECT_EQ(bright(), 0);
  ASSERT_NE(canvas.copyOf(*frame), nullptr);
  HelpOverlay::draw(canvas, rows, 0, 0, padHelpLine(PadFamily::PlayStation));
  EXPECT_GT(bright(), 200);
}

}  // namespace
}  // namespace orvane
