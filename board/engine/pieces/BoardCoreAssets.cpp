/*
 * Reads piece-definition databases from the resource folder and keeps them by level asset type, so
 * later lookups are served from memory. Board setups are kept in a separate list, matched by
 * definitions object and resource root, and are made by the caller's function when no entry fits.
 * Both caches are plain members without a lock.
 */
#include "board/engine/pieces/BoardCoreAssets.h"

#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/grid/TypeNames.h"
#include "board/engine/pieces/LevelAssetTypes.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine {

// Null arguments are replaced by default-made objects, so both members can be dereferenced without
// a check.
BoardCoreAssets::BoardCoreAssets(std::shared_ptr<const PieceComponentFactories> components,
                                 std::shared_ptr<const LevelAssetTypes> levelAssetTypes)
    : components_(components ? std::move(components) : std::make_shared<PieceComponentFactories>()),
      levelAssetTypes_(levelAssetTypes ? std::move(levelAssetTypes) : std::make_shared<LevelAssetTypes>()) {}

BoardCoreAssets::~BoardCoreAssets() = default;

std::shared_ptr<const IGameBoardSetupRepository> BoardCoreAssets::ResourceSetup(
    const std::shared_ptr<const PieceDefinitions>& definitions,
    const std::function<std::shared_ptr<const IGameBoardSetupRepository>()>& read) {
    // Entries hold their definitions weakly; those whose definitions are gone are dropped first,
    // so the list does not pile up dead setups.
    std::erase_if(setups_, [](const ReadSetup& entry) { return entry.definitions.expired(); });
    const auto& root = Engine::Resources::Root();
    // The root is part of the match, so the same definitions under another resource root get a
    // setup of their own.
    for (const ReadSetup& entry : setups_)
        if (entry.definitions.lock() == definitions && entry.root == root) return entry.setup;
    // The entry is added only after the read returns, so a read that throws leaves nothing behind
    // and the next call tries again.
    auto setup = read();
    setups_.push_back({definitions, root, setup});
    return setup;
}

std::shared_ptr<const PieceDefinitions>
BoardCoreAssets::LoadPieceDefinitions(std::type_index levelAssetType) {
    if (auto it = cached_.find(levelAssetType); it != cached_.end()) return it->second;
    // A miss reads the whole folder and caches databases of other types along the way. A type that
    // none of them serves is not remembered, so asking for it again repeats the read.
    for (const auto& asset : Engine::Resources::LoadAll<Engine::TextAsset>(ASSETS_RESOURCE_PATH)) {
        // The folder also holds the board's motion config, which is no piece database.
        if (asset->name() == GameboardConfig::ASSET_NAME) continue;
        auto database = PieceDefinitionsReader::Read(asset->text(), asset->name(), *components_);
        if (!database) continue;
        const auto type = database->ValidForLevelAssetType(*levelAssetTypes_);
        // Throwing here ends the pass, but the databases cached before this one stay.
        if (!type)
            throw System::InvalidOperationException("PieceDefinitions " + asset->name() +
                                                    " names no known level asset type");
        cached_.emplace(*type, std::move(database)); // the first database for a type stays
    }
    if (auto it = cached_.find(levelAssetType); it != cached_.end()) return it->second;
    throw System::InvalidOperationException("Unable to load a PieceDefinitions asset from type " +
                                            TypeNames::ShortName(levelAssetType) +
                                            " at resource path: " + ASSETS_RESOURCE_PATH);
}

} // namespace BoardEngine
