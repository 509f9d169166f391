// WalCheckpointer: copies the write-ahead log back into the database file on its own thread, so
// that no command pays for the checkpoint and its fsync inside a commit. Commits ask for a
// checkpoint once the log holds enough pages; the thread starts on the first request and keeps
// its own connection, so it never waits for the pool.
//
// Thread rules: request() may be called from any thread (it only signals); the destructor stops
// the thread after the checkpoint in progress, if any.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

namespace talmo::db {

class WalCheckpointer {
 public:
  // `pages`: the log size, in pages, from which a commit asks for a checkpoint.
  WalCheckpointer(std::filesystem::path path, int pages) : path_(std::move(path)), pages_(pages) {}
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Called after each commit with the log's size; asks for a checkpoint when it is large enough.
  void on_commit(int pages);

  // Blocks until `count` checkpoints have been run since construction and returns the number run.
  // For tests and benchmarks.
  std::uint64_t wait_for(std::uint64_t count);

 private:
  void run(const std::stop_token& stop);

  const std::filesystem::path path_;
  const int pages_;
  std::mutex mu_;
  std::condition_variable_any changed_;
  bool requested_ = false;  // GUARDED_BY(mu_)
  std::uint64_t done_ = 0;  // GUARDED_BY(mu_)
  std::jthread thread_;     // GUARDED_BY(mu_) while starting; last member: stopped first
};

}  // namespace talmo::db
