#include "shell/qt_app_handle.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QThread>

namespace talmo::shell {

void QtAppHandle::emit_event(std::string_view event, const Json& payload) {
  const QString name = QString::fromUtf8(event.data(), static_cast<qsizetype>(event.size()));
  const QString json =
      QString::fromStdString(payload.dump(-1, ' ', false, Json::error_handler_t::replace));
  run_on_ui_thread([this, name, json] {
    for (const QPointer<Bridge>& bridge : bridges_) {
      if (bridge) bridge->deliver(name, json);
    }
  });
}

void QtAppHandle::run_on_ui_thread(std::function<void()> work) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

std::optional<std::filesystem::path> QtAppHandle::app_data_dir() const {
  if (app_data_.empty()) return std::nullopt;
  return app_data_;
}

std::shared_ptr<host::Window> QtAppHandle::window(std::string_view label) {
  std::lock_guard lock(mu_);
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second;
}

std::optional<std::filesystem::path> QtAppHandle::pick_save_location(
    const std::string& suggested_name, const std::string& filter_name,
    const std::string& filter_extension) {
  const QString filter =
      filter_extension.empty()
          ? QString()
          : QStringLiteral("%1 (*.%2)")
                .arg(QString::fromStdString(filter_name), QString::fromStdString(filter_extension));
  QString chosen;
  auto ask = [&] {
    chosen = QFileDialog::getSaveFileName(nullptr, QString(),
                                          QString::fromStdString(suggested_name), filter);
  };
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    ask();
  } else {
    QMetaObject::invokeMethod(QCoreApplication::instance(), ask, Qt::BlockingQueuedConnection);
  }
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

void QtAppHandle::add_bridge(Bridge* bridge) { bridges_.emplace_back(bridge); }

void QtAppHandle::add_window(const std::string& label, std::shared_ptr<host::Window> window) {
  std::lock_guard lock(mu_);
  windows_[label] = std::move(window);
}

}  // namespace talmo::shell
