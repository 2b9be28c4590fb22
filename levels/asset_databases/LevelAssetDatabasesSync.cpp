#include "levels/asset_databases/LevelAssetDatabasesSync.h"

#include "core/assets/AssetSyncEventListener.h"

namespace Client::BootStrapping {

LevelAssetDatabasesSync::LevelAssetDatabasesSync(std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> listener)
    : listener(std::move(listener)) {
    if (this->listener) assetsSynced = this->listener->AssetsSynced().Subscribe([this] { OnAssetsSynced(); });
}

void LevelAssetDatabasesSync::OnAssetsSynced() {
    if (!hasReceivedAssetBundle) return;
    // Cleared first: a bundle that arrives while the handlers run waits for the next sync.
    hasReceivedAssetBundle = false;
    if (sync) sync();
}

} // namespace Client::BootStrapping
