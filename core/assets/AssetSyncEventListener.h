#pragma once

#include "platform/engine/core/Signal.h"

namespace KorvaneModules::ViewAssetBundles {

// Raised after a resolution of all content prerequisites has finished.
class IAssetSyncEventListener {
public:
    virtual ~IAssetSyncEventListener() = default;
    virtual Engine::Signal<>& AssetsSynced() = 0;
};

// The notifier's side: whoever finishes a resolution raises the event here.
class AssetSyncEventListener : public IAssetSyncEventListener {
public:
    Engine::Signal<>& AssetsSynced() override { return assetsSynced_; }
    void NotifyAssetsSynced() { assetsSynced_.Raise(); }

private:
    Engine::Signal<> assetsSynced_;
};

} // namespace KorvaneModules::ViewAssetBundles
