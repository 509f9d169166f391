#include "shell/run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include "app_context/context.h"
#include "app_context/large_stack.h"
#include "logging/log_file.h"
#include "logging/logging.h"
#include "shell/engine_flags.h"
#include "shell/orderly_quit.h"
#include "shell/quit_deadline.h"
#include "shell/quit_signals.h"
#include "shell/schemes.h"
#include "shell/setup.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"
#include "shell/start_failure_notice.h"
#include "shell/x11_platform.h"
#include "talmo/build_settings.h"

namespace talmo::shell {
namespace {

logging::LoggingGuard start_logging() {
  logging::LoggingOptions options;
  options.filter = logging::LogFilter::from_variable(std::getenv(logging::kFilterVariable));
  const char* no_color = std::getenv("NO_COLOR");
  options.colour = no_color == nullptr || *no_color == '\0';
  options.file_folder = logging::log_folder(std::getenv("HOME"), build::kIdentifier);
  return logging::install_logging(options);
}

// Why the program cannot start, also written to the log (and its file, when there is one).
StartFailure start_failure(std::string text) {
  logging::logger("talmo_lib")->error("fatal: {}", text);
  return StartFailure{std::move(text)};
}

// The toolkit's own messages pass through the same filter under the target "qt".
void forward_qt_messages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const auto log = logging::logger("qt");
  const std::string text = message.toStdString();
  switch (type) {
    case QtDebugMsg:
      log->debug("{}", text);
      break;
    case QtInfoMsg:
      log->info("{}", text);
      break;
    case QtWarningMsg:
      log->warn("{}", text);
      break;
    case QtCriticalMsg:
    case QtFatalMsg:
      log->error("{}", text);
      break;
  }
}

// Someone who started the program from a menu sees no log: a notice says why it cannot start,
// and the program ends once it is closed.
void tell_start_failure(ShellState& state, const AppError& error) {
  state.start_failed = true;
  state.start_failure_notice = show_start_failure_notice(
      QString::fromStdString(state.context.product_name), error, state.app_data);
  QObject::connect(state.start_failure_notice.get(), &QMessageBox::finished,
                   [] { QCoreApplication::exit(1); });
}

// Runs the ready event: the setup hook. A failing setup ends the program with the hook's text.
void on_ready(ShellState& state) {
  setup_app(state, [&state](const AppError& error) {
    const std::string reason =
        "Failed to setup app: error encountered during setup hook: " + error.message();
    logging::logger("talmo_lib")->error("{}", reason);
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::fflush(stderr);
    tell_start_failure(state, error);
  });
}

}  // namespace

std::variant<int, StartFailure> run(int argc, char** argv) {
  const logging::LoggingGuard logging_guard = start_logging();
  qInstallMessageHandler(forward_qt_messages);

  std::optional<app_context::AppContext> context;
  if (!app_context::run_on_large_stack(app_context::kContextStackBytes,
                                       [&context] { context = app_context::generate_context(); })) {
    return start_failure("unable to create thread with 8MiB stack");
  }

  // Made when the event loop ends and kept past the application's teardown.
  std::optional<QuitDeadline> quit_deadline;
  register_schemes();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The web views draw without a GPU; composing their frames through software OpenGL costs the
  // full-screen overlay several cores while the pet walks, the plain raster path a fraction of it.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  apply_engine_flags();
  // Without an X server the toolkit would abort with its own words; the log says what to do.
  if (const std::optional<std::string> failure = apply_x11_platform()) {
    return start_failure(*failure);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(context->product_name));
  QApplication::setQuitOnLastWindowClosed(false);  // the settings window only ever hides
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/talmo/icons/32x32.png")));

  SingleInstance instance(QString::fromStdString(context->identifier));
  const Result<SingleInstance::Claim> claim = instance.claim();
  if (!claim) return start_failure("single instance: " + claim.error().message());
  if (*claim == SingleInstance::Claim::kHandedOver) return 0;
  const QuitSignals quit_signals(quit_in_order);

  ShellState state(*std::move(context));
  QObject::connect(&instance, &SingleInstance::secondLaunch, [&state] {
    // A start that failed has only its notice to show.
    if (state.start_failure_notice) {
      state.start_failure_notice->raise();
      state.start_failure_notice->activateWindow();
      return;
    }
    // The windows stay hidden until the database is open, when the tray comes.
    if (!state.settings || !state.tray) return;
    state.settings->show();
    state.settings->activateWindow();
    state.settings->raise();
  });
  QTimer::singleShot(0, [&state] { on_ready(state); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&state] { state.app.close(); });
  const int loop_status = QApplication::exec();
  // A quit signal while the start-failure notice is up still ends the program as failed.
  const int status = state.start_failed ? 1 : loop_status;
  quit_deadline.emplace(kQuitLimit, status);
  return status;
}

}  // namespace talmo::shell
