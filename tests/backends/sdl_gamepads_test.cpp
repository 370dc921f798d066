/*
 * Drives the SDL window host's gamepad input with virtual joysticks, so no hardware is needed. A
 * test opens the pads through the fixture, changes a virtual pad's state, then drains the window's
 * input and checks the pad events that come out. Some tests pass those events on to PadControls to
 * see how many left presses the game would get. The last tests skip the window and check the
 * mapping parser and the controller families directly. SDL's joystick list, hints and environment
 * belong to the process, so each test has to put back what it changes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/sdl/sdl_gamepads.h"
#include "backends/sdl/sdl_window_host.h"
#include "gamepad/pad_controls.h"

namespace orvane {
namespace {

using What = PadEvent::What;

// A pad SDL's virtual joystick driver plays: a game controller with every button and axis,
// or (gameController false) a joystick SDL has no mapping for.
class VirtualPad {
 public:
  // Button and axis counts are SDL's controller maxima, so a controller enum value can serve
  // directly as the raw index in button() and axis(). Failures are reported with EXPECT because
  // gtest's ASSERT macros return from the function, which a constructor does not allow.
  explicit VirtualPad(bool gameController = true) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = gameController ? "orvane test pad" : "orvane test stick";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() { unplug(); }

  // Changes the virtual state only; SDL turns it into events at its next joystick update, so a
  // test sees nothing until it calls padInput().
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
  // Safe to call twice: a test may pull the pad early and the destructor calls this again. The
  // instance id is read before the close, while the handle is still valid, and the device is then
  // searched for by that id, since device indexes shift when other pads come or go.
  void unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver's window never has the focus, and SDL drops a pad's events while the
    // game's window has not (as the game wants on the desktop).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string error;
    host = SdlWindowHost::open(error);
    ASSERT_NE(host, nullptr) << error;
    // A device folder of the test's own, so that SDL looks for new pads only when told to
    // (as on a desktop), wherever the tests run.
    devices = std::filesystem::temp_directory_path() /
              ("orvane_pad_devices_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(devices);
  }
  // Pads are locals of the test bodies, so they are already detached here while the host is still
  // open. The host goes before its device folder, so removing the folder is not noticed as a
  // change.
  void TearDown() override {
    host.reset();
    std::filesystem::remove_all(devices);
  }
  // Opens the pads with these mappings; their messages.
  std::vector<std::string> openPads(const std::optional<std::filesystem::path>& file = std::nullopt) {
    return host->openPads(file, devices);
  }
  // The pad input the window has for the game now.
  std::vector<PadEvent> padInput() {
    // Drains the queue until a look without waiting finds nothing. Input of other types is taken
    // and dropped, so a test cannot look for it afterwards.
    std::vector<PadEvent> out;
    InputEvent event;
    while (host->waitInput(event, 0)) {
      if (event.type == InputEvent::Type::Pad) out.push_back(event.pad);
    }
    return out;
  }

  std::unique_ptr<SdlWindowHost> host;
  std::filesystem::path devices;
};

TEST_F(SdlGamepadsTest, PadIsAnnouncedThenItsButtonsAndAxesEachOnce) {
  EXPECT_TRUE(openPads().empty());
  VirtualPad pad;
  // The announcement has to be drained first, or it would be counted among the button events
  // below.
  std::vector<PadEvent> got = padInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].what, What::Added);
  const int id = got[0].pad;
  EXPECT_EQ(host->pads()->openCount(), 1);

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  got = padInput();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].what, What::Down);
  EXPECT_EQ(got[0].button, PadButton::A);
  EXPECT_EQ(got[0].pad, id);
  EXPECT_EQ(got[1].button, PadButton::DpadDown);
  // Held: no second press.
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(padInput().empty());
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  got = padInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].what, What::Up);

  // The lowest Sint16 value, expected to arrive as it is, neither scaled nor clamped to -32767.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  got = padInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].what, What::Axis);
  EXPECT_EQ(got[0].axis, PadAxis::LeftX);
  EXPECT_EQ(got[0].value, -32768);
}

TEST_F(SdlGamepadsTest, SdlLooksForDevicesItselfOnlyWhileAPadIsOpenOrNothingElseTellsIt) {
  openPads();
  EXPECT_FALSE(host->pads()->sdlLooksForDevices());
  // Held by pointer so that the test can unplug it at a chosen moment with reset().
  auto pad = std::make_unique<VirtualPad>();
  ASSERT_EQ(padInput().size(), 1u);
  EXPECT_TRUE(host->pads()->sdlLooksForDevices());  // it reads the pad as it waits
  pad.reset();
  ASSERT_EQ(padInput().size(), 1u);
  EXPECT_FALSE(host->pads()->sdlLooksForDevices());

  // The folder goes: nothing will tell SDL any more, so it looks for itself again.
  std::filesystem::remove_all(devices);
  InputEvent event;
  // The notice comes at a time of the system's choosing, so this gives it up to 100 waits of 100
  // ms, about ten seconds, and stops as soon as the state flips.
  for (int i = 0; i < 100 && !host->pads()->sdlLooksForDevices(); ++i) {
    EXPECT_FALSE(host->waitInput(event, 100));  // the watch's notice is no input
  }
  EXPECT_TRUE(host->pads()->sdlLooksForDevices());
}

TEST_F(SdlGamepadsTest, WithoutADeviceFolderOrOnceClosedSdlLooksForDevicesItself) {
  openPads();
  EXPECT_FALSE(host->pads()->sdlLooksForDevices());
  host.reset();
  // SDL_TRUE is the answer for an unset hint, so this holds whether closing clears the hint or
  // sets it to true.
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE));

  std::string error;
  host = SdlWindowHost::open(error);
  ASSERT_NE(host, nullptr) << error;
  // Removed before the pads are opened, so there is no folder to watch from the start.
  std::filesystem::remove_all(devices);
  openPads();
  EXPECT_TRUE(host->pads()->sdlLooksForDevices());
}

TEST_F(SdlGamepadsTest, JoystickThatIsNoGameControllerIsIgnored) {
  openPads();
  VirtualPad stick(false);
  stick.button(SDL_CONTROLLER_BUTTON_A, true);
  stick.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(padInput().empty());
  EXPECT_EQ(host->pads()->openCount(), 0);
}

TEST_F(SdlGamepadsTest, PadRemovedMidPressCountsThePressOnce) {
  openPads();
  PadControls controls;
  // Counts the left presses made from a batch of events. All batches go through the same controls,
  // so a button held in one is still held in the next.
  auto feed = [&controls](const std::vector<PadEvent>& events) {
    int presses = 0;
    for (const PadEvent& e : events) {
      for (const InputEvent& made : controls.handle(e)) presses += made.type == InputEvent::Type::LeftDown;
    }
    return presses;
  };
  auto pad = std::make_unique<VirtualPad>();
  EXPECT_EQ(feed(padInput()), 0);
  pad->button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(feed(padInput()), 1);
  // Button A is still down here. Other events may come before the removal, so only the last one is
  // checked, and none of them may make a second press.
  pad->unplug();
  std::vector<PadEvent> got = padInput();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().what, What::Removed);
  EXPECT_EQ(feed(got), 0);
  EXPECT_EQ(host->pads()->openCount(), 0);

  // Plugged in again mid-game: a new pad, heard from its first press.
  VirtualPad again;
  EXPECT_EQ(feed(padInput()), 0);
  again.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(feed(padInput()), 1);
}

TEST_F(SdlGamepadsTest, TwoPadsPressingAtOnceMakeOnePress) {
  openPads();
  PadControls controls;
  VirtualPad first;
  VirtualPad second;
  // Both announcements are drained without being given to the controls, leaving just the two
  // presses for the next look.
  EXPECT_EQ(padInput().size(), 2u);  // both announced
  first.button(SDL_CONTROLLER_BUTTON_A, true);
  second.button(SDL_CONTROLLER_BUTTON_A, true);
  int presses = 0;
  std::vector<PadEvent> got = padInput();
  // The window reports both presses, each under its own pad id; it is the shared controls that
  // merge them into one.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].pad, got[1].pad);
  for (const PadEvent& e : got) {
    for (const InputEvent& made : controls.handle(e)) presses += made.type == InputEvent::Type::LeftDown;
  }
  EXPECT_EQ(presses, 1);
}

// No pad is attached: the let-go comes from the window event alone.
TEST_F(SdlGamepadsTest, LosingTheFocusLetsGoOfEverything) {
  openPads();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  const std::vector<PadEvent> got = padInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].what, What::LetGo);
}

TEST_F(SdlGamepadsTest, MalformedMappingsGiveOneMessageEachAndTheBuiltInOnesStay) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane_pad_test_" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(file);
    out << "# a comment\n\nnot a mapping\n"
           "030000005e0400008e02000014010000,Test Other,a:b0,platform:Windows,\n"
           "also,bad\n";
  }
  ::setenv("SDL_GAMECONTROLLERCONFIG", "garbage line", 1);
  // The environment variable must be set before this call, and is unset right after so that later
  // tests do not read it. Its message comes ahead of the file's.
  const std::vector<std::string> messages = openPads(file);
  ::unsetenv("SDL_GAMECONTROLLERCONFIG");
  std::filesystem::remove(file);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "SDL_GAMECONTROLLERCONFIG:1: malformed game controller mapping, not used");
  EXPECT_EQ(messages[1], file.string() + ":3: malformed game controller mapping, not used (1 more)");

  // A pad that is still announced shows that the bad lines did not cost SDL its own mappings.
  VirtualPad pad;
  const std::vector<PadEvent> got = padInput();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].what, What::Added);
}

TEST(PadMappings, LinesSdlTakesAndLinesItRefuses) {
  // There is no fixture here to start SDL. The call is matched by SDL_QuitSubSystem at the end, as
  // SDL counts its subsystem starts.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  struct Case {
    const char* text;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"03000000de280000ff11000001000000,Orvane Pad,a:b0,b:b1,leftx:a0,lefty:a1,\n", std::nullopt},
      {"03000000de280000ff11000002000000,Orvane Pad 2,a:b0,platform:Linux,\r\n", std::nullopt},
      {"# only a comment\n\n   \n", std::nullopt},
      {"03000000de280000ff11000003000000,Orvane Mac,a:b0,platform:Mac OS X,\n", std::nullopt},
      {"\n\nxyz\n", "src:3: malformed game controller mapping, not used"},
      {"xyz\n03000000de280000ff11000004000000\nabc", "src:1: malformed game controller mapping, not used (2 more)"},
  };
  for (const Case& c : cases) EXPECT_EQ(addPadMappings(c.text, "src"), c.message) << c.text;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Virtual and unknown types fall back to Generic, so a pad SDL cannot place still has a family.
TEST(PadMappings, ControllerTypesGiveTheFamilies) {
  EXPECT_EQ(padFamilyOfType(SDL_CONTROLLER_TYPE_XBOXONE), PadFamily::Xbox);
  EXPECT_EQ(padFamilyOfType(SDL_CONTROLLER_TYPE_PS5), PadFamily::PlayStation);
  EXPECT_EQ(padFamilyOfType(SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO), PadFamily::Nintendo);
  EXPECT_EQ(padFamilyOfType(SDL_CONTROLLER_TYPE_VIRTUAL), PadFamily::Generic);
  EXPECT_EQ(padFamilyOfType(SDL_CONTROLLER_TYPE_UNKNOWN), PadFamily::Generic);
}

}  // namespace
}  // namespace orvane
