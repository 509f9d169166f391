// The notice shown when the database file turns out to be damaged after start: the user learns,
// in both interface languages, that nothing more is saved and where the file is, for recovery.
#pragma once

#include <QMessageBox>

#include <filesystem>
#include <memory>

namespace talmo::shell {

// A non-modal notice, already shown. UI thread.
std::unique_ptr<QMessageBox> show_damaged_database_notice(const QString& product_name,
                                                          const std::filesystem::path& file);

}  // namespace talmo::shell
