#pragma once

// Fails a test that hangs: a read that waits on a FIFO cannot be interrupted from inside the test, so
// after the deadline the whole test program ends with a failure instead of waiting for CTest's timeout.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::seconds deadline = std::chrono::seconds(5))
        : what_(std::move(what)), thread_([this, deadline] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, deadline, [this] { return finished_; })) {
                  std::fprintf(stderr, "FAILED: hung for more than %lld s: %s\n",
                               static_cast<long long>(deadline.count()), what_.c_str());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
