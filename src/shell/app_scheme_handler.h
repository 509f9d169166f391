// Answers talmo:// requests from the embedded assets. Called on the UI thread by WebEngine.
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "assets/catalog.h"

namespace talmo::shell {

class AppSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  AppSchemeHandler(const assets::AssetCatalog& catalog, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const assets::AssetCatalog& catalog_;
};

}  // namespace talmo::shell
