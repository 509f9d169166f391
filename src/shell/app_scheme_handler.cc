#include "shell/app_scheme_handler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <string_view>

namespace talmo::shell {
namespace {

// A file of the pages' code asked for by its own path: never more entries than embedded files.
bool is_page_code(std::string_view requested, std::string_view found) {
  return requested == found &&
         (found.ends_with(".html") || found.ends_with(".js") || found.ends_with(".css"));
}

}  // namespace

AppSchemeHandler::AppSchemeHandler(const assets::AssetCatalog& catalog, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), catalog_(catalog) {}

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestUrl().host() != QLatin1String("localhost")) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QByteArray path = job->requestUrl().path(QUrl::FullyEncoded).toUtf8();
  auto kept = page_code_.constFind(path);
  Answer answer;
  if (kept != page_code_.cend()) {
    answer = *kept;
  } else {
    assets::PageAnswer found = catalog_.answer_page(path.toStdString());
    if (found.found_path.empty()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    answer = {QByteArray::fromStdString(found.content_type), QByteArray::fromStdString(found.body)};
    if (is_page_code(path.toStdString(), found.found_path)) page_code_.insert(path, answer);
  }
  auto* body = new QBuffer(job);  // owned by the job
  body->setData(answer.body);
  job->reply(answer.content_type, body);
}

}  // namespace talmo::shell
