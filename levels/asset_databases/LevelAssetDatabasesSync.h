/*
 * Gathers bundle arrivals into one flag and runs the joined callback at the next assets-synced
 * signal; a signal with no arrival since the last run does nothing. The composer builds the object
 * and shares it through its interface.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>

namespace KorvaneModules::ViewAssetBundles {
class IAssetSyncEventListener;
}

namespace Client::BootStrapping {

// Lets the level databases take downloaded bundles into use only after a content
// synchronization has finished, once however many bundles arrived before it.
class LevelAssetDatabasesSync : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabasesSync {
public:
    explicit LevelAssetDatabasesSync(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> listener);

    // Returned by reference so that listeners can wrap the stored function in place; assigning
    // without calling the previous one drops it.
    std::function<void()>& Sync() override { return sync_; }
    void ReceivedAssetBundle() override { hasReceivedAssetBundle_ = true; }

private:
    void OnAssetsSynced();

    std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> listener_;
    std::function<void()> sync_ = [] {};
    bool hasReceivedAssetBundle_ = false;
    // Declared last, so it is destroyed before the callback and the flag that its handler reaches
    // through a captured this.
    Engine::Subscription assetsSynced_;
};

class LevelAssetDatabasesSyncSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelAssetDatabasesSyncSystemComposer(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IAssetSyncEventListener> assetSyncEventListener)
        : sync(std::make_shared<LevelAssetDatabasesSync>(std::move(assetSyncEventListener))) {}

    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabasesSync> sync;
};

} // namespace Client::BootStrapping
