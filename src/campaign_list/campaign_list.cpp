/*
 * Turns player input into a selected entry, an optional question and an outcome that tells the
 * running loop when to stop. Window events go from handleInput to press; pad input is first turned
 * by pad_ into the same kind of events, both there and in step, so the two share one set of rules.
 * Moves of the selection end in select, which keeps selected_ and the scroll offset first_ in
 * step. While asking_ is set, the mouse acts on the two buttons instead of the rows.
 */
#include "campaign_list/campaign_list.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

namespace orvane {

namespace layout = campaign_list_layout;

namespace {

// The right and bottom edges lie outside: x 519 is on the start button (400 to 520), x 520 is not.
bool inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

PadRect padRect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

}  // namespace

// The menu callback captures this, so the list must stay at one address as long as pad_ can call
// it.
CampaignList::CampaignList(WindowHost& host, std::vector<CampaignChoice> choices)
    : host_(host), choices_(std::move(choices)) {
  pad_.setMenuItems([this] { return itemRects(); });
}

CampaignList::~CampaignList() {
  if (background_ != nullptr) SDL_FreeSurface(background_);
}

// Clears what the last visit left, so the same list can run again. An index past the end falls
// back to the first entry; with no entries select changes nothing.
void CampaignList::open(std::size_t selected) {
  outcome_ = Outcome::Open;
  closedWindow_ = false;
  asking_ = false;
  hotButton_.reset();
  select(selected < choices_.size() ? selected : 0);
}

// An index past the end is ignored, which lets callers pass selected_ + 1 at the last entry.
void CampaignList::select(std::size_t index) {
  if (index >= choices_.size()) return;
  selected_ = index;
  // The selected row stays in view.
  if (selected_ < first_) first_ = selected_;
  // Scrolls just far enough: with first_ 0 and index 6, first_ becomes 1 and rows 1 to 6 show.
  if (selected_ >= first_ + kVisibleRows) first_ = selected_ + 1 - kVisibleRows;
}

// Setting the outcome to Open again lets a drop revive a list that was already started or left.
// The index defaults to the size before the push, which is where a new entry lands.
void CampaignList::offer(CampaignChoice choice) {
  std::size_t index = choices_.size();
  if (auto listed = choiceIndexOf(choices_, choice.path)) {
    index = *listed;
  } else {
    choices_.push_back(std::move(choice));
  }
  outcome_ = Outcome::Open;
  select(index);
  asking_ = true;
  hotButton_.reset();
}

void CampaignList::start() {
  asking_ = false;
  outcome_ = Outcome::Start;
}

// Testing y before the division matters because it rounds toward zero: y 100 would otherwise count
// as row 0. With first_ 2, y 170 gives (170 - 110) / 56 = 1, so entry 3.
std::optional<std::size_t> CampaignList::rowAt(int x, int y) const {
  if (x < layout::kRowLeft || x >= layout::kRowRight || y < layout::kRowsTop) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>((y - layout::kRowsTop) / layout::kRowHeight);
  if (row >= static_cast<std::size_t>(kVisibleRows) || first_ + row >= choices_.size())
    return std::nullopt;
  return first_ + row;
}

std::optional<int> CampaignList::buttonAt(int x, int y) const {
  if (inside(layout::kStartButton, x, y)) return 0;
  if (inside(layout::kCancelButton, x, y)) return 1;
  return std::nullopt;
}

// Must give the same rows as draw and rowAt, or the d-pad would step to places that don't match
// the picture.
std::vector<PadRect> CampaignList::itemRects() const {
  if (asking_) return {padRect(layout::kStartButton), padRect(layout::kCancelButton)};
  std::vector<PadRect> rows;
  for (std::size_t i = first_; i < choices_.size() && i < first_ + kVisibleRows; ++i) {
    const int top = layout::kRowsTop + static_cast<int>(i - first_) * layout::kRowHeight;
    rows.push_back(
        {layout::kRowLeft, top, layout::kRowRight - layout::kRowLeft, layout::kRowHeight});
  }
  return rows;
}

void CampaignList::handleInput(const InputEvent& event) {
  // A drop still passes once the list has an outcome; other input is ignored until it is open
  // again.
  if (outcome_ != Outcome::Open && event.type != InputEvent::Type::Drop) return;
  if (event.type == InputEvent::Type::Pad) {
    for (const InputEvent& made : pad_.handle(event.pad)) {
      // One pad event can make several, and an earlier one may start or close the list; the rest
      // must not act after that.
      if (outcome_ == Outcome::Open) press(made);
    }
  } else {
    pad_.noteInput(event);
    press(event);
  }
  present();
}

void CampaignList::press(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::MouseMove:
      hover(event.x, event.y);
      break;
    case Type::LeftDown:
      click(event.x, event.y);
      break;
    case Type::RightDown:
      asking_ = false;
      break;
    case Type::KeyDown:
      key(event.key);
      break;
    case Type::Wheel:
      // Only the sign of the wheel counts, so one event moves one row.
      if (!asking_ && event.wheel > 0 && selected_ > 0) select(selected_ - 1);
      if (!asking_ && event.wheel < 0) select(selected_ + 1);
      break;
    case Type::Close:
      outcome_ = Outcome::Close;
      closedWindow_ = true;
      break;
    case Type::Drop:
      if (dropListener) dropListener(event.path);
      break;
    case Type::KeyUp:
    case Type::Expose:
    case Type::Pad:
    case Type::Focus:
      break;
  }
}

