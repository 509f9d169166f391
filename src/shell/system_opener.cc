#include "shell/system_opener.h"

#include <QProcess>
#include <QUrl>

namespace talmo::shell {

bool SystemOpener::open_page(const std::filesystem::path& page) {
  if (!page.is_absolute()) return false;
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
  return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace talmo::shell
