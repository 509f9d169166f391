// TalmoPage: a web page that only ever shows the program's own pages. Navigation elsewhere is
// refused; web links the user opens in a new window go to the system browser. Console lines
// go to the program log. UI thread only.
#pragma once

#include <QString>
#include <QWebEnginePage>

namespace talmo::shell {

class Bridge;

class TalmoPage final : public QWebEnginePage {
  Q_OBJECT

 public:
  // Takes ownership of `bridge` and offers it to the page's scripts as `bridge`.
  TalmoPage(QWebEngineProfile* profile, QString label, Bridge* bridge, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;

 private:
  const QString label_;
};

}  // namespace talmo::shell
