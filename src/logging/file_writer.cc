#include "logging/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logging/log_file.h"

namespace talmo::logging {
namespace {

// The file for appending, readable by this user alone (its lines name accounts); an older file
// made with wider rights is narrowed.
std::FILE* open_private(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);
  std::FILE* const file = ::fdopen(fd, "ab");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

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
    file_.reset(open_private((folder_ / name).c_str()));
    file_name_ = name;
  }
  // A file that cannot be opened loses its lines; logging must never stop the program.
  if (file_) std::fwrite(line.data(), 1, line.size(), file_.get());
}

}  // namespace talmo::logging
