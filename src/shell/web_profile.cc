#include "shell/web_profile.h"

#include <QWebEngineSettings>

#include "shell/app_scheme_handler.h"
#include "shell/local_file_scheme_handler.h"
#include "shell/schemes.h"

namespace talmo::shell {

WebProfile::WebProfile(const assets::AssetCatalog& catalog,
                       const std::filesystem::path& data_folder,
                       const std::filesystem::path& audio_folder)
    : profile_(data_folder.empty() ? std::make_unique<QWebEngineProfile>()  // off the record
                                   : std::make_unique<QWebEngineProfile>(QStringLiteral("talmo"))) {
  if (!data_folder.empty()) {
    const QString storage = QString::fromStdString((data_folder / "webview").string());
    profile_->setPersistentStoragePath(storage);
    profile_->setCachePath(storage + QStringLiteral("/cache"));
  }
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  profile_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  // Handlers are children of the profile and go with it.
  profile_->installUrlSchemeHandler(kAppScheme, new AppSchemeHandler(catalog, profile_.get()));
  profile_->installUrlSchemeHandler(kAssetScheme,
                                    new LocalFileSchemeHandler(audio_folder, profile_.get()));
}

}  // namespace talmo::shell
