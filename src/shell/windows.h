// The program's two windows: the transparent click-through "overlay" over the desktop and the
// "settings" window, whose close request only hides it. UI thread only.
#pragma once

#include <QCloseEvent>
#include <QWebEngineView>

#include "app_context/context.h"

namespace talmo::shell {

class Bridge;

inline constexpr const char* kOverlayLabel = "overlay";
inline constexpr const char* kSettingsLabel = "settings";

// A web view showing the program's page for the window `label`.
class WebWindow : public QWebEngineView {
  Q_OBJECT

 public:
  // Takes ownership of `bridge`, the page's way to the back end.
  WebWindow(QWebEngineProfile* profile, const QString& label, const QString& url_path,
            Bridge* bridge);

  // The page's address; the one it was opened at until the first load has started.
  QUrl address() const;

 private:
  const QUrl start_url_;
};

class SettingsWindow final : public WebWindow {
  Q_OBJECT

 public:
  SettingsWindow(QWebEngineProfile* profile, Bridge* bridge);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The overlay as the application context declares it.
std::unique_ptr<WebWindow> create_overlay(QWebEngineProfile* profile,
                                          const app_context::WindowDeclaration& declaration,
                                          Bridge* bridge);

}  // namespace talmo::shell
