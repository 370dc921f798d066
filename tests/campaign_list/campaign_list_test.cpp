/*
 * Drives the campaign list with made-up input events and checks the selection, the outcome and the
 * chosen campaign. Keyboard, mouse and pad all go through handleInput, and the pad works by moving
 * a cursor that selects rows as the mouse does. A test calls open before sending input, and again
 * to reuse the list after an outcome. An offered campaign puts a question in front of the list,
 * which takes the input until it is answered.
 */
#include "campaign_list/campaign_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shell/headless_host.h"

namespace orvane {
namespace {

using Type = InputEvent::Type;
namespace layout = campaign_list_layout;

// The third value is the title that the tests read back through chosen(); the order gives rows 0
// to 2.
std::vector<CampaignChoice> threeCampaigns() {
  return {{"/a", "/a", "A", "", true}, {"/b", "/b", "B", "", false}, {"/c", "/c", "C", "", false}};
}

InputEvent event(Type type, int x = 0, int y = 0, Key key = Key::Other) {
  InputEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.key = key;
  return e;
}

InputEvent pad(PadEvent::What what, PadButton button) {
  InputEvent e;
  e.type = Type::Pad;
  e.pad.what = what;
  e.pad.button = button;
  return e;
}

// Sends the release as well, so that the button is not still held when the next press comes.
void press(CampaignList& list, PadButton button) {
  list.handleInput(pad(PadEvent::What::Down, button));
  list.handleInput(pad(PadEvent::What::Up, button));
}

// Also works for rows past the end of the list, which the hover test uses to point below the last
// one.
int rowCentreY(int row) {
  return layout::kRowsTop + row * layout::kRowHeight + layout::kRowHeight / 2;
}

TEST(CampaignList, KeysMoveTheSelectionEnterStartsEscLeaves) {
  HeadlessHost host;
  CampaignList list(host, threeCampaigns());
  list.open(1);
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Down));
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Down));  // the last stays the last
  EXPECT_EQ(list.selected(), 2u);
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Return));
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Start);
  EXPECT_EQ(list.chosen().title, "C");
  EXPECT_TRUE(list.handingOver());

  // Opening again clears the Start outcome, so one list can serve several rounds.
  list.open(0);
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Escape));
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Close);
  // Escape and closing the window both leave the list; closedWindow tells them apart.
  EXPECT_FALSE(list.closedWindow());
  list.open(0);
  list.handleInput(event(Type::Close));
  EXPECT_TRUE(list.closedWindow());
}

TEST(CampaignList, TheMouseHoversAndClicksRows) {
  HeadlessHost host;
  CampaignList list(host, threeCampaigns());
  list.open(0);
  list.handleInput(event(Type::MouseMove, 300, rowCentreY(1)));
  EXPECT_EQ(list.selected(), 1u);
  list.handleInput(event(Type::MouseMove, 300, rowCentreY(5)));  // below the rows: no change
  EXPECT_EQ(list.selected(), 1u);
  // The click lands on a row that was not hovered, so it must select that row itself before
  // starting it.
  list.handleInput(event(Type::LeftDown, 300, rowCentreY(2)));
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Start);
  EXPECT_EQ(list.chosen().title, "C");
  ASSERT_NE(host.lastFrame(), nullptr);
}

// The d-pad lands on each row's centre, where hover selects it; A starts it.
TEST(CampaignList, ThePadStepsFromRowToRowAndAStarts) {
  HeadlessHost host;
  CampaignList list(host, threeCampaigns());
  list.open(0);
  // Puts the cursor in the corner, away from the rows, so that the first press down lands on row
  // 0.
  list.handleInput(event(Type::MouseMove, 10, 10));
  const int centreX = (layout::kRowLeft + layout::kRowRight) / 2;
  // The second 2 checks that pressing down on the last row keeps the cursor there.
  for (int row : {0, 1, 2, 2}) {
    press(list, PadButton::DpadDown);
    EXPECT_EQ(list.pad().cursor(), (PadPoint{centreX, rowCentreY(row)}));
    EXPECT_EQ(list.selected(), static_cast<std::size_t>(row));
  }
  press(list, PadButton::DpadUp);
  EXPECT_EQ(list.selected(), 1u);
  EXPECT_EQ(list.replayState()["cursor"]["y"], rowCentreY(1));
  press(list, PadButton::A);
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Start);
  EXPECT_EQ(list.chosen().title, "B");
}

// A dropped campaign is added once, selected and asked about: Esc or cancel turns it down,
// Enter or the start button starts it; one listed already is only selected.
TEST(CampaignList, AnOfferedCampaignIsAskedAbout) {
  HeadlessHost host;
  CampaignList list(host, threeCampaigns());
  list.open(0);
  list.offer({"/d", "/d", "D", "", false});
  EXPECT_EQ(list.choices().size(), 4u);
  EXPECT_EQ(list.selected(), 3u);
  EXPECT_TRUE(list.asking());
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Down));  // the question holds the selection
  EXPECT_EQ(list.selected(), 3u);
  // With a question open, Escape answers that alone: the outcome stays Open, and the campaign just
  // added stays listed.
  list.handleInput(event(Type::KeyDown, 0, 0, Key::Escape));
  EXPECT_FALSE(list.asking());
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Open);

  // The title differs but the campaign is recognised as the listed /b, so the count stays at 4 and
  // row 1 is selected.
  list.offer({"/b", "/b", "B again", "", false});
  EXPECT_EQ(list.choices().size(), 4u);
  EXPECT_EQ(list.selected(), 1u);
  const auto& cancel = layout::kCancelButton;
  list.handleInput(event(Type::LeftDown, cancel.left + 5, cancel.top + 5));
  EXPECT_FALSE(list.asking());

  list.offer({"/d", "/d", "D", "", false});
  const auto& start = layout::kStartButton;
  list.handleInput(event(Type::LeftDown, start.left + 5, start.top + 5));
  EXPECT_EQ(list.outcome(), CampaignList::Outcome::Start);
  EXPECT_EQ(list.chosen().title, "D");
}

}  // namespace
}  // namespace orvane
