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
class IAssetSyncEventNotifier {
public:
    virtual ~IAssetSyncEventNotifier() = default;
    virtual void NotifyAssetsSynced() = 0;
};

class AssetSyncEventListener : public IAssetSyncEventListener, public IAssetSyncEventNotifier {
public:
    Engine::Signal<>& AssetsSynced() override { return assetsSynced_; }
    void NotifyAssetsSynced() override { assetsSynced_.Raise(); }

private:
    Engine::Signal<> assetsSynced_;
};

} // namespace KorvaneModules::ViewAssetBundles
