// FileWriter: the log file's non-blocking writer. Lines go into a bounded queue that one
// background thread drains into the daily file "talmo.log.<UTC date>" of the log folder,
// starting a new file when the date changes and appending to an existing one. A day's file that
// reaches `max_file_bytes` moves to "<name>.1" (replacing the one before) and starts again empty,
// so a day keeps at most twice that.
// push() is thread-safe and never waits for the disk: a line that finds the queue full is dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
inline constexpr std::uintmax_t kMaxLogFileBytes = 16 * 1024 * 1024;

class FileWriter {
 public:
  FileWriter(std::filesystem::path folder, size_t capacity = kMaxPendingLines,
             std::uintmax_t max_file_bytes = kMaxLogFileBytes);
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
  void open_file(const std::string& name);
  void start_again();

  const std::filesystem::path folder_;
  const size_t capacity_;
  const std::uintmax_t max_file_bytes_;
  std::mutex mu_;
  std::condition_variable ready_;
  std::deque<std::pair<TimePoint, std::string>> pending_;  // guarded by mu_
  bool stopping_ = false;                                  // guarded by mu_
  // Owned by the writer thread only.
  File file_;
  std::string file_name_;
  std::uintmax_t file_bytes_ = 0;
  std::thread writer_;
};

}  // namespace talmo::logging
