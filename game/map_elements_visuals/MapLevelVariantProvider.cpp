/*
 * Finds a level's variant from its index: the proxy provider looks the level up in the main level
 * database, and the variant provider translates the proxy's texts.
 */
#include "game/map_elements_visuals/MapLevelVariantProvider.h"

#include "game/map_elements_visuals/MapLevelDifficultyTranslator.h"
#include "levels/abstractions/LevelDatabase.h"

namespace Client::MapElementsVisuals {

using KorvaneModules::LevelAbstractions::ILevelProxy;

std::shared_ptr<ILevelProxy> DefaultLevelProxyProvider::GetProxy(std::int32_t index) {
    if (index < 0 || mainLevelsDatabaseGetter_ == nullptr) return nullptr;
    // Held in a local so that the count and the proxy come from the same database.
    const auto database = mainLevelsDatabaseGetter_->Get();
    if (database == nullptr || index >= database->NumAvailableLevels()) return nullptr;
    return database->GetProxy(index);
}

MapLevelVariant LevelProxyMapLevelVariantProvider::GetLevelVariant(std::int32_t index) {
    const auto proxy = levelProxyProvider_ != nullptr ? levelProxyProvider_->GetProxy(index) : nullptr;
    if (proxy == nullptr) return {MapLevelType::Regular, MapLevelDifficulty::Normal};
    const MapLevelType type = MapLevelDifficultyTranslator::TranslateLevelType(proxy->LevelType());
    // The difficulty text counts for regular levels only: a "bonus" level marked "hard" gives
    // (Bonus, Undefined), equal to every other bonus variant made here.
    const MapLevelDifficulty difficulty = type == MapLevelType::Regular
                                              ? MapLevelDifficultyTranslator::Translate(proxy->Difficulty())
                                              : MapLevelDifficulty::Undefined;
    return {type, difficulty};
}

} // namespace Client::MapElementsVisuals
