#include "auth/loopback.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <list>
#include <vector>

namespace talmo::auth {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::milliseconds(500);

// The last value of `key` in the query, as the listener reads repeated parameters.
std::optional<std::string> last_param(const httplib::Params& params, const char* key) {
  const auto [first, last] = params.equal_range(key);
  if (first == last) return std::nullopt;
  return std::prev(last)->second;
}

std::string_view reason_of(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Request Header Fields Too Large";
  }
}

std::string http_reply(int status, const std::string& page) {
  return fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: {}\r\n"
      "Cache-Control: no-store\r\nConnection: close\r\n\r\n{}",
      status, reason_of(status), page.size(), page);
}

}  // namespace

struct LoopbackListener::Connection {
  files::FileDescriptor fd;
  SteadyClock::time_point deadline;
  std::string received;
  std::string outgoing;  // the reply, once the request is whole
  std::size_t sent = 0;
  bool accepted = false;
  bool done = false;
};

LoopbackListener::LoopbackListener(std::string expected_state, CallbackAssets assets,
                                   files::FileDescriptor socket, files::FileDescriptor wake)
    : expected_state_(std::move(expected_state)),
      assets_(std::move(assets)),
      socket_(std::move(socket)),
      wake_(std::move(wake)) {}

Result<std::unique_ptr<LoopbackListener>> LoopbackListener::start(std::string expected_state,
                                                                  CallbackAssets assets) {
  // No SO_REUSEPORT (nor SO_REUSEADDR): no other socket may bind this port while it listens.
  files::FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  files::FileDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!socket.valid() || !wake.valid()) return AppError::auth("oauth_browser_failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.get(), SOMAXCONN) != 0 ||
      ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return AppError::auth("oauth_browser_failed");
  }
  std::unique_ptr<LoopbackListener> listener(new LoopbackListener(
      std::move(expected_state), std::move(assets), std::move(socket), std::move(wake)));
  listener->port_ = ntohs(address.sin_port);
  listener->thread_ = std::thread([self = listener.get()] { self->serve(); });
  return listener;
}

LoopbackListener::~LoopbackListener() {
  const std::uint64_t one = 1;
  (void)!::write(wake_.get(), &one, sizeof one);
  if (thread_.joinable()) thread_.join();
}

void LoopbackListener::serve() {
  std::list<Connection> connections;
  // Reads or writes what the connection is ready for; false once it is finished.
  const auto step = [this](Connection& c) {
    if (c.outgoing.empty()) {
      std::array<char, 4096> buffer;
      const ssize_t n = ::recv(c.fd.get(), buffer.data(), buffer.size(), 0);
      if (n < 0) return errno == EAGAIN || errno == EINTR;
      if (n == 0) return false;
      c.received.append(buffer.data(), static_cast<std::size_t>(n));
      const std::size_t head_end = c.received.find("\r\n\r\n");
      if (head_end == std::string::npos && c.received.size() <= kMaxRequestBytes) return true;
      const Reply reply = head_end == std::string::npos || head_end > kMaxRequestBytes
                              ? Reply{431, {}, false}
                              : answer(std::string_view(c.received).substr(0, head_end));
      c.outgoing = http_reply(reply.status, reply.page);
      c.accepted = reply.accepted;
      return true;
    }
    const ssize_t n =
        ::send(c.fd.get(), c.outgoing.data() + c.sent, c.outgoing.size() - c.sent, MSG_NOSIGNAL);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    c.sent += static_cast<std::size_t>(n);
    return c.sent < c.outgoing.size();
  };
  // The flow ends only once the browser has its page, or the connection that carried it ended.
  const auto finish = [this](Connection& c) {
    if (c.accepted) deliver_accepted();
    return true;
  };
  std::vector<pollfd> polled;
  while (true) {
    const auto now = SteadyClock::now();
    connections.remove_if([&](Connection& c) { return c.deadline <= now && finish(c); });
    polled.assign({{socket_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}});
    auto next_deadline = SteadyClock::time_point::max();
    for (const Connection& c : connections) {
      polled.push_back({c.fd.get(), static_cast<short>(c.outgoing.empty() ? POLLIN : POLLOUT), 0});
      next_deadline = std::min(next_deadline, c.deadline);
    }
    const int timeout =
        connections.empty()
            ? -1
            : static_cast<int>(
                  std::chrono::ceil<std::chrono::milliseconds>(next_deadline - now).count());
    if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) return;
    if (polled[1].revents != 0) return;
    std::size_t index = 2;
    for (Connection& c : connections) {
      if (polled[index++].revents != 0 && !step(c)) c.done = true;
    }
    connections.remove_if([&](Connection& c) { return c.done && finish(c); });
    if ((polled[0].revents & POLLIN) == 0) continue;
    while (true) {
      files::FileDescriptor accepted(
          ::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!accepted.valid()) break;
      if (connections.size() >= kMaxConnections) {
        finish(connections.front());
        connections.pop_front();
      }
      connections.push_back({.fd = std::move(accepted),
                             .deadline = SteadyClock::now() + kRequestDeadline,
                             .received = {},
                             .outgoing = {},
                             .sent = 0,
                             .accepted = false,
                             .done = false});
    }
  }
}

LoopbackListener::Reply LoopbackListener::answer(std::string_view request_head) {
  const std::string_view line = request_head.substr(0, request_head.find("\r\n"));
  const std::size_t method_end = line.find(' ');
  const std::size_t target_end = line.find(' ', method_end + 1);
  if (method_end == std::string_view::npos || target_end == std::string_view::npos) {
    return {400, {}, false};
  }
  if (line.substr(0, method_end) != "GET") return {405, {}, false};
  const std::string_view target = line.substr(method_end + 1, target_end - method_end - 1);
  const std::size_t query_start = target.find('?');
  if (target.substr(0, query_start) != "/callback") return {404, {}, false};
  httplib::Params query;
  if (query_start != std::string_view::npos) {
    httplib::detail::parse_query_text(std::string(target.substr(query_start + 1)), query);
  }
  return handle_callback(
      {last_param(query, "code"), last_param(query, "state"), last_param(query, "error")});
}

LoopbackListener::Reply LoopbackListener::handle_callback(const CallbackParams& params) {
  std::lock_guard lock(mu_);
  if (params.state.value_or("") != expected_state_) {
    forged_seen_ = true;
    return {400, callback_page(CallbackOutcome::kUnverified, assets_), false};
  }
  if (!accepted_) accepted_ = params;
  return {200,
          callback_page(params.error ? CallbackOutcome::kCancelled : CallbackOutcome::kSuccess,
                        assets_),
          true};
}

void LoopbackListener::deliver_accepted() {
  std::lock_guard lock(mu_);
  if (!accepted_ || result_) return;
  result_ = accepted_;
  arrived_.notify_all();
}

Result<CallbackParams> LoopbackListener::wait(const std::atomic<bool>& cancel,
                                              std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mu_);
  while (true) {
    if (result_) return *result_;
    if (cancel.load()) return AppError::auth("oauth_cancelled");
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return AppError::auth(forged_seen_ ? "oauth_state_mismatch" : "oauth_cancelled");
    }
    arrived_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

}  // namespace talmo::auth
