#include "auth/google_sign_in.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "auth/launch_page.h"
#include "auth/loopback.h"
#include "auth/oauth.h"
#include "auth/sync_confirmation.h"
#include "testing/account_fixture.h"

namespace talmo::auth {
namespace {

// Plays the system browser on its own thread: it reads the page it was handed, as a browser
// would, and `visit` gets the authorization URL the page leads to.
class BrowserOpener final : public host::Opener {
 public:
  explicit BrowserOpener(std::function<void(const std::string&)> visit)
      : visit_(std::move(visit)) {}
  ~BrowserOpener() override { join(); }
  // Waits until the browser has finished its visit.
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  bool open_page(const std::filesystem::path& page) override {
    page_ = page;
    page_mode_ = std::filesystem::status(page).permissions();
    folder_mode_ = std::filesystem::status(page.parent_path()).permissions();
    std::ifstream in(page);
    opened_ = launch_page_target({std::istreambuf_iterator<char>(in), {}});
    thread_ = std::thread([this, url = opened_] { visit_(url); });
    return !opened_.empty();
  }
  std::string opened_;
  std::filesystem::path page_;
  std::filesystem::perms page_mode_{};
  std::filesystem::perms folder_mode_{};

 private:
  std::function<void(const std::string&)> visit_;
  std::thread thread_;
};

struct Page {
  int status = 0;
  std::string body;
};

// GET of a full http URL; follows redirects like a browser when asked.
Page browse(const std::string& url, bool follow = true) {
  const auto path_start = url.find('/', 7);
  httplib::Client client(url.substr(0, path_start));
  client.set_follow_location(follow);
  const auto reply = client.Get(url.substr(path_start));
  if (!reply) return {};
  return {reply->status, reply->body};
}

std::string query_value(const std::string& url, const std::string& key) {
  const auto at = url.find(key + "=");
  const auto end = url.find('&', at);
  return url.substr(at + key.size() + 1,
                    end == std::string::npos ? end : end - at - key.size() - 1);
}

int port_of(const std::string& url) {
  const std::string redirect = query_value(url, "redirect_uri");  // form-encoded
  const auto colon = redirect.find("%3A", 10);
  return std::stoi(redirect.substr(colon + 3));
}

class GoogleSignInTest : public testing::AccountFixture {
 protected:
  Result<AuthStatus> run_with(std::function<void(const std::string&)> visit,
                              std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    opener_ = std::make_shared<BrowserOpener>(std::move(visit));
    services_.opener = opener_;
    services_.google.deadline = deadline;
    auto status = google_.run(services_, app_, db_.pool(), std::nullopt);
    opener_->join();
    return status;
  }
  std::string base(const std::string& url) {
    return "http://127.0.0.1:" + std::to_string(port_of(url));
  }

  GoogleSignIn google_{CallbackAssets{"", R"({"happy":"</SCRIPT>"})", R"({"hungry":1})"}};
  std::shared_ptr<BrowserOpener> opener_;
};

TEST_F(GoogleSignInTest, BrowserFollowingTheRedirectSignsIn) {
  Page landed;
  int silent = -1;
  const auto status = run_with([&](const std::string& url) {
    // A connection that never sends anything, and an icon request, come first.
    silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_of(url)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address);
    EXPECT_EQ(browse(base(url) + "/favicon.ico").status, 404);
    landed = browse(url);
  });
  ASSERT_TRUE(status.ok()) << status.error().message();
  ::close(silent);
  // The address went through a page only this user could read, gone once the flow ended.
  using std::filesystem::perms;
  EXPECT_EQ(opener_->page_mode_, perms::owner_read | perms::owner_write);
  EXPECT_EQ(opener_->folder_mode_, perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(opener_->page_));
  EXPECT_EQ(status->email, "google.user@example.com");
  EXPECT_EQ(load_session(*vault_)->email, "google.user@example.com");
  EXPECT_EQ(sync_->requests(), std::vector<std::string>{"login"});
  EXPECT_TRUE(*sync_confirmation_pending(services_, db_.pool()))
      << "the browser chose the account: nothing syncs before the user has seen it";
  EXPECT_EQ(landed.status, 200);
  EXPECT_NE(landed.body.find("Đăng nhập thành công"), std::string::npos);
  EXPECT_NE(landed.body.find(R"({"happy":"<\/script>"})"), std::string::npos);

