#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace BoardEngine {
class IGameboardAccess;
class ILevelRecorder;
} // namespace BoardEngine
namespace KorvaneModules::LevelAssetDatabases {
class ILevelAssetDatabaseGetter;
}

namespace BoardEngineLevelTesting {

class IRaviZezuFactory;
class IViewAssets;
class BoardEngineLevelTestingMainView;

// What the level tester plays with; a missing factory or view source is made here.
struct LevelTesterServices {
    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter> levelDatabases;
    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder;
    std::shared_ptr<IRaviZezuFactory> raviZezuFactory;
    std::shared_ptr<IViewAssets> viewAssets;
};

// The tester scene's driver: the level list until a level is chosen, then that level played by
// itself (the list hidden meanwhile), then the list again, until the application quits.
class LevelTesterScene {
public:
    static constexpr const char* MainViewName = "LevelTesting";

    // Makes the scene's camera (when there is no main camera) and the level list.
    static BoardEngineLevelTestingMainView& CreateMainView(const LevelTesterServices& services);
    static Fibers::Routine Run(LevelTesterServices services);
};

} // namespace BoardEngineLevelTesting
