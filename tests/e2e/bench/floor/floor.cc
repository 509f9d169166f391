// The Qt WebEngine floor: the program's two windows (a frameless, transparent, full-screen web view
// and a normal one), each with a one-line page. Nothing with these windows starts faster or
// smaller. With --software-composition the views are composed without OpenGL, as the program
// composes them.
#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QWebEngineView>
#include <string_view>

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--software-composition") {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QApplication app(argc, argv);
  QWebEngineView overlay;
  QWebEngineView settings;
  overlay.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  overlay.setAttribute(Qt::WA_TranslucentBackground);
  overlay.page()->setBackgroundColor(Qt::transparent);
  overlay.setGeometry(QApplication::primaryScreen()->geometry());
  overlay.setHtml("<html><body><main data-role='overlay'>pet</main></body></html>");
  settings.resize(900, 620);
  settings.setHtml("<html><body><main data-role='settings'>settings</main></body></html>");
  overlay.show();
  settings.show();
  return QApplication::exec();
}
