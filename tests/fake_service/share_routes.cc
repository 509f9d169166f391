// The share-link endpoint: every well-formed request gets a new link id.
#include <atomic>
#include <memory>

#include "fake_service/fake_service.h"

namespace talmo::fake_service {

void add_share_routes(FakeService& service) {
  auto issued = std::make_shared<std::atomic<int>>(0);
  service.post("/api/share/create", [issued](const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parse_body(req);
    if (!body.is_object() || !body.contains("kind") || !body.contains("lang")) {
      return send_error(res, 400, "invalid_body");
    }
    send_json(res, 200, {{"id", "share-" + std::to_string(++*issued)}});
  });
}

}  // namespace talmo::fake_service
