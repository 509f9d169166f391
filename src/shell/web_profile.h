// WebProfile: the one named, persistent web profile that both windows share, so they share local
// storage on the program's origin. Owns the scheme handlers. UI thread only.
#pragma once

#include <filesystem>
#include <memory>

#include <QObject>
#include <QWebEngineProfile>

#include "assets/catalog.h"

namespace talmo::shell {

class WebProfile final {
 public:
  // `data_folder` holds the profile's storage; `audio_folder` is the only local folder the asset
  // protocol serves. With an empty `data_folder` (none can be named) the profile keeps nothing on
  // disk and the asset protocol serves nothing: no relative path is ever used.
  WebProfile(const assets::AssetCatalog& catalog, const std::filesystem::path& data_folder,
             const std::filesystem::path& audio_folder);

  QWebEngineProfile* profile() const { return profile_.get(); }

 private:
  std::unique_ptr<QWebEngineProfile> profile_;
};

}  // namespace talmo::shell
