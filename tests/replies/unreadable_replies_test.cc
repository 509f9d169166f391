// Every client that reads a web service's 2xx reply, against the test web service: a body that is
// not JSON, nests past the bound or lacks what the command needs is refused with the error its
// command reports, and nothing is kept from it (no session stored or dropped, no cursor moved, no
// push marked done, no manifest held). Each client then takes an honest reply, so every refusal
// is the body's doing. Every refusal, a reply too long or cut off mid-transfer among them, leaves
// exactly one log line saying which endpoint answered what and why it was refused. Google sign-in,
// which needs a browser, has its own table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "audio/media_store.h"
#include "auth/profile.h"
#include "auth/sign_in.h"
#include "http/refused_reply.h"
#include "remote_config/app_config.h"
#include "share/create_share_link.h"
#include "sync/client.h"
#include "sync/cycle.h"
#include "testing/account_fixture.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/log_capture.h"
#include "testing/minisign_signer.h"
#include "time/format.h"
#include "update/updater.h"

namespace talmo::testing {
namespace {

constexpr const char* kEmail = "ann@example.com";

class UnreadableReplyTest;
using Step = std::function<std::string(UnreadableReplyTest&)>;

struct Client {
  const char* name;
  const char* path;         // the endpoint whose reply is scripted
  std::string honest;       // an object the client takes
  std::string wrong_shape;  // JSON without what the command needs; empty when nothing is read
  const char* refusal;      // how every unreadable reply begins to be reported
  std::function<void(UnreadableReplyTest&)> prepare;
  Step run;     // "ok" or the failure's debug text
  Step stored;  // what the client may keep
};

void PrintTo(const Client& client, std::ostream* out) { *out << client.name; }

// `object` with one more member whose value is `value`.
std::string with_member(const std::string& object, const std::string& value) {
  const std::string separator = object == "{}" ? "" : ",";
  return object.substr(0, object.size() - 1) + separator + R"("padding":)" + value + "}";
}

std::string nested_arrays(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

template <typename T>
std::string outcome(const T& result) {
  return result ? "ok" : result.error().debug();
}

class UnreadableReplyTest : public AccountFixture, public ::testing::WithParamInterface<Client> {
 public:
  // For the table's steps.
  using AccountFixture::app_;
  using AccountFixture::db_;
  using AccountFixture::service_;
  using AccountFixture::services_;

  // A session the service knows, stored as sign-in stores it.
  void sign_in() {
    service_.add_user(kEmail, "pw", true, "Ann");
    service_.with_store([&](fake_service::Store& store) {
      token_ = *fake_service::open_session(store, kEmail, {{"deviceIdHash", kTestDeviceId}});
    });
    ASSERT_TRUE(auth::save_session(*vault_, {token_, kEmail}));
  }

  std::string query(const std::string& sql) {
    auto connection = db_.connection();
    std::string joined;
    for (const auto& value : column_texts(*connection, sql)) joined += value + ";";
    return joined;
  }

  // The session, what windows and sync were told, and the local data's account.
  std::string account_state() {
    const auto session = auth::load_session(*vault_);
    return (session ? session->token + " " + session->email : "no session") + " | " +
           std::to_string(app_.events().size()) + " events | " +
           std::to_string(sync_->requests().size()) + " sync requests | " +
           query("SELECT ifnull(account_email, '-') FROM sync_state");
  }

  std::string sync_state() {
    return query(
        "SELECT last_synced_usn || ' ' || (SELECT COUNT(*) FROM sync_outbox WHERE needs_push = 1) "
        "|| ' ' || (SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1) || ' ' || "
        "(SELECT exp FROM pet_state) FROM sync_state");
  }

  std::string sync_cycle() {
    if (token_.empty()) {
      service_.with_store([&](fake_service::Store& store) {
        token_ = *fake_service::open_session(store, kEmail, {{"deviceIdHash", kTestDeviceId}});
      });
    }
    const sync::SyncContext context{
        .pool = db_.pool(),
        .clock = clock_,
        .transport = sync::http_sync_transport(client_, service_.base_url(), token_),
        .account_current = nullptr};
    const sync::CycleStatus cycle = sync::run_sync_cycle(context, kEmail);
    return cycle ? "ok" : cycle.error().debug();
  }

  std::string check_for_update() {
    static const MinisignSigner signer;
    const auto updater = update::Updater::create(
        {.endpoints = {service_.base_url() + "/update/latest.json"},
         .public_key = signer.public_key(),
         .current_version = "0.2.2",
         .target = "linux-x86_64",
         .package_file = db_.dir() / "update" / "package"},
        client_, std::make_shared<update::ProgramFileInstaller>(db_.dir() / "talmo"));
    if (!updater) return updater.error().debug();
    return outcome(updater->check());
  }

  std::string fetch_manifest() {
    audio::fetch_tts_manifest(manifest_, *client_, service_.base_url() + "/media/en");
    return manifest_.loaded() ? "ok" : "no manifest";
  }

  std::string token_;
  FakeClock clock_{from_unix_millis(1784016000000)};
  std::shared_ptr<const http::HttpClient> client_ = std::make_shared<http::HttpClient>();
  audio::TtsManifestState manifest_;
};

// Past every client's bound on a reply's length (a pull page and the manifest have the largest).
const std::string kPastEveryBound =
    "\"" + std::string(std::max(sync::kMaxPullReplyBytes, audio::kMaxManifestBytes), 'x') + "\"";

// Each refusal leaves one line naming the endpoint, status, content type, length and reason, and
// nothing of the body or the session.
void expect_one_refusal_line(const std::string& log, const std::string& path,
                             const std::string& content_type, std::size_t length,
                             http::ReplyRefusal reason, const std::string& secret) {
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_TRUE(log.starts_with("warning talmo_lib::http: ")) << log;
  for (const std::string& part :
       {path + ":", std::string("status 200"), "\"" + content_type + "\"",
        reason == http::ReplyRefusal::kTooLarge ? std::string(", over ")
                                                : ", " + std::to_string(length) + " bytes:",
        std::string(http::refusal_name(reason)) + "\n"}) {
    EXPECT_NE(log.find(part), std::string::npos) << part << " in " << log;
  }
  for (const std::string& leak : {std::string("Wi-Fi"), std::string("xxxx"), std::string("[["),
                                  std::string(kEmail), secret}) {
    if (!leak.empty()) {
      EXPECT_EQ(log.find(leak), std::string::npos) << leak << " in " << log;
    }
  }
}

TEST_P(UnreadableReplyTest, IsRefusedAndLoggedOnceAndLeavesNothingBehindWhileAnHonestReplyIsTaken) {
  const Client& client = GetParam();
  client.prepare(*this);
  const std::string before = client.stored(*this);
  struct Body {
    const char* name;
    std::string text;
    http::ReplyRefusal reason;
    std::string content_type = "application/json";
    bool cut = false;  // the connection ends after half of it
  };
  std::vector<Body> bodies = {
      {"a portal's page", "<html><body>Sign in to the Wi-Fi</body></html>",
       http::ReplyRefusal::kNotJson, "text/html; charset=utf-8"},
      {"cut short", client.honest.substr(0, client.honest.size() - 1),
       http::ReplyRefusal::kNotJson},
      {"one past the bound", with_member(client.honest, nested_arrays(64)),
       http::ReplyRefusal::kTooDeep},
      {"10,000 deep", with_member(client.honest, nested_arrays(10000)),
       http::ReplyRefusal::kTooDeep},
      {"too long", with_member(client.honest, kPastEveryBound), http::ReplyRefusal::kTooLarge},
      {"cut off mid-transfer", client.honest, http::ReplyRefusal::kCutShort, "application/json",
       true},
  };
  if (!client.wrong_shape.empty()) {
    bodies.push_back({"the wrong shape", client.wrong_shape, http::ReplyRefusal::kWrongShape});
  }
  for (const Body& body : bodies) {
    SCOPED_TRACE(body.name);
    service_.clear_faults();
    service_.add_fault({.path = client.path,
                        .status = 200,
                        .body = body.text,
                        .content_type = body.content_type,
                        .cut = body.cut});
    const LogCapture log("talmo_lib::http");
    const std::string refused = client.run(*this);
    // A reply too long is never read, and one cut off never ends, so each client reports them as
    // it reports a lost connection.
    if (body.reason == http::ReplyRefusal::kTooLarge || body.cut) {
      EXPECT_NE(refused, "ok");
    } else {
      EXPECT_TRUE(refused.starts_with(client.refusal)) << refused;
    }
    EXPECT_EQ(client.stored(*this), before);
    expect_one_refusal_line(log.lines(), client.path, body.content_type,
                            body.cut ? body.text.size() / 2 : body.text.size(), body.reason,
                            token_);
  }
  service_.clear_faults();
  service_.add_fault(
      {.path = client.path, .status = 200, .body = with_member(client.honest, nested_arrays(63))});
  const LogCapture log("talmo_lib::http");
  EXPECT_EQ(client.run(*this), "ok");
  EXPECT_EQ(log.lines(), "");
}

const Client kClients[] = {
    {"auth_login", "/api/auth/login", R"({"sessionToken":"tok-1"})",
     R"({"user":{"email":"ann@example.com"}})", "Network(network)",
     [](UnreadableReplyTest& t) { t.service_.add_user(kEmail, "pw"); },
     [](UnreadableReplyTest& t) {
       return outcome(auth::auth_login(t.services_, t.app_, t.db_.pool(), kEmail, "pw"));
     },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_register", "/api/auth/register", R"({"ok":true})", "", "Network(network)",
     [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) {
       return outcome(auth::auth_register(t.services_, kEmail, "longpassword", "Ann", {}));
     },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_me", "/api/auth/me", R"({"user":{"email":"ann@example.com"},"devices":[]})",
     R"({"user":{"name":"Ann"},"devices":[]})", "Network(network)",
     [](UnreadableReplyTest& t) { t.sign_in(); },
     [](UnreadableReplyTest& t) { return outcome(auth::auth_me(t.services_, t.app_)); },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_list_devices", "/api/devices", R"({"devices":[]})", R"("devices")", "Network(network)",
     [](UnreadableReplyTest& t) { t.sign_in(); },
     [](UnreadableReplyTest& t) { return outcome(auth::auth_list_devices(t.services_, t.app_)); },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_logout_device", "/api/devices/s1/logout", "{}", "", "Network(network)",
     [](UnreadableReplyTest& t) { t.sign_in(); },
     [](UnreadableReplyTest& t) {
       return outcome(auth::auth_logout_device(t.services_, t.app_, "s1"));
     },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_update_profile", "/api/auth/profile", "{}", "", "Network(network)",
     [](UnreadableReplyTest& t) { t.sign_in(); },
     [](UnreadableReplyTest& t) {
       return outcome(auth::auth_update_profile(t.services_, t.app_, "Ann"));
     },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"auth_forgot", "/api/auth/forgot", "{}", "", "Network(network)", [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) { return outcome(auth::auth_forgot(t.services_, kEmail)); },
     [](UnreadableReplyTest& t) { return t.account_state(); }},
    {"sync push", "/api/sync/push", R"({"accepted":1,"duplicates":0,"clamped":0})",
     R"({"accepted":1})", "Unreachable(",
     [](UnreadableReplyTest& t) {
       auto c = t.db_.connection();
       exec(*c,
            "INSERT INTO sync_outbox (event_id, event_type, card_uid, occurred_at, needs_push) "
            "VALUES ('e1', 'review', 'u1', '2026-07-14T10:00:00.000Z', 1)");
     },
     [](UnreadableReplyTest& t) { return t.sync_cycle(); },
     [](UnreadableReplyTest& t) { return t.sync_state(); }},
    {"sync push-cards", "/api/sync/push-cards",
     R"({"results":[{"cardUid":"uid-own","outcome":"applied"}],"clamped":0})",
     R"({"results":{},"clamped":0})", "Unreachable(",
     [](UnreadableReplyTest& t) {
       auto c = t.db_.connection();
       const auto id = add_card(*c, {.word = "own", .uid = "uid-own"});
       exec(*c,
            "UPDATE vocab_cards SET sync_dirty = 1, client_updated_at = "
            "'2026-07-14T10:00:00.000Z' WHERE id = ?1",
            id);
     },
     [](UnreadableReplyTest& t) { return t.sync_cycle(); },
     [](UnreadableReplyTest& t) { return t.sync_state(); }},
    {"sync pull", "/api/sync/pull", R"({"events":[],"cards":[],"nextSince":5,"hasMore":false})",
     R"({"events":[],"cards":[],"nextSince":"5","hasMore":false})", "Unreachable(",
     [](UnreadableReplyTest&) {}, [](UnreadableReplyTest& t) { return t.sync_cycle(); },
     [](UnreadableReplyTest& t) { return t.sync_state(); }},
    {"create_share_link", "/api/share/create", R"({"id":"abc"})", R"({"id":["abc"]})",
     "ShareLink(bad response from share server: ", [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) {
       return outcome(share::create_share_link(*t.client_, t.service_.base_url(),
                                               "https://talmo.example",
                                               {"stats", {}, 3, 40, 2, "en"}));
     },
     [](UnreadableReplyTest&) { return std::string("nothing is kept"); }},
    {"fetch_app_config", "/api/config/app", R"({"authRequired":true,"killSwitch":false})",
     R"({"authRequired":true})",
     "Network(bad response from config server: ", [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) {
       return outcome(remote_config::fetch_app_config(*t.client_, t.service_.base_url()));
     },
     [](UnreadableReplyTest&) { return std::string("nothing is kept"); }},
    {"update feed", "/update/latest.json",
     R"({"version":"0.3.0","url":"https://talmo.example/p","signature":"s"})", R"(["0.3.0"])",
     "UpdateError(invalid release feed: ", [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) { return t.check_for_update(); },
     [](UnreadableReplyTest&) { return std::string("nothing is kept"); }},
    {"media manifest", "/media/en/manifest.json", R"({"version":"v1","slugs":["hello"]})",
     R"({"version":"v1","slugs":"hello"})", "no manifest", [](UnreadableReplyTest&) {},
     [](UnreadableReplyTest& t) { return t.fetch_manifest(); },
     [](UnreadableReplyTest& t) { return t.manifest_.version().value_or("no manifest"); }},
};

INSTANTIATE_TEST_SUITE_P(EveryClient, UnreadableReplyTest, ::testing::ValuesIn(kClients),
                         [](const ::testing::TestParamInfo<Client>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ' || c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace talmo::testing
