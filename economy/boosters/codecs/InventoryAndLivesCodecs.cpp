/*
 * Adds a codec to the caller's registry for each record type that the inventory, lives and booster
 * modules load or save. It keeps no state of its own; the registry holds the outcome.
 */
#include "economy/boosters/codecs/InventoryAndLivesCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/boosters/BoostersConfig.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Codecs {

void AddInventoryAndLivesCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::InventoryItems;
    using namespace KorvaneModules::LivesForInventoryItems;
    using namespace KorvaneModules::Boosters;

    registry.Register<ItemLimit>();
    registry.Register<ItemToRegenerate>();
    // A vector is a different type from its element, so registering ItemLimit does not cover a
    // list of them and each list has its own call.
    registry.Register<std::vector<ItemLimit>>();
    registry.Register<std::vector<ItemToRegenerate>>();
    registry.Register<System::OrderedMap<std::string, std::int32_t>>();

    registry.Register<InventoryItemsConfig>();
    registry.Register<PersistableState>();
    registry.Register<LivesConfig>();
    registry.Register<LivesFirstTimePlayingState>();
    registry.Register<LivesLevelSessionState>();
    registry.Register<BoostersConfig>();
    registry.Register<BoosterFirstTimePlayingState>();
}

} // namespace Codecs
