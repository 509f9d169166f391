#include "shell/local_file_scheme_handler.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>

#include "assets/content_type.h"
#include "assets/local_files.h"

namespace talmo::shell {

LocalFileSchemeHandler::LocalFileSchemeHandler(std::filesystem::path scope_root, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), scope_root_(std::move(scope_root)) {}

void LocalFileSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestUrl().host() != QLatin1String("localhost")) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QByteArray path = job->requestUrl().path(QUrl::FullyEncoded).toUtf8();
  assets::LocalFile file = assets::resolve_local_file(scope_root_, path.toStdString());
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
  // Served from the descriptor that was judged, never reopened by name.
  auto* device = new QFile(job);  // owned by the job
  if (!device->open(file.file.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  file.file.release();
  const QByteArray head = device->peek(16);
  const std::string_view type = assets::content_type_for(
      file.name, std::string_view(head.constData(), static_cast<size_t>(head.size())));
  job->reply(QByteArray(type.data(), static_cast<qsizetype>(type.size())), device);
}

}  // namespace talmo::shell
