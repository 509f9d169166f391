// Account and device endpoints: register, login, logout, me, profile, forgot, device list and
// device sign-out. E-mail addresses are matched without regard to case.
#include <string>

#include "fake_service/fake_service.h"

namespace talmo::fake_service {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Builds one device entry: a session without a device name gets JSON null rather than a missing
// key, and "current" is true just for the session whose token the asking request carries.
OrderedJson device_json(const std::string& token, const Session& session,
                        const std::string& asker) {
  return {{"id", session.id},
          {"deviceName", session.device_name ? OrderedJson(*session.device_name) : OrderedJson()},
          {"lastSeenAt", session.last_seen_at},
          {"current", token == asker}};
}

// Walks every session, because the map is keyed by token and not by account. The entries therefore
// come out in token string order, where "token-10-..." sorts before "token-2-...", and not in
// order of sign-in. The caller must hold the store lock.
OrderedJson devices_of(const Store& store, const std::string& email_key, const std::string& asker) {
  OrderedJson list = OrderedJson::array();
  for (const auto& [token, session] : store.sessions) {
    if (session.email_key == email_key) list.push_back(device_json(token, session, asker));
  }
  return list;
}

// Cuts off the first seven characters, the length of "Bearer ", without looking at them. Callers
// run session_of first, which does check that prefix, so what remains is a key of the sessions
// map.
std::string bearer_token(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  return header.size() > 7 ? header.substr(7) : std::string();
}

}  // namespace

std::optional<std::string> open_session(Store& store, const std::string& key, const Json& body) {
  const std::string device =
      is_text(body, "deviceIdHash") ? body["deviceIdHash"].get<std::string>() : "";
  int others = 0;
  // One pass drops this device's earlier session and counts the account's sessions on other
  // devices. Erasing before the limit check lets a device sign in again on a full account. With a
  // limit of 2 and sessions on A and B, a login from A leaves others at 1 and succeeds, while one
  // from C counts 2 and is refused.
  for (auto it = store.sessions.begin(); it != store.sessions.end();) {
    if (it->second.email_key == key && it->second.device_id_hash == device) {
      it = store.sessions.erase(it);
      continue;
    }
    if (it->second.email_key == key) ++others;
    ++it;
  }
  if (others >= store.device_limit) return std::nullopt;
  // The counter is shared with the Google codes, so ids are unique but may skip numbers. Id 3
  // gives the session "session-3" and a token that starts with "token-3-" and ends with the
  // account key.
  const int id = store.next_id++;
  const std::string token = "token-" + std::to_string(id) + "-" + key;
  Session session{"session-" + std::to_string(id), key, device};
  if (is_text(body, "deviceName")) session.device_name = body["deviceName"].get<std::string>();
  store.sessions[token] = session;
  return token;
}

