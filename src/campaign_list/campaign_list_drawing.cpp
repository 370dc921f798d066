// How the campaign list looks: the game's own panel (a white box in a dark frame, black text,
// the magenta of a hovered menu item) on a dark ground, a row per campaign.
#include <SDL.h>

#include "campaign_list/campaign_list.h"
#include "comfort/pad_cursor_sprite.h"
#include "ui/list_menu.h"

namespace orvane {

namespace layout = campaign_list_layout;

namespace {

constexpr ColourRef kGround = rgb(0, 0, 40);
constexpr ColourRef kFrame = rgb(40, 60, 120);
constexpr ColourRef kPaper = rgb(255, 255, 255);
constexpr ColourRef kInk = rgb(10, 10, 10);
constexpr ColourRef kFaint = rgb(110, 110, 110);
constexpr ColourRef kSelectedRow = rgb(235, 235, 250);
// Text sizes in pixels; draw derives the row and footer boxes from them, so larger values need
// room within kRowHeight.
constexpr int kTitleText = 26;
constexpr int kRowText = 24;
constexpr int kSmallText = 18;

// A framed white box, as the game's panels are.
void panel(OverlayCanvas& canvas, const Rect& r) {
  // The fills build on each other: the paper, set 4 pixels in, leaves the frame as a border, then
  // two thin lines go on top of it. For kPanel these run at y 57 to 58 and y 542 to 543.
  canvas.fill(r, kFrame);
  canvas.fill(Rect{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}, kPaper);
  canvas.fill(Rect{r.left + 7, r.top + 7, r.right - 7, r.top + 8}, kFrame);
  canvas.fill(Rect{r.left + 7, r.bottom - 8, r.right - 7, r.bottom - 7}, kFrame);
}

// Being hot changes both the ground and the text colour. The border is what the inner fill leaves
// uncovered, 2 pixels on each side.
void button(OverlayCanvas& canvas, const Rect& r, std::string_view utf8, bool hot) {
  canvas.fill(r, kFrame);
  canvas.fill(Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, hot ? kSelectedRow : kPaper);
  canvas.words(Rect{r.left, r.top + 4, r.right, r.bottom}, utf8, kRowText,
               hot ? ListMenu::highlightColour : kInk, DT_CENTER);
}

}  // namespace

// Paints the whole frame anew, back to front: ground, panel, rows, footer, pad cursor. What comes
// later covers what came before, so the order matters.
void CampaignList::draw() {
  // The plain ground is made at the first draw and kept until the destructor frees it. If it can't
  // be made, nothing is drawn and the next draw tries again.
  if (background_ == nullptr) {
    background_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    if (background_ == nullptr) return;
    SDL_FillRect(
        background_, nullptr,
        SDL_MapRGB(background_->format, redOf(kGround), greenOf(kGround), blueOf(kGround)));
  }
  // Starting from a fresh copy wipes the last frame's rows, highlight and cursor.
  if (canvas_.copyOf(*background_) == nullptr) return;
  panel(canvas_, layout::kPanel);
  canvas_.words(
      Rect{layout::kPanel.left, layout::kPanel.top + 18, layout::kPanel.right, layout::kRowsTop},
      "选择战役", kTitleText, kInk, DT_CENTER);

  // The same range and row tops as in itemRects; a change to one needs the other and rowAt changed
  // too.
  for (std::size_t i = first_; i < choices_.size() && i < first_ + kVisibleRows; ++i) {
    const CampaignChoice& c = choices_[i];
    const int top = layout::kRowsTop + static_cast<int>(i - first_) * layout::kRowHeight;
    const bool selected = i == selected_;
    // Filled before the words, which it would otherwise cover.
    if (selected)
      canvas_.fill(Rect{layout::kRowLeft, top, layout::kRowRight, top + layout::kRowHeight},
                   kSelectedRow);
    canvas_.words(
        Rect{layout::kRowLeft + 10, top + 4, layout::kRowRight - 10, top + 4 + kRowText + 2},
        c.title, kRowText, selected ? ListMenu::highlightColour : kInk);
    // Without an author the line is the path alone, with no separator in front.
    const std::string detail = (c.author.empty() ? "" : c.author + "，") + c.path.string();
    canvas_.words(
        Rect{layout::kRowLeft + 30, top + 32, layout::kRowRight - 10, top + 32 + kSmallText + 2},
        detail, kSmallText, kFaint);
  }
  // The two hints depend on what is out of view: with 8 entries and first_ 1 both show, since 1 +
  // 6 is less than 8.
  if (first_ > 0) {
    canvas_.words(
        Rect{layout::kRowRight - 80, layout::kRowsTop - 22, layout::kRowRight, layout::kRowsTop},
        "上面还有", kSmallText, kFaint);
  }
  if (first_ + kVisibleRows < choices_.size()) {
    const int bottom = layout::kRowsTop + kVisibleRows * layout::kRowHeight;
    canvas_.words(Rect{layout::kRowRight - 80, bottom, layout::kRowRight, bottom + 20}, "下面还有",
                  kSmallText, kFaint);
  }

  // 110 + 6 * 56 + 20 = 466, so the question ends at 492, just above the buttons at 500.
  const int footer = layout::kRowsTop + kVisibleRows * layout::kRowHeight + 20;
  if (asking_) {
    canvas_.words(Rect{layout::kRowLeft, footer, layout::kRowRight, footer + kRowText + 2},
                  "开始「" + chosen().title + "」吗？", kRowText, kInk);
    // An empty hotButton_ equals neither 0 nor 1, so no button is lit.
    button(canvas_, layout::kStartButton, "开始", hotButton_ == 0);
    button(canvas_, layout::kCancelButton, "取消", hotButton_ == 1);
  } else {
    canvas_.words(Rect{layout::kRowLeft, footer, layout::kRowRight, footer + 20},
                  "方向键 选择　回车 开始　Esc 退出", kSmallText, kFaint);
    canvas_.words(Rect{layout::kRowLeft, footer + 24, layout::kRowRight, footer + 44},
                  "把战役的文件夹或 zip 拖进窗口，可加入列表", kSmallText, kFaint);
  }
  // Last, so that the cursor lies above rows and buttons.
  if (auto at = pad_.cursor()) drawPadCursor(canvas_, at->x, at->y);
}

}  // namespace orvane
