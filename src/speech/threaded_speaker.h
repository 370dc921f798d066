#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "speech/speaker.h"

namespace orvane {

// What really speaks (a speech service, a synthesiser). It runs on its speaker's own thread
// only, where a call may take long or never return without holding the game.
class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Connects or loads its voice; false when there is none.
  virtual bool start() = 0;
  // Says a line, cutting off the one before. `superseded` turns true once a newer line or a
  // stop is waiting: an engine that works long on a line gives it up then. False: the engine
  // failed and says nothing more.
  virtual bool speak(const std::string& utf8, const std::atomic<bool>& superseded) = 0;
  // Stops talking; false as for `speak`.
  virtual bool silence() = 0;
  // How the one message names it ("speech-dispatcher").
  virtual std::string name() const = 0;
};

// A speaker whose engine runs on a thread of its own. Only the newest line waits: lines the
// engine had no time for are dropped, as a new line would have cut them off anyway. An engine
// that fails, or stays on one call longer than `answerLimit` while another line waits, is given
// up with one message (`report`, stderr when unset), and the speaker is silent from then on.
// Destroying the speaker waits a moment for the thread; a thread stuck in its engine is left
// behind rather than waited for.
class ThreadedSpeaker final : public Speaker {
 public:
  using Report = std::function<void(const std::string& message)>;

  explicit ThreadedSpeaker(std::unique_ptr<SpeechEngine> engine,
                           std::chrono::milliseconds answerLimit = std::chrono::seconds(5),
                           Report report = {});
  ~ThreadedSpeaker() override;
  ThreadedSpeaker(const ThreadedSpeaker&) = delete;
  ThreadedSpeaker& operator=(const ThreadedSpeaker&) = delete;

  // Waits at most `limit` for the engine's start: true when it has a voice. An engine still
  // starting then is given up (silently: the caller chooses another).
  bool started(std::chrono::milliseconds limit);

  void say(std::string_view utf8) override;
  void stop() override;
  bool hasVoice() const override;

  struct Shared;  // what the thread shares with the speaker, and keeps when left behind

 private:
  void post(std::string_view utf8, bool isStop);
  std::shared_ptr<Shared> shared_;
};

}  // namespace orvane
