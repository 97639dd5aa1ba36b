#pragma once
// The thread a reader runs beside the scan (CReadAhead, CCopyLoader): a std::thread. The fuzzing
// build (QUORVEL_FUZZ) starts readers for thousands of inputs a second, where starting and ending
// a thread for each would cost more than the input (milliseconds under the sanitizers); there a
// reader's work goes to one of a few threads kept waiting for the next. Either way the work runs
// on a thread of its own, beside the caller, and join waits until it has returned.
#include <thread>

#ifdef QUORVEL_FUZZ
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#endif

namespace platform {

#ifndef QUORVEL_FUZZ

using ReaderThread = std::thread;

#else

class ReaderThread {
 public:
  ReaderThread() = default;
  // Hands the call to a kept thread that is free, starting one when none is (std::system_error
  // when none can be had, as for std::thread).
  template <class Function, class... Args>
  explicit ReaderThread(Function&& function, Args&&... args)
      : worker_(Hand(std::bind(std::forward<Function>(function), std::forward<Args>(args)...))) {}
  ReaderThread(ReaderThread&& other) noexcept : worker_(std::exchange(other.worker_, nullptr)) {}
  ReaderThread& operator=(ReaderThread&& other) noexcept {
    if (joinable()) std::terminate();  // as std::thread does
    worker_ = std::exchange(other.worker_, nullptr);
    return *this;
  }
  ~ReaderThread() {
    if (joinable()) std::terminate();
  }

  bool joinable() const { return worker_ != nullptr; }
  void join() {
    Worker* worker = std::exchange(worker_, nullptr);
    std::unique_lock<std::mutex> lock(worker->mutex);
    worker->changed.wait(lock, [&] { return !worker->job; });
    worker->busy = false;  // free for the next call (only this side sets it, under the pool's lock)
  }

 private:
  struct Worker {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;  // the call being run; empty once it has returned
    bool busy = false;          // handed a call that has not been joined yet
    std::thread thread;
  };

  static std::mutex& PoolMutex() {
    static std::mutex mutex;
    return mutex;
  }
  // The kept threads, never ended: they wait for calls until the process exits.
  static std::vector<Worker*>& Pool() {
    static auto* pool = new std::vector<Worker*>;
    return *pool;
  }

  static Worker* Hand(std::function<void()> job) {
    Worker* worker = nullptr;
    {
      std::lock_guard<std::mutex> lock(PoolMutex());
      for (Worker* kept : Pool()) {
        std::lock_guard<std::mutex> workerLock(kept->mutex);
        if (!kept->busy) {
          kept->busy = true;
          worker = kept;
          break;
        }
      }
      if (worker == nullptr) {
        auto started = std::make_unique<Worker>();
        started->busy = true;
        started->thread = std::thread(&Run, started.get());
        started->thread.detach();
        worker = started.release();
        Pool().push_back(worker);
      }
    }
    {
      std::lock_guard<std::mutex> lock(worker->mutex);
      worker->job = std::move(job);
    }
    worker->changed.notify_all();
    return worker;
  }

  static void Run(Worker* worker) {
    std::unique_lock<std::mutex> lock(worker->mutex);
    for (;;) {
      worker->changed.wait(lock, [&] { return static_cast<bool>(worker->job); });
      std::function<void()> job = worker->job;
      lock.unlock();
      job();
      lock.lock();
      worker->job = nullptr;
      worker->changed.notify_all();
    }
  }

  Worker* worker_ = nullptr;
};

#endif

}  // namespace platform
