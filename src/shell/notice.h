// The one way the shell tells the user something natively, outside the web pages: a message box,
// already shown and non-modal, whose text also goes to the log as a "[NOTICE]" line so that the
// end-to-end suite can read what the user was told.
#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

namespace talmo::shell {

// UI thread.
std::unique_ptr<QMessageBox> show_notice(const QString& product_name, const QString& text);

}  // namespace talmo::shell
