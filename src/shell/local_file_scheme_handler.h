// Answers asset:// requests with files of the audio cache only. Called on the UI thread.
#pragma once

#include <filesystem>

#include <QWebEngineUrlSchemeHandler>

namespace talmo::shell {

class LocalFileSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  LocalFileSchemeHandler(std::filesystem::path scope_root, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  const std::filesystem::path scope_root_;
};

}  // namespace talmo::shell
