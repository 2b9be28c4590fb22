#pragma once

#include "services/assets/AssetIdentifier.h"

#include <cstdint>
#include <vector>

namespace KorvaneModules::GamesHub {

// Eager: among the prerequisites resolved with every provider. Lazy: only on request.
enum class GameDownloadStrategy : std::int32_t { Eager = 0, Lazy = 1 };
enum class GameBundleLocation : std::int32_t { Local = 0, Cdn = 1 };

const char* ToString(GameDownloadStrategy strategy);
const char* ToString(GameBundleLocation location);

// How a game core's content reaches the device.
class IGameAssetDelivery {
public:
    virtual ~IGameAssetDelivery() = default;
    virtual std::vector<AssetDelivery::AssetIdentifier> BundleIds() const = 0;
    virtual GameDownloadStrategy DownloadStrategy() const = 0;
};

// A core shipped inside the app: no bundles, nothing to wait for.
class AlwaysAvailableAssetDelivery final : public IGameAssetDelivery {
public:
    std::vector<AssetDelivery::AssetIdentifier> BundleIds() const override { return {}; }
    GameDownloadStrategy DownloadStrategy() const override { return GameDownloadStrategy::Eager; }
};

} // namespace KorvaneModules::GamesHub
