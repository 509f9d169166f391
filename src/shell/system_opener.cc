#include "shell/system_opener.h"

#include <QProcess>
#include <QUrl>

namespace talmo::shell {

bool SystemOpener::open_url(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || (parsed.scheme() != "https" && parsed.scheme() != "http")) return false;
  return QProcess::startDetached(QStringLiteral("xdg-open"), {parsed.toString(QUrl::FullyEncoded)});
}

}  // namespace talmo::shell
