#include "logging/logging.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/base_sink.h>

#include "logging/file_writer.h"
#include "text/one_line.h"

namespace talmo::logging {
namespace {

constexpr const char* kLinePattern = "%Y-%m-%dT%H:%M:%S.%fZ %^%l%$ %n: %v";
// The most bytes of a message kept in its line, after escaping.
constexpr std::size_t kMaxMessageBytes = 16 * 1024;

// Writes each record as exactly one line whatever its message holds: a value from outside (a
// page, a service, a file) that reaches a message can neither start a line of its own nor
// restyle a terminal, and no message can make a line without bound.
class OneLineFormatter final : public spdlog::formatter {
 public:
  OneLineFormatter() : inner_(kLinePattern, spdlog::pattern_time_type::utc) {}

  void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
    const std::string message = text::one_line(
        std::string_view(msg.payload.data(), msg.payload.size()), kMaxMessageBytes, "\u2026[cut]");
    spdlog::details::log_msg safe = msg;
    safe.payload = message;
    inner_.format(safe, dest);
    // The console's colours are placed by these.
    msg.color_range_start = safe.color_range_start;
    msg.color_range_end = safe.color_range_end;
  }

  std::unique_ptr<spdlog::formatter> clone() const override {
    return std::make_unique<OneLineFormatter>();
  }

 private:
  spdlog::pattern_formatter inner_;
};

// Formats a line on the caller's thread and leaves the disk to the writer thread.
class QueuedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit QueuedFileSink(std::filesystem::path folder) : writer_(std::move(folder)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    writer_.push(msg.time, fmt::to_string(line));
  }
  void flush_() override {}

 private:
  FileWriter writer_;
};

struct Registry {
  std::mutex mu;
  LogFilter filter = LogFilter::from_variable(nullptr);                         // guarded by mu
  std::vector<spdlog::sink_ptr> sinks;                                          // guarded by mu
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;  // guarded by mu
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::unique_ptr<spdlog::formatter> utc_formatter() { return std::make_unique<OneLineFormatter>(); }

void configure(spdlog::logger& target_logger, const Registry& state) {
  target_logger.sinks() = state.sinks;
  target_logger.set_level(state.filter.level_for(target_logger.name()));
}

}  // namespace

LoggingGuard::~LoggingGuard() {
  if (!has_file_) return;
  Registry& state = registry();
  std::lock_guard lock(state.mu);
  state.sinks.resize(1);  // the console stays; the file sink's writer drains and stops
  for (auto& [name, existing] : state.loggers) configure(*existing, state);
}

LoggingGuard install_logging(const LoggingOptions& options) {
  LoggingGuard guard;
  std::vector<spdlog::sink_ptr> sinks;
  auto console = std::make_shared<spdlog::sinks::ansicolor_stdout_sink_mt>(
      options.colour ? spdlog::color_mode::always : spdlog::color_mode::never);
  console->set_formatter(utc_formatter());
  sinks.push_back(std::move(console));

  if (options.file_folder) {
    std::error_code error;
    std::filesystem::create_directories(*options.file_folder, error);
    // The folder is this user's alone, like the lines it keeps.
    if (!error) {
      std::filesystem::permissions(*options.file_folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
    }
    if (!error) {
      auto file = std::make_shared<QueuedFileSink>(*options.file_folder);
      file->set_formatter(utc_formatter());
      sinks.push_back(std::move(file));
      guard.has_file_ = true;
    }
  }

  Registry& state = registry();
  std::lock_guard lock(state.mu);
  state.filter = options.filter;
  state.sinks = std::move(sinks);
  for (auto& [name, existing] : state.loggers) configure(*existing, state);
  return guard;
}

std::shared_ptr<spdlog::logger> logger(std::string_view target) {
  Registry& state = registry();
  std::lock_guard lock(state.mu);
  if (auto found = state.loggers.find(target); found != state.loggers.end()) return found->second;
  auto created = std::make_shared<spdlog::logger>(std::string(target));
  configure(*created, state);
  state.loggers.emplace(std::string(target), created);
  return created;
}

}  // namespace talmo::logging
