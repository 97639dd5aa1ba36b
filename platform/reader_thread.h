#pragma once
// The thread a reader runs beside the scan (CReadAhead, CCopyLoader): a std::thread. The fuzzing
// build (QUORVEL_FUZZ) starts readers for thousands of inputs a second, where starting and ending
// a thread for each would cost more than the input (milliseconds under the sanitizers); there a
// reader's work goes to one of a few threads kept waiting for the next. Either way the work runs
// on a thread of its own, beside the caller, and join waits until it has returned.
#include <thread>

#ifdef QUORVEL_FUZZ
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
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
    worker->joining.store(true);
    for (uint32_t state; (state = worker->state.load()) == kHanded;) Wait(worker->state, state);
    worker->joining.store(false);
    worker->state.store(kIdle);
    worker->busy.store(false);  // free for the next call
  }

 private:
  // A kept thread goes from kIdle to kHanded (a call was handed to it) to kDone (the call has
  // returned), and back to kIdle when the call is joined. The two sides wait for each other on
  // the state word itself, with the system's futex calls, and a side wakes the other only where
  // it may be waiting: a condition variable would cost a few system calls more at each hand-over.
  static constexpr uint32_t kIdle = 0;
  static constexpr uint32_t kHanded = 1;
  static constexpr uint32_t kDone = 2;
  struct Worker {
    std::atomic<uint32_t> state{kIdle};
    std::atomic<bool> joining{false};  // join is waiting, or about to, for the call to return
    std::atomic<bool> busy{false};     // handed a call that has not been joined yet
    std::function<void()> job;         // the call, set while the state is kIdle
  };
  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "a futex word");

  // Sleeps while the word still holds the value (or until woken).
  static void Wait(std::atomic<uint32_t>& word, uint32_t value) {
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
  }
  static void Wake(std::atomic<uint32_t>& word) {
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }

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
        if (!kept->busy.exchange(true)) {
          worker = kept;
          break;
        }
      }
      if (worker == nullptr) {
        auto started = std::make_unique<Worker>();
        started->busy.store(true);
        std::thread(&Run, started.get()).detach();
        worker = started.release();
        Pool().push_back(worker);
      }
    }
    worker->job = std::move(job);
    worker->state.store(kHanded);
    Wake(worker->state);  // the thread sleeps between calls
    return worker;
  }

  static void Run(Worker* worker) {
    for (;;) {
      for (uint32_t state; (state = worker->state.load()) != kHanded;) Wait(worker->state, state);
      worker->job();
      worker->job = nullptr;
      worker->state.store(kDone);
      // join sets joining before it looks at the state (both in one total order), so either it
      // sees kDone, or it is seen here and woken.
      if (worker->joining.load()) Wake(worker->state);
    }
  }

  Worker* worker_ = nullptr;
};

#endif

}  // namespace platform
