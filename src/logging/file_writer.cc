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

FileWriter::FileWriter(std::filesystem::path folder, size_t capacity, std::uintmax_t max_file_bytes)
    : folder_(std::move(folder)),
      capacity_(capacity),
      max_file_bytes_(max_file_bytes),
      writer_([this] { drain(); }) {}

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

void FileWriter::open_file(const std::string& name) {
  const std::filesystem::path path = folder_ / name;
  file_.reset(open_private(path.c_str()));
  file_name_ = name;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  file_bytes_ = error ? 0 : size;
}

void FileWriter::start_again() {
  file_.reset();
  const std::filesystem::path path = folder_ / file_name_;
  std::error_code error;
  std::filesystem::rename(path, path.string() + ".1", error);
  if (error) std::filesystem::remove(path, error);  // bounded even when it cannot be kept
  open_file(file_name_);
}

void FileWriter::write(TimePoint at, const std::string& line) {
  const std::string name = log_file_name(at);
  if (name != file_name_) open_file(name);
  if (file_bytes_ > 0 && file_bytes_ + line.size() > max_file_bytes_) start_again();
  // A file that cannot be opened loses its lines; logging must never stop the program.
  if (file_) file_bytes_ += std::fwrite(line.data(), 1, line.size(), file_.get());
}

}  // namespace talmo::logging
