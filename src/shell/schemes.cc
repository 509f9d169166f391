/*
 * Gives both custom schemes the same shape: a host without a port, a secure context, and
 * cross-origin requests allowed under CORS.
 */
#include "shell/schemes.h"

#include <QWebEngineUrlScheme>

namespace talmo::shell {

void register_schemes() {
  for (const QByteArray& name : {kAppScheme, kAssetScheme}) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
}

}  // namespace talmo::shell