void CampaignList::key(Key key) {
  switch (key) {
    case Key::Up:
      if (!asking_ && selected_ > 0) select(selected_ - 1);
      break;
    case Key::Down:
      if (!asking_) select(selected_ + 1);
      break;
    case Key::Return:
      start();
      break;
    case Key::Escape:
      // Esc goes back one level at a time: first out of the question, then out of the list.
      if (asking_) {
        asking_ = false;
      } else {
        outcome_ = Outcome::Close;
      }
      break;
    default:
      break;
  }
}

// Leaving both buttons clears the highlight, but leaving the rows keeps the selection, so there is
// still an entry for Enter.
void CampaignList::hover(int x, int y) {
  if (asking_) {
    hotButton_ = buttonAt(x, y);
  } else if (auto row = rowAt(x, y)) {
    select(*row);
  }
}

void CampaignList::click(int x, int y) {
  if (asking_) {
    if (auto button = buttonAt(x, y)) {
      if (*button == 0) {
        start();
      } else {
        asking_ = false;
      }
    }
    // With the question open a click never reaches the rows behind it; one outside both buttons
    // changes nothing.
    return;
  }
  if (auto row = rowAt(x, y)) {
    select(*row);
    start();
  }
}

// Redraws only when the pad made an event that was passed on.
void CampaignList::step(std::uint32_t nowMs) {
  bool moved = false;
  for (const InputEvent& made : pad_.advance(nowMs)) {
    if (outcome_ != Outcome::Open) break;
    press(made);
    moved = true;
  }
  if (moved) present();
}

void CampaignList::present() {
  draw();
  if (canvas_.surface() != nullptr) host_.showFrame(*canvas_.surface());
}

nlohmann::json CampaignList::replayState() const {
  // An explicit array, so that an empty list is written as [] and not as null.
  nlohmann::json entries = nlohmann::json::array();
  for (const CampaignChoice& c : choices_) {
    entries.push_back({{"title", c.title},
                       {"author", c.author},
                       {"path", c.path.string()},
                       {"bundled", c.bundled}});
  }
  nlohmann::json cursor = nullptr;
  if (auto at = pad_.cursor()) cursor = {{"x", at->x}, {"y", at->y}};
  return {{"campaign_list", {{"entries", entries}, {"selected", selected_}, {"asking", asking_}}},
          {"cursor", cursor}};
}

}  // namespace orvane
