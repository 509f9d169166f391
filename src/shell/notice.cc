#include "shell/notice.h"

#include "logging/logging.h"
#include "shell/above_overlay.h"

namespace talmo::shell {

std::unique_ptr<QMessageBox> show_notice(const QString& product_name, const QString& text) {
  logging::logger("talmo_lib")->warn("[NOTICE] {}", text.simplified().toStdString());
  auto notice =
      std::make_unique<QMessageBox>(QMessageBox::Critical, product_name, text, QMessageBox::Ok);
  notice->setWindowModality(Qt::NonModal);
  keep_above_overlay(*notice);
  notice->show();
  return notice;
}

}  // namespace talmo::shell
