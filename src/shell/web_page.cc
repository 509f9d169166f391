#include "shell/web_page.h"

#include <QFile>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "frontend_log/frontend_log.h"
#include "frontend_log/page_line_gate.h"
#include "shell/bridge.h"
#include "shell/schemes.h"

namespace talmo::shell {
namespace {

// The page-side interface of the window shell: Qt's channel client and our bridge script.
QString shell_script(const QString& label) {
  QString script;
  for (const char* resource : {":/qtwebchannel/qwebchannel.js", ":/talmo/bridge.js"}) {
    QFile file(QString::fromLatin1(resource));
    if (file.open(QIODevice::ReadOnly)) script += QString::fromUtf8(file.readAll()) + u'\n';
  }
  script.replace(QStringLiteral("%LABEL%"), label);
  if (label == QLatin1String("settings"))
    script += QStringLiteral("window.__WINDOW_TYPE__ = 'settings';");
  return script;
}

}  // namespace

TalmoPage::TalmoPage(QWebEngineProfile* profile, QString label, Bridge* bridge, QObject* parent)
    : QWebEnginePage(profile, parent), label_(std::move(label)) {
  auto* channel = new QWebChannel(this);  // owned by the page
  bridge->setParent(channel);
  bridge->set_window(label_.toStdString());
  channel->registerObject(QStringLiteral("bridge"), bridge);
  setWebChannel(channel, QWebEngineScript::MainWorld);
  connect(this, &QWebEnginePage::loadStarted, bridge, &Bridge::reset);

  QWebEngineScript script;
  script.setName(QStringLiteral("talmo-shell"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(shell_script(label_));
  scripts().insert(script);

  connect(this, &QWebEnginePage::newWindowRequested, this,
          [bridge](QWebEngineNewWindowRequest& request) {
            bridge->openUrl(request.requestedUrl().toString(QUrl::FullyEncoded));
          });
}

bool TalmoPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool is_main_frame) {
  if (url.scheme() == QString::fromLatin1(kAppScheme) && url.host() == QLatin1String("localhost")) {
    return true;
  }
  if (is_main_frame) {
    // A page chooses the address and how often it navigates.
    frontend_log::page_line_gate().write(
        frontend_log::kPageLogTarget, spdlog::level::warn,
        fmt::format("refused navigation of {} to {}", label_.toStdString(),
                    frontend_log::safe_page_text(
                        url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment).toStdString())));
  }
  return false;
}

void TalmoPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                         const QString& message, int line, const QString& source) {
  // The page chooses the message and, through its own scripts' names, the source: both untrusted.
  const std::string text = fmt::format("[{}] {} ({}:{})", label_.toStdString(),
                                       frontend_log::safe_page_text(message.toStdString()),
                                       frontend_log::safe_page_text(source.toStdString()), line);
  frontend_log::page_line_gate().write(
      frontend_log::kPageLogTarget,
      level == ErrorMessageLevel ? spdlog::level::warn : spdlog::level::debug, text);
}

}  // namespace talmo::shell
