// Runtime: the asynchronous task runtime of commands and background work, a standalone-Asio
// thread pool. Thread-safe. Tasks still queued when it is destroyed are dropped with it.
#pragma once

#include <cstddef>
#include <functional>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

namespace talmo::runtime {

class Runtime {
 public:
  explicit Runtime(std::size_t threads) : pool_(threads) {}
  ~Runtime() { shut_down(); }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Starts `task` on a worker; nobody waits for it.
  void spawn(std::function<void()> task) { asio::post(pool_, std::move(task)); }

  asio::thread_pool::executor_type executor() { return pool_.get_executor(); }

  // Drops queued tasks and waits for running ones; later spawns are dropped.
  void shut_down() {
    pool_.stop();
    pool_.join();
  }

 private:
  asio::thread_pool pool_;
};

}  // namespace talmo::runtime
