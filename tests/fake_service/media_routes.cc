// The stand-in media store: files under "/media/" answered from the store, 404 for any other, and
// the control endpoint "/__control/media?path=<request path>" that stores the raw body as a file.
#include <algorithm>
#include <memory>

#include "fake_service/fake_service.h"

namespace talmo::fake_service {
namespace {

std::string content_type_of(const std::string& path) {
  return path.ends_with(".mp3") ? "audio/mpeg" : "application/json";
}

void send_chunked(httplib::Response& response, const std::string& path, std::string body) {
  // The provider runs after the route handler has returned, so it shares ownership of the body
  // instead of referring to a local.
  auto shared = std::make_shared<std::string>(std::move(body));
  response.set_chunked_content_provider(
      content_type_of(path), [shared](size_t offset, httplib::DataSink& sink) {
        constexpr size_t kPiece = 64 * 1024;
        // The offset counts the bytes sent so far. A body of 150000 bytes goes out as 65536, 65536
        // and 18928, and the next call ends the stream. An empty body ends at the first call.
        if (offset >= shared->size()) {
          sink.done();
          return true;
        }
        return sink.write(shared->data() + offset, std::min(kPiece, shared->size() - offset));
      });
}

}  // namespace

void add_media_routes(FakeService& service) {
  FakeService* const s = &service;
  service.get(R"(/media/.*)", [s](const httplib::Request& req, httplib::Response& res) {
    MediaFile file;
    {
      auto lock = s->lock();
      const auto found = s->store().media.find(req.path);
      if (found == s->store().media.end()) {
        res.status = 404;
        return;
      }
      // Copies the file so that the lock is released before the reply is built, and an upload to
      // the same path cannot change it midway.
      file = found->second;
    }
    res.status = 200;
    if (file.chunked) return send_chunked(res, req.path, std::move(file.body));
    res.set_content(file.body, content_type_of(req.path));
  });

  service.server().Post(
      "/__control/media", [s](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.get_param_value("path");
        // The download route matches only this prefix, so a file stored under another path could
        // not be fetched.
        if (!path.starts_with("/media/")) return send_error(res, 400, "invalid_path");
        // Replaces any file at that path. The chunked flag keeps its default of false, so uploads
        // are served with a length.
        s->with_store([&](Store& store) { store.media[path] = MediaFile{req.body}; });
        send_json(res, 200, nlohmann::ordered_json::object());
      });
}

}  // namespace talmo::fake_service
