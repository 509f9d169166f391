#include "shell/damaged_database_notice.h"

#include "shell/notice.h"

namespace talmo::shell {

std::unique_ptr<QMessageBox> show_damaged_database_notice(const QString& product_name,
                                                          const std::filesystem::path& file) {
  const QString path = QString::fromStdString(file.string());
  return show_notice(
      product_name,
      QStringLiteral("Tệp dữ liệu của %1 bị hỏng. Từ giờ %1 không lưu thêm gì vào tệp này, để "
                     "có thể khôi phục nó; hãy sao lưu tệp trước khi sửa:\n%2\n\n"
                     "%1's data file is damaged. %1 no longer saves anything to it, so that it "
                     "can be recovered; back the file up before repairing it:\n%2")
          .arg(product_name, path));
}

}  // namespace talmo::shell
