/*
 * Declares the report on game content delivery. It keeps only shared pointers to its three sources
 * and no text, so each Build reflects their state at that moment.
 */
#pragma once

#include "services/assets/AssetIdentifier.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::GamesHub {
// Forward declarations are enough here, since a shared_ptr member may point to an incomplete type.
class IGameRegistry;
}

namespace KorvaneModules::GamesHub::GameCore {

class IGameCoreInfoRegistry;
class GameContentAvailability;

// The delivery state of every registered game, as text.
class GameCoreAssetDeliveryReport {
public:
    GameCoreAssetDeliveryReport(std::shared_ptr<IGameRegistry> registry,
                                std::shared_ptr<IGameCoreInfoRegistry> infoRegistry,
                                std::shared_ptr<GameContentAvailability> contentAvailability)
        : registry_(std::move(registry)), infoRegistry_(std::move(infoRegistry)),
          contentAvailability_(std::move(contentAvailability)) {}

    std::string Build() const;
    static std::string DescribeBundleIds(const std::vector<AssetDelivery::AssetIdentifier>& bundleIds);

private:
    // Build dereferences all three pointers without a test, so none may be null.
    std::shared_ptr<IGameRegistry> registry_;
    std::shared_ptr<IGameCoreInfoRegistry> infoRegistry_;
    std::shared_ptr<GameContentAvailability> contentAvailability_;
};

} // namespace KorvaneModules::GamesHub::GameCore
