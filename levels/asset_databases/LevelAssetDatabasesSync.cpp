#include "levels/asset_databases/LevelAssetDatabasesSync.h"

#include "core/assets/AssetSyncEventListener.h"

namespace Client::BootStrapping {

LevelAssetDatabasesSync::LevelAssetDatabasesSync(
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> listener)
    : listener_(std::move(listener)) {
    if (this->listener_)
        assetsSynced_ = this->listener_->AssetsSynced().Subscribe([this] { OnAssetsSynced(); });
}

void LevelAssetDatabasesSync::OnAssetsSynced() {
    if (!hasReceivedAssetBundle_) return;
    // Cleared first: a bundle that arrives while the handlers run waits for the next sync.
    hasReceivedAssetBundle_ = false;
    if (sync_) sync_();
}

} // namespace Client::BootStrapping
