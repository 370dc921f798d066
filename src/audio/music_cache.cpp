/*
 * Gives each MIDI piece a FLAC file named by a hash, finds that file again later and makes it when
 * it is absent. A key from `keyFor` goes to `find`; for a piece not yet kept, `keepLater` queues a
 * job that the worker passes to `keepNow`. That renders into a part file, renames it to its final
 * name and trims the folder. `mutex_` guards the queue, the current key and the stop flag, and
 * `changed_` wakes both the worker and `waitUntilIdle`. The mutex is released while a piece
 * renders, so queueing never waits for synthesis.
 */
#include "audio/music_cache.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>
#include <tuple>

#include "audio/kept_piece_file.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".flac";
constexpr const char* kPartMarker = ".flac.part-";
// A half-written file this old belongs to a process that died while writing it.
constexpr auto kAbandonedAfter = std::chrono::hours(1);
// The worker synthesises at this niceness, below the game's own thread.
constexpr int kWorkerNiceness = 10;

// FNV-1a, run twice with different starting values for a 128-bit name.
struct PieceHash {
  // The second starting value is the first with its 32-bit halves swapped, so the same bytes drive
  // two different sums.
  std::array<std::uint64_t, 2> h{0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
  void add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      for (auto& v : h) v = (v ^ c) * 0x100000001b3ull;
    }
  }
  // The length in front keeps neighbouring parts apart: "ab" then "c" hashes as "2:ab1:c", "a"
  // then "bc" as "1:a2:bc".
  void addSeparated(std::string_view bytes) {
    add(std::to_string(bytes.size()));
    add(":");
    add(bytes);
  }
  std::string hex() const {
    // Two sums of 16 hex digits each, and the closing zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(h[0]),
                  static_cast<unsigned long long>(h[1]));
    return text;
  }
};

// A sound bank's bytes are hashed once per process for each size and time it has.
std::optional<std::string> soundFontHash(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, std::uintmax_t, fs::file_time_type>, std::string> known;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  const auto time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  const auto id = std::make_tuple(path, size, time);
  {
    // The lock is dropped before the file is read, so a large bank does not block other callers.
    // Two threads may then hash the same bank, and both store the same text.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = known.find(id); it != known.end()) return it->second;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  PieceHash hash;
  std::array<char, 1 << 16> buffer;
  // The last read usually falls short and fails, yet its bytes still count: a bank of 100000 bytes
  // gives 65536, then 34464, then 0, which ends the loop.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    hash.add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  std::lock_guard<std::mutex> lock(mutex);
  return known[id] = hash.hex();
}

bool endsWith(const std::string& text, std::string_view tail) {
  // The size test comes first because the subtraction would wrap round for a text shorter than the
  // tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

fs::path defaultMusicCacheFolder() {
  // An unset, empty or relative value is passed over, and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    return fs::path(xdg) / "orvane" / "music";
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return fs::path(home) / ".cache" / "orvane" / "music";
  }
  return {};
}

MusicCache::MusicCache(fs::path folder, std::uint64_t limitBytes, MidiRenderSettings settings)
    : folder_(std::move(folder)), limitBytes_(limitBytes), settings_(settings) {}

MusicCache::~MusicCache() {
  {
    // The flag is set under the mutex so the worker cannot miss it between testing its condition
    // and going to sleep. Queued pieces are dropped, and `cancel_` ends a running rendering after
    // its current chunk, which keeps the join short.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  cancel_.store(true);
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string MusicCache::keyFor(const std::string& midi, const std::vector<std::string>& soundFonts) {
  PieceHash hash;
  hash.addSeparated(settings_.describe());
  hash.addSeparated(midi);
  for (const std::string& bank : soundFonts) {
    const auto bankHash = soundFontHash(bank);
    // The empty key is refused by `find`, `keepNow` and `keepLater`, so such a piece is neither
    // looked up nor kept.
    if (!bankHash) return "";
    hash.addSeparated(*bankHash);
  }
  return hash.hex();
}

fs::path MusicCache::fileFor(const std::string& key) const { return folder_ / (key + kExtension); }

std::optional<fs::path> MusicCache::find(const std::string& key) {
  if (folder_.empty() || key.empty()) return std::nullopt;
  const fs::path file = fileFor(key);
  std::error_code ec;
  // The status is that of the entry itself, not of a link's target. A link is removed without
  // touching what it points to; a folder is left where it is.
  const auto status = fs::symlink_status(file, ec);
  if (ec || !fs::exists(status)) return std::nullopt;
  if (fs::is_symlink(status) || !fs::is_regular_file(status)) {
    std::fprintf(stderr, "orvane: %s: not a kept piece of music (a link or folder); synthesising it\n",
                 file.c_str());
    if (fs::is_symlink(status)) fs::remove(file, ec);
    return std::nullopt;
  }
  if (!checkKeptPiece(file, key, settings_.sampleRate)) {
    std::fprintf(stderr, "orvane: %s: kept piece of music damaged or foreign; synthesising it again\n",
                 file.c_str());
    fs::remove(file, ec);
    return std::nullopt;
  }
  // The least recently played pieces go first when the folder is full.
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
  return file;
}

bool MusicCache::prepareFolder() {
  if (folderUnusable_ || folder_.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec || !fs::is_directory(folder_, ec) || access(folder_.c_str(), W_OK) != 0) {
    std::fprintf(stderr, "orvane: %s: cannot keep synthesised music there; playing it live\n",
                 folder_.c_str());
    // Remembered for the life of this object, so the message appears once and later calls give up
    // at once.
    folderUnusable_ = true;
    return false;
  }
  return true;
}

bool MusicCache::keepNow(const std::string& key, const std::string& midi,
                         const std::vector<std::string>& soundFonts) {
  if (key.empty() || midi.size() > kMaxMidiBytes || !prepareFolder()) return false;
  const fs::path file = fileFor(key);
  std::error_code ec;
  // A file cannot be renamed over a folder, so this is settled before the long rendering.
  if (fs::exists(fs::symlink_status(file, ec)) && fs::is_directory(fs::symlink_status(file, ec))) {
    return false;
  }
  static std::atomic<unsigned> serial{0};
  // Process id and serial keep writers apart, even for the same key. The part file lies in the
  // same folder, so the rename stays within one file system and replaces an older piece in one
  // step.
  const fs::path part = folder_ / (key + kPartMarker + std::to_string(getpid()) + "-" +
                                   std::to_string(serial.fetch_add(1)));
  bool kept = false;
  {
    KeptPieceWriter writer(part, key, settings_.sampleRate);
    if (writer.ok()) {
      const LoopPoints loops = renderMidiTwoPasses(
          midi, soundFonts, settings_,
          [&](std::span<const std::int16_t> frames) { return writer.write(frames); }, &cancel_);
      // Zero means the rendering was given up. A message follows only if the writer failed; a
      // cancelled or endless piece ends quietly.
      if (loops.secondLoop != 0) {
        kept = writer.finish(loops.firstLoop, loops.secondLoop);
        if (!kept) {
          std::fprintf(stderr, "orvane: %s: cannot write a kept piece of music (disk full?)\n",
                       part.c_str());
        }
      } else if (!writer.ok()) {
        std::fprintf(stderr, "orvane: %s: cannot write a kept piece of music (disk full?)\n",
                     part.c_str());
      }
    }
  }
  if (kept) {
    fs::rename(part, file, ec);
    kept = !ec;
  }
  if (!kept) {
    fs::remove(part, ec);
    return false;
  }
  trim();
  return true;
}

void MusicCache::keepLater(const std::string& key, std::string midi,
                           std::vector<std::string> soundFonts) {
  if (key.empty() || midi.size() > kMaxMidiBytes || folderUnusable_ || folder_.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The running job has already left the queue, so it needs its own test.
  if (current_ == key) return;
  for (const Job& job : queue_) {
    if (job.key == key) return;
  }
  queue_.push_back({key, std::move(midi), std::move(soundFonts)});
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  changed_.notify_all();
}

void MusicCache::work() {
  // Linux applies this to the one thread whose id is given, so the game's thread keeps its
  // priority.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kWorkerNiceness);
  pthread_setname_np(pthread_self(), "orvane-keep");
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking, so the piece always shows as queued or current and `waitUntilIdle`
    // cannot return between the two.
    current_ = job.key;
    lock.unlock();
    keepNow(job.key, job.midi, job.soundFonts);
    lock.lock();
    current_.clear();
    changed_.notify_all();
  }
}

void MusicCache::waitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && current_.empty()); });
}

