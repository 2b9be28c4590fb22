/*
 * Answers a seeker swarm's questions about its size, launch delay and neighbour damage by joining
 * what a combo stored on the propeller with the board's tuning. Each query looks the tuning up
 * again, so the states hold only facts about the combo.
 */
#include "board/rules/combos/PropellerComboStates.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/rules/combos/PropellerComboSettings.h"

namespace BoardEngine {

namespace {

// The board's propeller-combo tuning, or the defaults when it was set up without one.
PropellerComboSettings TuningOf(const IGameBoard& board) {
    const auto* stored = board.Setup().Get<PropellerComboSettings>();
    return stored != nullptr ? *stored : PropellerComboSettings{};
}

} // namespace

std::int32_t PropellerComboActivationState::SeekerCount(const IGameBoard& board,
                                                        std::int32_t baseSeekerCount) const {
    return TuningOf(board).GetSeekerCount(PropellerCount, baseSeekerCount);
}

float PropellerComboActivationState::ExtraLaunchDelay(const IGameBoard& board,
                                                      std::int32_t seekerIndex) const {
    return TuningOf(board).GetExtraLaunchDelay(seekerIndex);
}

std::optional<Coord> PropellerComboNeighborDamageState::NeighborDamageOrigin(const IGameBoard& board) const {
    // This state asks for the plain, not the super magic, variant of its combo type; an empty
    // result means there is no combo centre to use.
    if (!TuningOf(board).ShouldDealNeighborDamage(ComboType, false)) return std::nullopt;
    return ComboOrigin;
}

} // namespace BoardEngine
