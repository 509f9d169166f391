// Control endpoints for the end-to-end suite (never logged): seed accounts and configuration,
// script faults and read the request log. "/__control/reset" is answered before routing.
#include "fake_service/fake_service.h"

namespace talmo::fake_service {
namespace {

using Json = nlohmann::json;

// Missing keys take defaults: an empty method matches any method, and times of -1 never runs out.
// Without an integer status the field stays empty, so the fault can delay a request and then let
// it through.
Fault fault_from(const Json& item) {
  Fault fault;
  fault.method = item.value("method", "");
  fault.path = item.value("path", "");
  if (item.contains("status") && item["status"].is_number_integer())
    fault.status = item["status"].get<int>();
  fault.body = item.value("body", "");
  fault.content_type = item.value("contentType", "application/json");
  fault.delay_ms = item.value("delayMs", 0);
  fault.hang = item.value("hang", false);
  fault.cut = item.value("cut", false);
  fault.times = item.value("times", -1);
  return fault;
}

}  // namespace

void add_control_routes(FakeService& service) {
  // Registering on the server directly bypasses the logging wrappers, and apply_fault skips these
  // paths, so a scripted fault cannot block the suite's own control calls.
  auto& server = service.server();
  FakeService* const s = &service;

  server.Post("/__control/users", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    if (!body.is_object()) return send_error(res, 400, "invalid_body");
    std::optional<std::string> name;
    if (body.contains("name") && body["name"].is_string()) name = body["name"].get<std::string>();
    // A missing "verified" means true here, unlike register, which leaves new accounts unverified.
    // add_user takes the store lock itself, so this handler must not hold it.
    s->add_user(body.value("email", ""), body.value("password", ""), body.value("verified", true),
                name);
    send_json(res, 200, nlohmann::ordered_json::object());
  });

  server.Post("/__control/config", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    // Replaces the whole configuration instead of merging into it, so keys left out of the body
    // disappear from the reply.
    s->with_store([&](Store& store) { store.config = nlohmann::ordered_json(body); });
    send_json(res, 200, nlohmann::ordered_json::object());
  });

  server.Post("/__control/google", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    s->with_store([&](Store& store) {
      // A missing address keeps the current one, but a missing "verified" goes back to true.
      store.google_email = body.value("email", store.google_email);
      store.google_email_verified = body.value("verified", true);
    });
    send_json(res, 200, nlohmann::ordered_json::object());
  });

  server.Post("/__control/faults", [s](const httplib::Request& req, httplib::Response& res) {
    const Json body = parse_body(req);
    // Each call replaces the earlier script, and an empty array just clears it. The order of the
    // array matters, because the first matching fault is the one played.
    s->clear_faults();
    if (body.is_array()) {
      for (const auto& item : body) s->add_fault(fault_from(item));
    }
    send_json(res, 200, nlohmann::ordered_json::object());
  });

  server.Get("/__control/requests", [s](const httplib::Request&, httplib::Response& res) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // requests() returns a copy, so the list is built without holding up requests that are being
    // logged.
    for (const auto& logged : s->requests()) {
      list.push_back(
          {{"method", logged.method},
           {"target", logged.target},
           {"path", logged.path},
           {"authorization", logged.authorization ? nlohmann::ordered_json(*logged.authorization)
                                                  : nlohmann::ordered_json()},
           {"body", logged.body}});
    }
    send_json(res, 200, list);
  });
}

}  // namespace talmo::fake_service
