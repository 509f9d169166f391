// The program's own URL schemes. Register them before the QApplication exists.
#pragma once

#include <QByteArray>

namespace talmo::shell {

// Serves the embedded web interface: talmo://localhost/index.html
inline const QByteArray kAppScheme = QByteArrayLiteral("talmo");
// Serves local files of the audio cache: asset://localhost/<absolute path>
inline const QByteArray kAssetScheme = QByteArrayLiteral("asset");
inline constexpr const char* kAppOrigin = "talmo://localhost";

void register_schemes();

}  // namespace talmo::shell
