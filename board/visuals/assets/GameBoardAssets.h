#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace BoardEngine {

class GameBoardSettings;
struct VisualGoalsPrefabDatabase;
struct VisualPieceIndicatorsDatabase;

// The board's three built-in assets, each read from the resources the first time it is asked for
// and kept for the rest of the process, shared by every instance: make one where it is needed.
// A missing resource answers none and is read again at the next call. Main thread only.
class GameBoardAssets {
public:
    static constexpr const char* GameBoardSettingsPath = "EngineSettings";
    static constexpr const char* VisualGoalsDatabasePath = "VisualGoalsDatabase";
    static constexpr const char* VisualPieceIndicatorsDatabasePath = "VisualPieceIndicatorsDatabase";

    std::shared_ptr<const GameBoardSettings> GetGameBoardSettings() const;
    std::shared_ptr<const VisualGoalsPrefabDatabase> GetVisualGoalsPrefabDatabase() const;
    std::shared_ptr<const VisualPieceIndicatorsDatabase> GetVisualPieceIndicatorsDatabase() const;

    // Loads the three ahead of time, one after another, yielding a frame while a request is
    // pending; logs once all three are held.
    static Fibers::Routine AsyncLoadCache();
    // Forgets what was read, so the next read loads again (after a change of resource root).
    static void ClearCache();
};

} // namespace BoardEngine
