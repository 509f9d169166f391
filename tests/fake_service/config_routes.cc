// The application configuration endpoint.
#include "fake_service/fake_service.h"

namespace talmo::fake_service {

void add_config_routes(FakeService& service) {
  FakeService* const s = &service;
  service.get("/api/config/app", [s](const httplib::Request&, httplib::Response& res) {
    // The lock covers the serialization too, so a reply cannot mix an old configuration with a new
    // one.
    auto lock = s->lock();
    send_json(res, 200, s->store().config);
  });
}

}  // namespace talmo::fake_service
