#pragma once

#include "board/engine/play/LevelAttempts.h"

#include <memory>
#include <optional>

namespace BoardEngine {

// Losing is forced by taking every move away: the out-of-moves checker then reports failure at the
// attempt's next check, and a continue that adds moves makes the level playable again.
class DepleteMovesCheatToggle final : public ICheatToggle {
public:
    // The modifier must outlive the toggle.
    explicit DepleteMovesCheatToggle(IMovesModifier& movesModifier) : movesModifier_(movesModifier) {}
    // The modifier lives as long as `boardPart`, an object its board owns: the requester keeps the
    // toggle after the board is gone, and enabling it then must not reach the freed tracker.
    DepleteMovesCheatToggle(IMovesModifier& movesModifier, std::weak_ptr<const void> boardPart)
        : movesModifier_(movesModifier), boardPart_(std::move(boardPart)) {}
    void Enable() override;

private:
    IMovesModifier& movesModifier_;
    std::optional<std::weak_ptr<const void>> boardPart_;
};

} // namespace BoardEngine
