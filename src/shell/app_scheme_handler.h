// Answers talmo:// requests from the embedded assets. Called on the UI thread by WebEngine.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QWebEngineUrlSchemeHandler>

#include "assets/catalog.h"

namespace talmo::shell {

class AppSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  AppSchemeHandler(const assets::AssetCatalog& catalog, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  struct Answer {
    QByteArray content_type;
    QByteArray body;
  };

  const assets::AssetCatalog& catalog_;
  // Both windows' pages load the same pages, scripts and style sheets while the program starts,
  // on this thread: each is expanded once. By requested path.
  QHash<QByteArray, Answer> page_code_;
};

}  // namespace talmo::shell
