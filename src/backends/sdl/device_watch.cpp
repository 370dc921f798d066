#include "backends/sdl/device_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

// How long the folder stays quiet before `changed` is called (a device brings several nodes,
// each created and then given its permissions), and when the second call follows.
constexpr auto kSettle = std::chrono::milliseconds(100);
constexpr auto kFollowUp = std::chrono::seconds(1);

// Reads every pending event; false when the folder itself is watched no more.
bool drainEvents(int fd) {
  bool stillWatched = true;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return stillWatched;  // EAGAIN: all read
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) stillWatched = false;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
}

}  // namespace

std::unique_ptr<DeviceWatch> DeviceWatch::start(const std::filesystem::path& folder,
                                                std::function<void()> changed, std::string& error) {
  std::unique_ptr<DeviceWatch> watch(new DeviceWatch());
  watch->changed_ = std::move(changed);
  watch->inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch->inotifyFd_ < 0) {
    error = std::string("inotify: ") + std::strerror(errno);
    return nullptr;
  }
  constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  if (::inotify_add_watch(watch->inotifyFd_, folder.c_str(), kMask) < 0) {
    error = folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  watch->stopFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (watch->stopFd_ < 0) {
    error = std::string("eventfd: ") + std::strerror(errno);
    return nullptr;
  }
  watch->thread_ = std::thread([w = watch.get()] { w->run(); });
  return watch;
}

DeviceWatch::~DeviceWatch() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  if (stopFd_ >= 0) ::close(stopFd_);
  if (inotifyFd_ >= 0) ::close(inotifyFd_);
}

void DeviceWatch::run() {
  enum class Due { Nothing, Settled, FollowUp };
  Due due = Due::Nothing;
  Clock::time_point dueAt;
  for (;;) {
    int timeoutMs = -1;
    if (due != Due::Nothing) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(dueAt - Clock::now()).count();
      timeoutMs = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd fds[2] = {{stopFd_, POLLIN, 0}, {inotifyFd_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    if ((fds[0].revents & POLLIN) != 0) return;
    // The folder went (or was renamed, or its file system unmounted), or the watch failed:
    // nothing more will be heard from it, and whoever relies on it must look for themselves.
    const bool broken =
        (ready < 0 && errno != EINTR) || (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    if (broken || ((fds[1].revents & POLLIN) != 0 && !drainEvents(inotifyFd_))) {
      watching_.store(false);
      changed_();
      return;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      due = Due::Settled;
      dueAt = Clock::now() + kSettle;
      continue;
    }
    if (due == Due::Nothing || Clock::now() < dueAt) continue;
    changed_();
    if (due == Due::Settled) {
      due = Due::FollowUp;
      dueAt = Clock::now() + kFollowUp;
    } else {
      due = Due::Nothing;
    }
  }
}

}  // namespace orvane
