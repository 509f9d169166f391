#include "logging/file_writer.h"

#include "logging/log_file.h"

namespace talmo::logging {

FileWriter::FileWriter(std::filesystem::path folder, size_t capacity)
    : folder_(std::move(folder)), capacity_(capacity), writer_([this] { drain(); }) {}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  ready_.notify_one();
  writer_.join();
}

bool FileWriter::push(TimePoint at, std::string line) {
  {
    std::lock_guard lock(mu_);
    if (pending_.size() >= capacity_) return false;
    pending_.emplace_back(at, std::move(line));
  }
  ready_.notify_one();
  return true;
}

void FileWriter::drain() {
  std::deque<std::pair<TimePoint, std::string>> batch;
  while (true) {
    {
      std::unique_lock lock(mu_);
      ready_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopping with nothing left
      batch.swap(pending_);
    }
    for (const auto& [at, line] : batch) write(at, line);
    batch.clear();
    if (file_) std::fflush(file_.get());
  }
}

void FileWriter::write(TimePoint at, const std::string& line) {
  const std::string name = log_file_name(at);
  if (name != file_name_) {
    file_.reset(std::fopen((folder_ / name).c_str(), "ab"));
    file_name_ = name;
  }
  // A file that cannot be opened loses its lines; logging must never stop the program.
  if (file_) std::fwrite(line.data(), 1, line.size(), file_.get());
}

}  // namespace talmo::logging
