// Self-voicing in the story: what the screen shows is said in order, in UTF-8, through a
// recording speaker; nothing while it is off; V without a voice says so and the game goes on;
// a voice that never answers does not hold the game.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "../support/recording_speaker.h"
#include "scene_fixture.h"
#include "speech/threaded_speaker.h"

namespace orvane::testing {
namespace {

// 你好, then Ann's 再见 with a byte that is no GBK and a control character before the "!",
// then a choice.
constexpr std::string_view kScript =
    "\xC4\xE3\xBA\xC3\n"
    "'Ann \xD4\xD9\xBC\xFB\x81\x7F!\n"
    "#SEL Which way?,2\n"
    "#S Left,left\n"
    "#S Right,right\n"
    "#LABEL left\n"
    "Went left\n"
    "#END\n"
    "#LABEL right\n"
    "Went right\n"
    "#END\n";

const std::string kAway = "click 700 300\n";
std::string moveToChoice(int n) {
  return "move " + std::to_string(kChoiceItemX) + " " + std::to_string(choiceItemY(n)) + "\n";
}
std::string clickChoice(int n) {
  return "click " + std::to_string(kChoiceItemX) + " " + std::to_string(choiceItemY(n)) + "\n";
}
// The F1 overlay's first settings row, under the keys.
std::string moveToFirstSettingsRow(GameShell& shell) {
  const Rect row = HelpOverlay::rowRects(shell.comfort().settingRows()).at(0);
  return "move " + std::to_string(row.left + 20) + " " + std::to_string(row.top + 5) + "\n";
}

class VoiceStoryTest : public SceneTest {
 protected:
  void SetUp() override { writeScript("main.sin", kScript); }
};

TEST_F(VoiceStoryTest, SaysEachNewLineMenuItemAndTheHelpOverlayInOrder) {
  RecordingSpeaker speaker;
  startNewGame();
  shell().setSpeaker(&speaker);
  play("key v\n");
  EXPECT_EQ(host().notes(), (std::vector<std::string>{"自我朗读：开"}));
  play(kAway + kAway + moveToChoice(2) + moveToChoice(1) + clickChoice(2));
  EXPECT_EQ(message(), "Went right");
  EXPECT_EQ(speaker.lines, (std::vector<std::string>{"自我朗读已打开", "Ann:再见 !", "Which way?",
                                                     "Right", "Left", "Right", "Went right"}));

  // F1 reads the overlay, a settings row as the pointer comes onto it; closing it stops.
  speaker.lines.clear();
  play("key f1\n");
  ASSERT_EQ(speaker.lines.size(), 1u);
  EXPECT_EQ(speaker.lines[0].rfind("帮助与设置。按键。左键 / 回车，前进、选择。", 0), 0u);
  play(moveToFirstSettingsRow(shell()) + moveToFirstSettingsRow(shell()));
  const std::vector<SettingRow> rows = shell().comfort().settingRows();
  EXPECT_EQ(speaker.lines.back(), HelpOverlay::spokenRow(rows.at(0)));
  EXPECT_EQ(speaker.lines.size(), 2u) << "a row is read once while the pointer stays on it";
  play("key f1\n");
  EXPECT_EQ(speaker.stops, 1);

  // Off: it stops talking and says nothing more.
  play("key v\n" + kAway);
  EXPECT_EQ(speaker.stops, 2);
  EXPECT_EQ(host().notes().back(), "自我朗读：关");
  EXPECT_EQ(speaker.lines.size(), 2u);
  EXPECT_FALSE(shell().comfortOptions.selfVoicing);
}

TEST_F(VoiceStoryTest, SaysNothingWhileOffAndNothingWithoutAVoice) {
  for (const bool voice : {true, false}) {
    SCOPED_TRACE(voice ? "voicing off" : "no voice");
    RecordingSpeaker speaker;
    speaker.voice = voice;
    startNewGame();
    shell().setSpeaker(&speaker);
    // Without a voice V says so in the corner and the game goes on.
    play(std::string(voice ? "" : "key v\n") + kAway + kAway + moveToChoice(2) + clickChoice(2));
    EXPECT_EQ(message(), "Went right");
    EXPECT_TRUE(speaker.lines.empty());
    if (!voice) {
      EXPECT_EQ(host().notes(), (std::vector<std::string>{"自我朗读：没有可用的语音"}));
      EXPECT_TRUE(shell().comfortOptions.selfVoicing) << "kept for a run that has a voice";
    }
  }
}

// An engine that hangs in its first line until the test lets it go.
struct HangingEngine final : public SpeechEngine {
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int lines = 0;
  };
  explicit HangingEngine(std::shared_ptr<Gate> g) : gate(std::move(g)) {}
  bool start() override { return true; }
  bool speak(const std::string&, const std::atomic<bool>&) override {
    std::unique_lock<std::mutex> lock(gate->mutex);
    ++gate->lines;
    gate->opened.wait(lock, [this] { return gate->open; });
    return true;
  }
  bool silence() override { return true; }
  std::string name() const override { return "hanging voice"; }
  std::shared_ptr<Gate> gate;
};

TEST_F(VoiceStoryTest, AVoiceThatNeverAnswersDoesNotHoldTheGame) {
  auto gate = std::make_shared<HangingEngine::Gate>();
  std::vector<std::string> messages;
  {
    ThreadedSpeaker speaker(std::make_unique<HangingEngine>(gate), std::chrono::milliseconds(0),
                            [&messages](const std::string& m) { messages.push_back(m); });
    ASSERT_TRUE(speaker.started(std::chrono::seconds(10)));
    startNewGame();
    shell().setSpeaker(&speaker);
    play("key v\n");
    {  // the first line reached the engine, which hangs in it
      std::unique_lock<std::mutex> lock(gate->mutex);
      ASSERT_TRUE(
          gate->opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate->lines == 1; }));
    }
    play(kAway + kAway + moveToChoice(2) + clickChoice(2));
    EXPECT_EQ(message(), "Went right");
    EXPECT_EQ(messages,
              (std::vector<std::string>{"hanging voice does not answer; self-voicing is silent"}));
    EXPECT_FALSE(speaker.hasVoice());
  }  // the speaker leaves its hung thread behind
  std::lock_guard<std::mutex> lock(gate->mutex);
  gate->open = true;
  gate->opened.notify_all();
}

}  // namespace
}  // namespace orvane::testing
