// The notice shown when the database start-up fails: in both interface languages, why the program
// cannot start as far as the user can act on it, the file (or folder) concerned, and what to do.
// The file is left as it was. An empty `app_data` means no data folder could be named at all.
#pragma once

#include <QMessageBox>

#include <filesystem>
#include <memory>

#include "error/app_error.h"

namespace talmo::shell {

// A non-modal notice, already shown. UI thread.
std::unique_ptr<QMessageBox> show_start_failure_notice(const QString& product_name,
                                                       const AppError& error,
                                                       const std::filesystem::path& app_data);

}  // namespace talmo::shell
