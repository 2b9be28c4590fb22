#pragma once

#include "board/engine/play/LevelAttempts.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"

#include <memory>

namespace BoardEngine {

// A toggle that is not wired to any board: enabling it changes nothing.
class NullCheatToggle final : public ICheatToggle {
public:
    void Enable() override {}
};

// Ends the level being played, won or lost, through the toggles of the board created last. Before
// the first board its toggles are null ones; after a board is gone they still point at it until
// the next board replaces them, so a request then reaches only the discarded board.
class LevelCheatRequester final : public BrisevaleGameboardGameCore::ILevelCheatRequester {
public:
    void SetActiveToggles(std::shared_ptr<ICheatToggle> winToggle, std::shared_ptr<ICheatToggle> loseToggle);
    void RequestWin() override { winToggle_->Enable(); }
    void RequestLose() override { loseToggle_->Enable(); }

    const std::shared_ptr<ICheatToggle>& WinToggle() const { return winToggle_; }
    const std::shared_ptr<ICheatToggle>& LoseToggle() const { return loseToggle_; }

private:
    std::shared_ptr<ICheatToggle> winToggle_ = std::make_shared<NullCheatToggle>();
    std::shared_ptr<ICheatToggle> loseToggle_ = std::make_shared<NullCheatToggle>();
};

} // namespace BoardEngine
