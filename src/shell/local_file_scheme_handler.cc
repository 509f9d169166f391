#include "shell/local_file_scheme_handler.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>

#include "assets/content_type.h"
#include "assets/local_files.h"

namespace talmo::shell {

LocalFileSchemeHandler::LocalFileSchemeHandler(std::filesystem::path scope_root, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), scope_root_(std::move(scope_root)) {}

void LocalFileSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QByteArray path = job->requestUrl().path(QUrl::FullyEncoded).toUtf8();
  const assets::LocalFile file = assets::resolve_local_file(scope_root_, path.toStdString());
  switch (file.verdict) {
    case assets::LocalFileVerdict::kForbidden:
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    case assets::LocalFileVerdict::kNotFound:
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    case assets::LocalFileVerdict::kServe:
      break;
  }
  auto* device = new QFile(QString::fromStdString(file.path.string()), job);  // owned by the job
  if (!device->open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  const QByteArray head = device->peek(16);
  const std::string_view type = assets::content_type_for(
      file.path.string(), std::string_view(head.constData(), static_cast<size_t>(head.size())));
  job->reply(QByteArray(type.data(), static_cast<qsizetype>(type.size())), device);
}

}  // namespace talmo::shell
