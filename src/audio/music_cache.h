#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/midi_render.h"

namespace orvane {

// The folder kept pieces go in: $XDG_CACHE_HOME/orvane/music, else ~/.cache/orvane/music;
// empty when neither is known.
std::filesystem::path defaultMusicCacheFolder();

// Synthesised MIDI pieces kept as FLAC files, so a piece is synthesised once and then only
// decoded. A piece is named by a hash of its MIDI bytes, its sound banks' bytes and the
// synthesiser's settings; it is written to a file of its own and renamed into place when
// complete, so a reader (this process or another) never sees it half-written. The folder is
// kept under `limitBytes`, the least recently played pieces removed first.
//
// Rendering runs on a worker thread of its own, one piece at a time, at a low priority;
// everything else is called from the game's thread.
class MusicCache {
 public:
  MusicCache(std::filesystem::path folder, std::uint64_t limitBytes,
             MidiRenderSettings settings = {});
  ~MusicCache();
  MusicCache(const MusicCache&) = delete;
  MusicCache& operator=(const MusicCache&) = delete;

  // The cache key for a piece with these sound banks (an empty string when a bank cannot be
  // read).
  std::string keyFor(const std::string& midi, const std::vector<std::string>& soundFonts);
  // The kept file for `key` when one is complete and sound. A damaged, foreign or misplaced
  // one is removed with one message and nullopt is returned (the piece is synthesised again).
  std::optional<std::filesystem::path> find(const std::string& key);
  // Queues the piece to be synthesised and kept. Does nothing when it is queued already, the
  // folder cannot be written, or the MIDI file is too large.
  void keepLater(const std::string& key, std::string midi, std::vector<std::string> soundFonts);
  // Synthesises and keeps a piece now, on the calling thread; true when it was kept.
  bool keepNow(const std::string& key, const std::string& midi,
               const std::vector<std::string>& soundFonts);
  // Waits until the queue is empty (tests, benchmarks).
  void waitUntilIdle();
  // Removes the oldest kept pieces until the folder is within its limit.
  void trim();

  const std::filesystem::path& folder() const { return folder_; }
  const MidiRenderSettings& settings() const { return settings_; }

  static constexpr std::size_t kMaxMidiBytes = 4u << 20;

 private:
  struct Job {
    std::string key;
    std::string midi;
    std::vector<std::string> soundFonts;
  };
  void work();
  std::filesystem::path fileFor(const std::string& key) const;
  bool prepareFolder();

  std::filesystem::path folder_;
  std::uint64_t limitBytes_;
  MidiRenderSettings settings_;
  bool folderUnusable_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::string current_;  // the key being synthesised
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

// Removes every kept piece (and any left half-written) from `folder`; the number removed, or
// nullopt when the folder cannot be read.
std::optional<std::size_t> clearMusicCache(const std::filesystem::path& folder);

}  // namespace orvane
