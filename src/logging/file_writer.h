// FileWriter: the log file's non-blocking writer. Lines go into a bounded queue that one
// background thread drains into the daily file "talmo.log.<UTC date>" of the log folder,
// starting a new file when the date changes and appending to an existing one.
// push() is thread-safe and never waits for the disk: a line that finds the queue full is dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "time/clock.h"

namespace talmo::logging {

inline constexpr size_t kMaxPendingLines = 128000;

class FileWriter {
 public:
  FileWriter(std::filesystem::path folder, size_t capacity = kMaxPendingLines);
  // Writes every line still queued, then stops the writer thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Queues one line (with its line break) stamped at `at`; false when it was dropped.
  bool push(TimePoint at, std::string line);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  void drain();
  void write(TimePoint at, const std::string& line);

  const std::filesystem::path folder_;
  const size_t capacity_;
  std::mutex mu_;
  std::condition_variable ready_;
  std::deque<std::pair<TimePoint, std::string>> pending_;  // guarded by mu_
  bool stopping_ = false;                                  // guarded by mu_
  // Owned by the writer thread only.
  File file_;
  std::string file_name_;
  std::thread writer_;
};

}  // namespace talmo::logging
