#pragma once

#include "board/engine/board/ISystem.h"

#include <memory>
#include <string_view>

namespace BoardEngine {

class ISuperMagicEvent;
class MovesTracker;

// While the super magic event is on, shifts the level's moves by the level's "smf" record, once,
// when the level data loads. Registered before the moves tracker, which applies the offset.
class SmfMovesAdjustmentSystem final : public SystemNoStart, public ILevelDataLoadingSystem {
public:
    static constexpr std::string_view LogCategory = "SmfMovesAdjustment";
    static constexpr const char* SmfAdjustmentId = "smf";

    // No event counts as an event that is off.
    SmfMovesAdjustmentSystem(std::shared_ptr<const ISuperMagicEvent> superMagicEvent,
                             MovesTracker& movesTracker);

    void LoadLevelData(const LevelData& levelData) override;

private:
    std::shared_ptr<const ISuperMagicEvent> superMagicEvent_;
    MovesTracker& movesTracker_;
};

} // namespace BoardEngine
