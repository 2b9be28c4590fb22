#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "devtools/level_testing/front_end/IMGUIDrawer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace BoardEngine {
class ILevelRecorder;
class LevelAsset;
} // namespace BoardEngine
namespace KorvaneModules::LevelAssetDatabases {
class ILevelAssetDatabase;
class ILevelAssetDatabaseGetter;
} // namespace KorvaneModules::LevelAssetDatabases

namespace BoardEngineLevelTesting {

using LevelAssetResult = Fibers::EnumeratorResult<std::shared_ptr<BoardEngine::LevelAsset>>;

// The level tester's level list: ten levels a page in two columns, a level-number search, the
// frame-rate overlay's switch and a copy of the last level recording.
class BoardEngineLevelTestingIMGUIFrontEnd final : public IMGUIDrawer {
public:
    static constexpr std::int32_t levelsPerPage = 10;
    static constexpr std::int32_t levelsPerColumn = 5;
    // Kept from one front end to the next: the overlay's last state and the level chosen last.
    static inline bool showFPS = false;
    static inline std::int32_t lastLevelIndex = -1;

    void Initialize(std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> levelDatabase,
                    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder);
    // Ends once a level is chosen; the level's asset is then in `result`.
    Fibers::Routine SelectLevel(std::shared_ptr<LevelAssetResult> result);
    std::int32_t FindPage() const;

    std::int32_t NumLevels() const;
    // The last page's index: the page that holds the last level.
    std::int32_t MaxPages() const { return std::max(0, (NumLevels() - 1) / levelsPerPage); }
    std::int32_t PageIndex() const { return pageIndex_; }
    bool WaitingForSelection() const { return waitingForSelection_; }
    const std::string& Search() const { return search_; }

protected:
    void Start() override;
    void DrawGUI() override;

private:
    void DrawLevelNumberRange(float x, float width, float rowHeight);
    void DrawLevelButtons(float x, float y, float width, float height);
    void DrawSearchButton(float x, float width);
    void DrawPageButton(const char* label, std::int32_t direction, float x, float y, float width,
                        float height);
    std::shared_ptr<BoardEngine::LevelAsset> LoadLevel(std::int32_t index);
    void Choose(std::int32_t index, std::shared_ptr<BoardEngine::LevelAsset> asset);

    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabase> levels_;
    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder_;
    bool waitingForSelection_ = false;
    std::shared_ptr<LevelAssetResult> resultToSet_;
    std::int32_t pageIndex_ = 0;
    std::string search_;
};

// Fronts the level list in the tester scene.
class BoardEngineLevelTestingMainView final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* LevelDatabaseId = "main";

    void Initialize(KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter& levelAssetDatabaseGetter,
                    std::shared_ptr<BoardEngine::ILevelRecorder> levelRecorder);
    Fibers::Routine WaitForLevelSelected(std::shared_ptr<LevelAssetResult> result);
    void ClickedLevel() { selectedLevel_.reset(); }

    BoardEngineLevelTestingIMGUIFrontEnd* FrontEnd() const { return frontEnd_; }

protected:
    void Awake() override;

private:
    BoardEngineLevelTestingIMGUIFrontEnd* frontEnd_ = nullptr;
    std::shared_ptr<BoardEngine::LevelAsset> selectedLevel_;
};

} // namespace BoardEngineLevelTesting
