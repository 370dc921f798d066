#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orvane {

// Watches a folder of device nodes (/dev/input) from a thread of its own, asleep until an entry
// there is created, removed, renamed or has its permissions changed. Then, once the folder has
// been quiet for a moment, it calls `changed` (on its own thread), and once more a second later:
// a device node can appear before the system has finished announcing the device, and the second
// call finds what the first was too early for.
class DeviceWatch {
 public:
  // Null (with the reason in `error`) when the folder cannot be watched.
  static std::unique_ptr<DeviceWatch> start(const std::filesystem::path& folder,
                                            std::function<void()> changed, std::string& error);
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;
  // Stops the thread and waits for it; `changed` is not called after this returns.
  ~DeviceWatch();

  // False once the folder itself has gone (it is watched no more; `changed` was called).
  bool watching() const { return watching_.load(); }

 private:
  DeviceWatch() = default;
  void run();

  std::function<void()> changed_;
  int inotifyFd_ = -1;
  int stopFd_ = -1;
  std::atomic<bool> watching_{true};
  std::thread thread_;
};

}  // namespace orvane
