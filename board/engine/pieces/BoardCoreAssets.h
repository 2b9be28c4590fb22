#pragma once

#include "board/engine/pieces/IPieceDefinitionDatabase.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace BoardEngine {

class IGameBoardSetupRepository;
class LevelAssetTypes;
class PieceComponentFactories;

// Finds the piece-definition database for a level asset type among the built-in resources. The
// databases it has read stay with it, and so does the tuning read for boards of them, so each
// owner (a session factory, a tool, a test) keeps its own and no board reads another's cache. One
// thread at a time.
class BoardCoreAssets {
public:
    static constexpr const char* ASSETS_RESOURCE_PATH = "GameBoard";

    // The components the definitions are read with; without level asset types only the standard
    // one is known.
    explicit BoardCoreAssets(std::shared_ptr<const PieceComponentFactories> components,
                             std::shared_ptr<const LevelAssetTypes> levelAssetTypes = nullptr);
    ~BoardCoreAssets();
    BoardCoreAssets(const BoardCoreAssets&) = delete;
    BoardCoreAssets& operator=(const BoardCoreAssets&) = delete;

    // Every database under the folder is registered at the first call; a type no database serves
    // raises "Unable to load a PieceDefinitions asset from type ...".
    std::shared_ptr<const PieceDefinitions> LoadPieceDefinitions(std::type_index levelAssetType);
    const PieceComponentFactories& Components() const { return *components_; }
    // The tuning from the resources for boards of `definitions` whose makers give none: made by
    // `read` once per definitions and resource root, then shared, read-only, by those boards.
    std::shared_ptr<const IGameBoardSetupRepository>
    ResourceSetup(const std::shared_ptr<const PieceDefinitions>& definitions,
                  const std::function<std::shared_ptr<const IGameBoardSetupRepository>()>& read);

private:
    struct ReadSetup {
        std::weak_ptr<const PieceDefinitions> definitions;
        std::filesystem::path root;
        std::shared_ptr<const IGameBoardSetupRepository> setup;
    };
    std::shared_ptr<const PieceComponentFactories> components_;
    std::shared_ptr<const LevelAssetTypes> levelAssetTypes_;
    std::map<std::type_index, std::shared_ptr<const PieceDefinitions>> cached_;
    std::vector<ReadSetup> setups_;
};

} // namespace BoardEngine
