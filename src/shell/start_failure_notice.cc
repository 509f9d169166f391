#include "shell/start_failure_notice.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "db/open.h"
#include "db/open_failure.h"
#include "shell/notice.h"

namespace talmo::shell {
namespace {

// %1 the product, %2 the file or folder.
QString advice(db::OpenFailure failure) {
  switch (failure) {
    case db::OpenFailure::kLocked:
      return QStringLiteral(
          "%1 không mở được tệp dữ liệu vì một chương trình khác (có thể là công cụ sao lưu hay "
          "đồng bộ) đang giữ nó:\n%2\nHãy đợi chương trình đó xong hoặc đóng nó, rồi mở lại %1.\n\n"
          "%1 cannot open its data file because another program (a backup or sync tool, perhaps) "
          "is holding it:\n%2\nWait for that program to finish or close it, then start %1 again.");
    case db::OpenFailure::kNotDatabase:
      return QStringLiteral(
          "Tệp dữ liệu của %1 không phải là cơ sở dữ liệu của %1; %1 không động vào nó:\n%2\n"
          "Hãy chuyển tệp sang chỗ khác (hoặc khôi phục bản sao lưu) rồi mở lại %1: %1 sẽ tạo "
          "tệp mới.\n\n"
          "%1's data file is not a %1 database; %1 left it untouched:\n%2\nMove the file "
          "elsewhere (or restore a backup), then start %1 again: %1 will create a new one.");
    case db::OpenFailure::kReadOnly:
      return QStringLiteral(
          "%1 không ghi được vào dữ liệu của mình:\n%2\nHãy cho phép ghi vào thư mục này (hoặc "
          "gắn ổ đĩa ở chế độ ghi được), rồi mở lại %1.\n\n"
          "%1 cannot write to its data:\n%2\nMake this folder writable (or mount the disk for "
          "writing), then start %1 again.");
    case db::OpenFailure::kDiskFull:
      return QStringLiteral(
          "Ổ đĩa chứa dữ liệu của %1 đã đầy:\n%2\nHãy giải phóng dung lượng, rồi mở lại %1.\n\n"
          "The disk that holds %1's data is full:\n%2\nFree some space, then start %1 again.");
    case db::OpenFailure::kNotFolder:
      return QStringLiteral(
          "%1 không tạo được thư mục dữ liệu vì chỗ này là một tệp, không phải thư mục:\n%2\n"
          "Hãy chuyển tệp sang chỗ khác, rồi mở lại %1.\n\n"
          "%1 cannot make its data folder because this is a file, not a folder:\n%2\nMove the "
          "file elsewhere, then start %1 again.");
    case db::OpenFailure::kOther:
      break;
  }
  return QStringLiteral(
      "%1 không mở được tệp dữ liệu của mình và không động vào nó:\n%2\nHãy sao lưu tệp, rồi mở "
      "lại %1.\n\n"
      "%1 could not open its data file and left it as it was:\n%2\nBack the file up, then start "
      "%1 again.");
}

// %1 the product. Without HOME (and XDG_DATA_HOME) there is no folder to name.
QString no_folder_advice() {
  return QStringLiteral(
      "%1 không biết lưu dữ liệu ở đâu vì biến môi trường HOME chưa được đặt.\nHãy mở %1 từ "
      "một phiên đăng nhập bình thường (hoặc đặt HOME hay XDG_DATA_HOME), rồi mở lại %1.\n\n"
      "%1 does not know where to keep its data because the HOME environment variable is not "
      "set.\nStart %1 from an ordinary login session (or set HOME or XDG_DATA_HOME), then start "
      "it again.");
}

// %1 the product, %2 the file XDG_DATA_HOME names.
QString data_home_not_folder_advice() {
  return QStringLiteral(
      "Biến môi trường XDG_DATA_HOME chỉ tới một tệp, không phải thư mục:\n%2\n%1 lưu dữ liệu "
      "trong một thư mục ở đó. Hãy đặt XDG_DATA_HOME là một thư mục (hoặc bỏ nó đi), rồi mở lại "
      "%1.\n\n"
      "The XDG_DATA_HOME environment variable names a file, not a folder:\n%2\n%1 keeps its "
      "data in a folder there. Set XDG_DATA_HOME to a folder (or unset it), then start %1 again.");
}

// The first of `folder` and the folders above it that exists but is no folder: what stops the
// folder from being made.
std::filesystem::path file_in_the_way(const std::filesystem::path& folder) {
  std::filesystem::path walked;
  for (const std::filesystem::path& part : folder) {
    walked /= part;
    std::error_code ignored;
    if (std::filesystem::exists(walked, ignored) &&
        !std::filesystem::is_directory(walked, ignored)) {
      return walked;
    }
  }
  return folder;
}

// Whether `file` is what XDG_DATA_HOME names, the folder the data folder was to be made in.
bool is_data_home(const std::filesystem::path& file, const std::filesystem::path& app_data) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  return data_home != nullptr && std::filesystem::path(data_home).is_absolute() &&
         file == app_data.parent_path();
}

// The advice and the file or folder it names.
std::pair<QString, std::filesystem::path> advice_for(const AppError& error,
                                                     const std::filesystem::path& app_data) {
  const db::OpenFailure failure = db::classify_open_failure(error);
  if (failure == db::OpenFailure::kNotFolder) {
    const std::filesystem::path file = file_in_the_way(app_data);
    return {is_data_home(file, app_data) ? data_home_not_folder_advice() : advice(failure), file};
  }
  // An I/O error other than a full disk comes from making the folder; everything else concerns the
  // file, and a full disk is told of the file whichever write found it full.
  const bool about_folder = error.kind() == ErrorKind::kIo && failure != db::OpenFailure::kDiskFull;
  return {advice(failure), about_folder ? app_data : db::database_file(app_data)};
}

}  // namespace

std::unique_ptr<QMessageBox> show_start_failure_notice(const QString& product_name,
                                                       const AppError& error,
                                                       const std::filesystem::path& app_data) {
  const QString reason = QStringLiteral("\n\n(%1)").arg(QString::fromStdString(error.message()));
  if (app_data.empty()) {
    return show_notice(product_name, no_folder_advice().arg(product_name) + reason);
  }
  const auto [text, named] = advice_for(error, app_data);
  return show_notice(product_name,
                     text.arg(product_name, QString::fromStdString(named.string())) + reason);
}

}  // namespace talmo::shell