void add_account_routes(FakeService& service) {
  FakeService* const s = &service;

  service.post("/api/auth/register", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    if (!is_text(body, "email") || !is_text(body, "password") || !is_text(body, "name")) {
      return send_error(res, 400, "invalid_body");
    }
    // Held until the handler returns, so the lookup and the insert are one step and two
    // simultaneous registrations of one address cannot both succeed.
    auto lock = s->lock();
    const std::string key = email_key(body["email"]);
    if (s->store().users.contains(key)) return send_error(res, 409, "email_taken");
    // The map key is lower-case while the record keeps the address as typed. The verified flag
    // keeps its default of false, so login answers 403 until the record is marked verified, as
    // add_user does by default.
    s->store().users[key] = User{body["email"], body["password"], body["name"].get<std::string>()};
    send_json(res, 200, {{"ok", true}});
  });

  service.post("/api/auth/login", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    if (!is_text(body, "email") || !is_text(body, "password") || !is_text(body, "deviceIdHash")) {
      return send_error(res, 400, "invalid_body");
    }
    auto lock = s->lock();
    const std::string key = email_key(body["email"]);
    const auto user = s->store().users.find(key);
    // An unknown address and a wrong password get the same answer. The verified check comes after
    // this one, so it is reached with the right password only.
    if (user == s->store().users.end() || user->second.password != body["password"]) {
      return send_error(res, 401, "invalid_credentials");
    }
    if (!user->second.verified) return send_error(res, 403, "EmailUnverified");
    const auto token = open_session(s->store(), key, body);
    if (!token) return send_error(res, 403, "device_limit");
    send_json(res, 200, {{"sessionToken", *token}, {"user", {{"email", user->second.email}}}});
  });

  service.post("/api/auth/logout", [s](const httplib::Request& req, httplib::Response& res) {
    auto lock = s->lock();
    if (session_of(s->store(), req) == nullptr) return send_error(res, 401, "unauthorized");
    // Erasing destroys the Session that session_of pointed to, which is why that pointer is just
    // tested and not kept.
    s->store().sessions.erase(bearer_token(req));
    send_json(res, 200, OrderedJson::object());
  });

  service.get("/api/auth/me", [s](const httplib::Request& req, httplib::Response& res) {
    auto lock = s->lock();
    const Session* session = session_of(s->store(), req);
    if (session == nullptr) return send_error(res, 401, "unauthorized");
    // The at() call would throw for a missing account. It relies on sessions being opened for
    // stored accounts and on reset dropping accounts and sessions together.
    const User& user = s->store().users.at(session->email_key);
    send_json(res, 200,
              {{"user",
                {{"email", user.email},
                 {"emailVerified", user.verified},
                 {"name", user.name ? OrderedJson(*user.name) : OrderedJson()},
                 {"age", user.age ? OrderedJson(*user.age) : OrderedJson()}}},
               {"devices", devices_of(s->store(), session->email_key, bearer_token(req))}});
  });

  service.get("/api/devices", [s](const httplib::Request& req, httplib::Response& res) {
    auto lock = s->lock();
    const Session* session = session_of(s->store(), req);
    if (session == nullptr) return send_error(res, 401, "unauthorized");
    send_json(res, 200,
              {{"devices", devices_of(s->store(), session->email_key, bearer_token(req))}});
  });

  service.post(R"(/api/devices/(.+)/logout)",
               [s](const httplib::Request& req, httplib::Response& res) {
                 auto lock = s->lock();
                 const Session* session = session_of(s->store(), req);
                 if (session == nullptr) return send_error(res, 401, "unauthorized");
                 // This is the public session id from the device list, such as "session-3", and
                 // not the bearer token.
                 const std::string id = req.matches[1];
                 auto& sessions = s->store().sessions;
                 for (auto it = sessions.begin(); it != sessions.end(); ++it) {
                   // The account must match too, so the id of another account's session ends in
                   // the same 404 as an unknown id.
                   if (it->second.id == id && it->second.email_key == session->email_key) {
                     // The session removed may be the caller's own, which leaves both the iterator
                     // and the session pointer dangling, so the handler must return without using
                     // either again.
                     sessions.erase(it);
                     return send_json(res, 200, OrderedJson::object());
                   }
                 }
                 send_error(res, 404, "not_found");
               });

  service.post("/api/auth/profile", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    auto lock = s->lock();
    const Session* session = session_of(s->store(), req);
    // The session is checked before the body, so a bad body without a valid token gets 401 and not
    // 400.
    if (session == nullptr) return send_error(res, 401, "unauthorized");
    if (!is_text(body, "name")) return send_error(res, 400, "invalid_body");
    s->store().users.at(session->email_key).name = body["name"].get<std::string>();
    send_json(res, 200, OrderedJson::object());
  });

  // Replies the same whether or not the address has an account. It reads no shared data, so it
  // takes no lock.
  service.post("/api/auth/forgot", [](const httplib::Request& req, httplib::Response& res) {
    if (!is_text(parse_body(req), "email")) return send_error(res, 400, "invalid_body");
    send_json(res, 200, OrderedJson::object());
  });
}

}  // namespace talmo::fake_service
