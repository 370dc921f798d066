#include "speech/threaded_speaker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {
namespace {

using namespace std::chrono_literals;

// What a test engine does and did, shared with the test (the speaker owns the engine).
struct EngineLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> said;  // lines, and "<stop>" for a silence
  bool startOk = true;
  bool holdStart = false;  // start() waits until released
  bool holdSpeak = false;  // speak() waits until released
  bool failSpeak = false;
  bool inCall = false;  // a held call has begun

  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    holdStart = holdSpeak = false;
    changed.notify_all();
  }
  // Waits (a bounded while) until `done` holds.
  template <typename Done>
  bool waitFor(Done done) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, 10s, done);
  }
};

class TestEngine final : public SpeechEngine {
 public:
  explicit TestEngine(std::shared_ptr<EngineLog> log) : log_(std::move(log)) {}
  bool start() override {
    std::unique_lock<std::mutex> lock(log_->mutex);
    log_->inCall = true;
    log_->changed.notify_all();
    log_->changed.wait(lock, [this] { return !log_->holdStart; });
    return log_->startOk;
  }
  bool speak(const std::string& utf8, const std::atomic<bool>&) override {
    std::unique_lock<std::mutex> lock(log_->mutex);
    log_->said.push_back(utf8);
    log_->inCall = true;
    log_->changed.notify_all();
    log_->changed.wait(lock, [this] { return !log_->holdSpeak; });
    return !log_->failSpeak;
  }
  bool silence() override {
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->said.push_back("<stop>");
    log_->changed.notify_all();
    return true;
  }
  std::string name() const override { return "test voice"; }

 private:
  std::shared_ptr<EngineLog> log_;
};

struct Rig {
  // The engine's behaviour is set before the speaker exists: its thread starts the engine at once.
  explicit Rig(std::chrono::milliseconds limit = 5s, bool holdSpeak = false, bool startOk = true) {
    log->holdSpeak = holdSpeak;
    log->startOk = startOk;
    speaker = std::make_unique<ThreadedSpeaker>(std::make_unique<TestEngine>(log), limit,
                                                [this](const std::string& message) {
                                                  std::lock_guard<std::mutex> lock(log->mutex);
                                                  messages.push_back(message);
                                                  log->changed.notify_all();
                                                });
  }
  ~Rig() {
    log->release();  // a thread left behind may finish
  }
  std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
  std::vector<std::string> messages;  // guarded by log->mutex
  std::unique_ptr<ThreadedSpeaker> speaker;
};

TEST(ThreadedSpeaker, SaysLinesInOrderAndOnlyTheNewestWaits) {
  Rig rig(5s, true);
  ASSERT_TRUE(rig.speaker->started(10s));
  rig.speaker->say("一");
  ASSERT_TRUE(rig.log->waitFor([&] { return rig.log->said.size() == 1; }));
  // While the engine is busy with the first, two more come: the second is never said.
  rig.speaker->say("二");
  rig.speaker->say("三");
  rig.speaker->stop();
  rig.speaker->say("四");
  rig.log->release();
  ASSERT_TRUE(rig.log->waitFor([&] { return rig.log->said.size() == 2; }));
  rig.speaker.reset();  // finishes what it began
  EXPECT_EQ(rig.log->said, (std::vector<std::string>{"一", "四"}));
  EXPECT_TRUE(rig.messages.empty());
}

TEST(ThreadedSpeaker, StopSilencesTheEngine) {
  Rig rig;
  ASSERT_TRUE(rig.speaker->started(10s));
  rig.speaker->say("一");
  ASSERT_TRUE(rig.log->waitFor([&] { return rig.log->said.size() == 1; }));
  rig.speaker->stop();
  ASSERT_TRUE(rig.log->waitFor([&] { return rig.log->said.size() == 2; }));
  EXPECT_EQ(rig.log->said.back(), "<stop>");
  EXPECT_TRUE(rig.speaker->hasVoice());
}

TEST(ThreadedSpeaker, AnEngineThatNeverAnswersIsGivenUpWithOneMessage) {
  Rig rig(0ms, true);
  ASSERT_TRUE(rig.speaker->started(10s));
  rig.speaker->say("一");
  ASSERT_TRUE(rig.log->waitFor([&] { return rig.log->said.size() == 1; }));
  // The engine hangs in its first line: the next ones return at once and say so once.
  for (int i = 0; i < 100; ++i) rig.speaker->say("又一行");
  EXPECT_FALSE(rig.speaker->hasVoice());
  {
    std::lock_guard<std::mutex> lock(rig.log->mutex);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0], "test voice does not answer; self-voicing is silent");
  }
  // Destroying it does not wait for the hung engine either.
  rig.speaker.reset();
  EXPECT_EQ(rig.log->said.size(), 1u);
}

TEST(ThreadedSpeaker, AnEngineThatFailsIsGivenUpWithOneMessage) {
  Rig rig;
  rig.log->failSpeak = true;
  ASSERT_TRUE(rig.speaker->started(10s));
  rig.speaker->say("一");
  ASSERT_TRUE(rig.log->waitFor([&] { return !rig.messages.empty(); }));
  rig.speaker->say("二");
  rig.speaker.reset();
  EXPECT_EQ(rig.messages,
            (std::vector<std::string>{"test voice stopped working; self-voicing is silent"}));
  EXPECT_EQ(rig.log->said, (std::vector<std::string>{"一"}));
}

TEST(ThreadedSpeaker, AnEngineWithoutAVoiceOrThatDoesNotStartInTimeIsPassedOver) {
  Rig none(5s, false, /*startOk=*/false);
  EXPECT_FALSE(none.speaker->started(10s));
  EXPECT_FALSE(none.speaker->hasVoice());

  auto log = std::make_shared<EngineLog>();
  log->holdStart = true;
  auto slow = std::make_unique<ThreadedSpeaker>(std::make_unique<TestEngine>(log));
  EXPECT_FALSE(slow->started(20ms));
  EXPECT_FALSE(slow->hasVoice());
  slow->say("一");
  slow.reset();  // left behind while it starts
  log->release();
  EXPECT_TRUE(log->said.empty());
}

}  // namespace
}  // namespace orvane
