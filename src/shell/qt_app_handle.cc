#include "shell/qt_app_handle.h"

#include <QCoreApplication>
#include <QDir>

#include "shell/above_overlay.h"

namespace talmo::shell {

QtAppHandle::~QtAppHandle() { close(); }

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
  if (closing_) return;
  QMetaObject::invokeMethod(
      &ui_context_,
      [this, work = std::move(work)] {
        if (!closing_) work();
      },
      Qt::QueuedConnection);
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

bool QtAppHandle::pick_save_location(std::string_view window, const std::string& suggested_name,
                                     const std::string& filter_name,
                                     const std::string& filter_extension,
                                     SaveLocationChosen chosen) {
  {
    std::lock_guard lock(mu_);
    if (!windows_with_save_dialog_.emplace(window).second) return false;
  }
  const QString filter =
      filter_extension.empty()
          ? QString()
          : QStringLiteral("%1 (*.%2)")
                .arg(QString::fromStdString(filter_name), QString::fromStdString(filter_extension));
  run_on_ui_thread([this, window = std::string(window),
                    name = QString::fromStdString(suggested_name), filter,
                    chosen = std::move(chosen)]() mutable {
    open_save_dialog(std::move(window), name, filter, std::move(chosen));
  });
  return true;
}

void QtAppHandle::open_save_dialog(std::string window, const QString& suggested_name,
                                   const QString& filter, SaveLocationChosen chosen) {
  // Opened without a nested event loop: the dialog answers through its signal.
  auto* dialog = new QFileDialog(nullptr, QString(), QDir::homePath(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->selectFile(suggested_name);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  keep_above_overlay(*dialog);
  QObject::connect(
      dialog, &QDialog::finished, dialog,
      [this, dialog, window = std::move(window), chosen = std::move(chosen)](int result) {
        {
          std::lock_guard lock(mu_);
          windows_with_save_dialog_.erase(window);
        }
        if (closing_) return;
        const QStringList files = dialog->selectedFiles();
        if (result != QDialog::Accepted || files.isEmpty()) {
          chosen(std::nullopt);
        } else {
          chosen(std::filesystem::path(files.front().toStdString()));
        }
      });
  std::erase_if(dialogs_, [](const QPointer<QFileDialog>& open) { return open.isNull(); });
  dialogs_.emplace_back(dialog);
  dialog->show();
}

void QtAppHandle::add_bridge(Bridge* bridge) { bridges_.emplace_back(bridge); }

void QtAppHandle::add_window(const std::string& label, std::shared_ptr<host::Window> window) {
  std::lock_guard lock(mu_);
  windows_[label] = std::move(window);
}

void QtAppHandle::close() {
  closing_ = true;
  for (const QPointer<QFileDialog>& dialog : std::exchange(dialogs_, {})) delete dialog.data();
}

}  // namespace talmo::shell