void MusicCache::trim() {
  struct Kept {
    fs::file_time_type time;
    std::uintmax_t size;
    fs::path file;
  };
  std::vector<Kept> kept;
  std::uint64_t total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    const auto time = it->last_write_time(entryError);
    if (entryError) continue;
    if (name.find(kPartMarker) != std::string::npos) {
      // A younger part file may still be growing in another process, so it stays and is not
      // counted in the total.
      if (now - time > kAbandonedAfter) fs::remove(it->path(), entryError);
      continue;
    }
    if (!endsWith(name, kExtension)) continue;
    const auto size = it->file_size(entryError);
    if (entryError) continue;
    kept.push_back({time, size, it->path()});
    total += size;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.time < b.time; });
  for (const Kept& piece : kept) {
    // With a limit of 100 and sizes 50, 40 and 30 from oldest to newest, the total of 120 drops to
    // 70 after one removal. A piece that cannot be removed stays counted, and the next one is
    // tried.
    if (total <= limitBytes_) break;
    if (fs::remove(piece.file, ec)) total -= piece.size;
  }
}

std::optional<std::size_t> clearMusicCache(const fs::path& folder) {
  std::error_code ec;
  // A folder that does not exist holds nothing to remove, which is a result of 0 and not a
  // failure.
  if (!fs::exists(folder, ec)) return std::size_t{0};
  std::size_t removed = 0;
  fs::directory_iterator it(folder, ec), end;
  if (ec) return std::nullopt;
  for (; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    const std::string name = it->path().filename().string();
    // Part files go whatever their age, unlike in `trim`.
    if (!endsWith(name, kExtension) && name.find(kPartMarker) == std::string::npos) continue;
    std::error_code entryError;
    if (fs::remove(it->path(), entryError)) ++removed;
  }
  return removed;
}

}  // namespace orvane