  // The authorization request carried PKCE S256 and the exchange the matching verifier (the test
  // service refuses any other).
  EXPECT_EQ(query_value(opener_->opened_, "code_challenge_method"), "S256");
  EXPECT_EQ(query_value(opener_->opened_, "scope"), "openid+email+profile");
  const auto exchange = service_.requests().back();
  EXPECT_EQ(exchange.path, "/api/auth/oauth/google");
  EXPECT_EQ(exchange.authorization, std::nullopt);
  const auto body = Json::parse(exchange.body);
  EXPECT_EQ(body["deviceIdHash"], testing::kTestDeviceId);
  EXPECT_EQ(code_challenge(body["codeVerifier"]), query_value(opener_->opened_, "code_challenge"));
}

TEST_F(GoogleSignInTest, WithoutAClientIdentifierNoBrowserIsSent) {
  services_.google.client_id.clear();
  bool visited = false;
  EXPECT_EQ(run_with([&](const std::string&) { visited = true; }).error(),
            AppError::auth("oauth_unavailable"));
  EXPECT_TRUE(opener_->opened_.empty());
  EXPECT_FALSE(visited);
  EXPECT_FALSE(google_sign_in_enabled(services_));
}

TEST_F(GoogleSignInTest, ForgedCallbackGetsAnErrorPageAndTheRealOneStillCounts) {
  Page forged;
  Page similar;
  const auto status = run_with([&](const std::string& url) {
    forged = browse(base(url) + "/callback?code=evil&state=0123");
    similar = browse(base(url) + "/callbackx?code=evil&state=" + query_value(url, "state"));
    browse(url);
  });
  ASSERT_TRUE(status.ok()) << status.error().message();
  EXPECT_EQ(forged.status, 400);
  EXPECT_EQ(similar.status, 404);
}

TEST_F(GoogleSignInTest, OnlyForgedCallbacksUntilTheDeadlineIsAStateMismatch) {
  const auto status =
      run_with([&](const std::string& url) { browse(base(url) + "/callback?code=evil&state=bad"); },
               std::chrono::milliseconds(1500));
  EXPECT_EQ(status.error(), AppError::auth("oauth_state_mismatch"));
  EXPECT_FALSE(vault_->get().has_value());
}

TEST_F(GoogleSignInTest, DeniedAccessShowsTheCancelledPage) {
  Page landed;
  const auto status = run_with([&](const std::string& url) {
    landed = browse(base(url) + "/callback?error=access_denied&state=" + query_value(url, "state"));
  });
  EXPECT_EQ(status.error(), AppError::auth("oauth_cancelled"));
  EXPECT_NE(landed.body.find("Đã huỷ đăng nhập"), std::string::npos);
}

TEST_F(GoogleSignInTest, CancelEndsTheWaitAndASecondFlowIsRefusedMeanwhile) {
  std::promise<int> port;
  auto waiting = std::async(std::launch::async, [&] {
    return run_with([&](const std::string& url) { port.set_value(port_of(url)); });
  });
  const int listener_port = port.get_future().get();
  EXPECT_EQ(google_.run(services_, app_, db_.pool(), std::nullopt).error(),
            AppError::auth("oauth_in_progress"));
  google_.cancel();
  EXPECT_EQ(waiting.get().error(), AppError::auth("oauth_cancelled"));
  EXPECT_EQ(browse("http://127.0.0.1:" + std::to_string(listener_port) + "/callback").status, 0);

  google_.close();
  EXPECT_EQ(google_.run(services_, app_, db_.pool(), std::nullopt).error(),
            AppError::auth("oauth_cancelled"));
}

TEST_F(GoogleSignInTest, ExchangeFailuresStoreNothing) {
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const struct {
    int status;
    std::string body;
    AppError expected;
  } kCases[] = {
      {400, R"({"error":{"code":"oauth_exchange_failed"}})",
       AppError::auth("oauth_exchange_failed")},
      {200, R"({"sessionToken":"t"})", AppError::network("network")},
      {200, R"({"sessionToken":"t","email":""})", AppError::network("network")},
      {200, "<html>Sign in to the Wi-Fi</html>", AppError::network("network")},
      {200, R"({"sessionToken":"t","email":"g@example.com","x":)" + deep + "}",
       AppError::network("network")},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.body.substr(0, 60));
    service_.clear_faults();
    service_.add_fault({.path = "/api/auth/oauth/google", .status = row.status, .body = row.body});
    const auto status = run_with([](const std::string& url) { browse(url); });
    EXPECT_EQ(status.error(), row.expected);
  }
  EXPECT_FALSE(vault_->get().has_value());
  EXPECT_TRUE(app_.events().empty());
}

int connect_to(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

TEST(LoopbackListenerTest, NoOtherSocketCanBindItsPort) {
  auto listener = LoopbackListener::start("s", {});
  ASSERT_TRUE(listener);
  for (const bool share : {false, true}) {
    SCOPED_TRACE(share ? "with SO_REUSEPORT" : "with SO_REUSEADDR");
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, share ? SO_REUSEPORT : SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>((*listener)->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
}

TEST(LoopbackListenerTest, ClientsThatDripBytesNeitherHoldTheCallbackNorStayOpen) {
  auto listener = LoopbackListener::start("s", {});
  ASSERT_TRUE(listener);
  const int port = (*listener)->port();
  std::vector<int> drippers;
  for (int i = 0; i < 100; ++i) {
    drippers.push_back(connect_to(port));
    ::send(drippers.back(), "GET /callback?sta", 17, MSG_NOSIGNAL);
  }
  EXPECT_EQ(browse("http://127.0.0.1:" + std::to_string(port) + "/callback?code=c&state=s").status,
            200);
  const std::atomic<bool> cancel{false};
  const auto params =
      (*listener)->wait(cancel, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  ASSERT_TRUE(params);
  EXPECT_EQ(params->code, "c");

  // A dripper that keeps sending is still closed once its whole request has had its time.
  const int dripper = drippers.front();
  bool closed = false;
  for (int i = 0; i < 100 && !closed; ++i) {
    ::send(dripper, "t", 1, MSG_NOSIGNAL);
    pollfd polled{dripper, POLLIN, 0};
    char byte = 0;
    closed = ::poll(&polled, 1, 200) == 1 && ::recv(dripper, &byte, 1, 0) <= 0;
  }
  EXPECT_TRUE(closed);
  for (const int fd : drippers) ::close(fd);
}

TEST(OAuthPiecesTest, TokensChallengeAndEscaping) {
  const PkcePair pkce = make_pkce_pair();
  EXPECT_EQ(pkce.verifier.size(), 64u);
  EXPECT_EQ(pkce.verifier.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(pkce.challenge.size(), 43u);
  EXPECT_NE(random_hex_token(), random_hex_token());
  // RFC 7636's example pair.
  EXPECT_EQ(code_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  EXPECT_EQ(escape_script_data("a</script>b</ScRiPt c<script"), "a<\\/script>b<\\/script c<script");
}

}  // namespace
}  // namespace talmo::auth
