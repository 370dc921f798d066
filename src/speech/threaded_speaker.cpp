#include "speech/threaded_speaker.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace orvane {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long the speaker, when destroyed, waits for its thread to finish a call.
constexpr auto kFarewell = std::chrono::milliseconds(500);

}  // namespace

struct ThreadedSpeaker::Shared {
  struct Job {
    std::string text;
    bool isStop = false;
  };

  std::unique_ptr<SpeechEngine> engine;
  std::chrono::milliseconds answerLimit;
  Report report;

  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Job> pending;  // the newest line or stop, not yet begun
  std::atomic<bool> superseded{false};
  enum class Start { Starting, Ready, None } start = Start::Starting;
  bool busy = false;  // in a call of the engine since busySince
  SteadyClock::time_point busySince;
  bool failed = false;
  bool quitting = false;
  bool finished = false;

  // The one message; the caller holds the mutex.
  void giveUp(const std::string& why) {
    if (failed) return;
    failed = true;
    const std::string message = engine->name() + " " + why + "; self-voicing is silent";
    if (report) {
      report(message);
    } else {
      std::fprintf(stderr, "orvane: %s\n", message.c_str());
    }
  }

  void run() {
    const bool ok = engine->start();
    std::unique_lock<std::mutex> lock(mutex);
    start = ok ? Start::Ready : Start::None;
    changed.notify_all();
    while (ok) {
      changed.wait(lock, [this] { return quitting || pending.has_value(); });
      if (quitting || failed) break;
      Job job = std::move(*pending);
      pending.reset();
      superseded = false;
      busy = true;
      busySince = SteadyClock::now();
      lock.unlock();
      const bool spoke = job.isStop ? engine->silence() : engine->speak(job.text, superseded);
      lock.lock();
      busy = false;
      if (!spoke) giveUp("stopped working");
    }
    finished = true;
    changed.notify_all();
  }
};

ThreadedSpeaker::ThreadedSpeaker(std::unique_ptr<SpeechEngine> engine,
                                 std::chrono::milliseconds answerLimit, Report report)
    : shared_(std::make_shared<Shared>()) {
  shared_->engine = std::move(engine);
  shared_->answerLimit = answerLimit;
  shared_->report = std::move(report);
  // The thread keeps what it shares alive, also when it outlives the speaker.
  std::thread([shared = shared_] { shared->run(); }).detach();
}

ThreadedSpeaker::~ThreadedSpeaker() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->quitting = true;
  shared_->superseded = true;
  shared_->changed.notify_all();
  // A thread stuck in its engine is left behind with what it shares.
  shared_->changed.wait_for(lock, kFarewell, [this] { return shared_->finished; });
}

bool ThreadedSpeaker::started(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  using Start = Shared::Start;
  shared_->changed.wait_for(lock, limit, [this] { return shared_->start != Start::Starting; });
  if (shared_->start == Start::Starting) shared_->failed = true;  // no answer: not this one
  return shared_->start == Start::Ready && !shared_->failed;
}

void ThreadedSpeaker::post(std::string_view utf8, bool isStop) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->failed || shared_->start == Shared::Start::None) return;
  if (shared_->busy && SteadyClock::now() - shared_->busySince > shared_->answerLimit) {
    shared_->giveUp("does not answer");
    return;
  }
  shared_->pending = Shared::Job{std::string(utf8), isStop};
  shared_->superseded = true;
  shared_->changed.notify_all();
}

void ThreadedSpeaker::say(std::string_view utf8) { post(utf8, false); }

void ThreadedSpeaker::stop() { post({}, true); }

bool ThreadedSpeaker::hasVoice() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return !shared_->failed && shared_->start != Shared::Start::None;
}

}  // namespace orvane
