#include "shell/app_scheme_handler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace talmo::shell {

AppSchemeHandler::AppSchemeHandler(const assets::AssetCatalog& catalog, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), catalog_(catalog) {}

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestUrl().host() != QLatin1String("localhost")) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QByteArray path = job->requestUrl().path(QUrl::FullyEncoded).toUtf8();
  assets::PageAnswer answer = catalog_.answer_page(path.toStdString());
  if (answer.found_path.empty()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* body = new QBuffer(job);  // owned by the job
  body->setData(QByteArray::fromStdString(answer.body));
  job->reply(QByteArray::fromStdString(answer.content_type), body);
}

}  // namespace talmo::shell
