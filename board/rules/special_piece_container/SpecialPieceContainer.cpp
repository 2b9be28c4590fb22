/*
 * Turns the death of a container piece into the appearance of another piece at the same
 * coordinate. PieceInitialized drops list entries without a definition and installs
 * LethalHitLogic, which holds gravity, waits, frees the cell, draws an entry by weight and creates
 * its piece. HandleCustomSpawnLogic then keeps the new piece busy until its progress is full. The
 * list lives in the container's state and is filled with defaults if empty just before the draw,
 * so PickPieceToSpawn has an entry to return.
 */
#include "board/rules/special_piece_container/SpecialPieceContainer.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/formations/AttackFormations.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/element_support/LogCategory.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

void SpecialPieceContainerUtils::SetSpawnDefaults(
    std::vector<SpecialPieceContainerState::PieceToSpawnInfo>& list) {
    // Both rocket entries share one piece id and differ only in the state they carry, so each call
    // makes a new state object; a shared one would leave both with the direction set last.
    const auto rocket = [](LineAttackFormation::Direction direction) {
        auto state = std::make_shared<LineAttackFormation::State>();
        state->SetDirection(direction);
        return SpecialPieceContainerState::PieceToSpawnInfo{"h", {state}, 1.0f};
    };
    list.push_back(rocket(LineAttackFormation::Direction::Vertical));
    list.push_back(rocket(LineAttackFormation::Direction::Horizontal));
    list.push_back({"b", {}, 1.0f});
    // The colour is not set here: the creation callback in LethalHitLogic draws one if it finds
    // None.
    list.push_back({"m", {std::make_shared<ColorableState>()}, 1.0f});
}

// The list must not be empty, and the returned reference points into it, so it holds only while
// the list is unchanged. With four entries of weight 1 the total is 4, and a draw of 2.5 passes
// the running sums 1 and 2 and picks the third entry at 3.
const SpecialPieceContainerState::PieceToSpawnInfo&
SpecialPieceContainerUtils::PickPieceToSpawn(const SpecialPieceContainerState& state,
                                             KorvaneModules::Random::IRandom& random) {
    float total = 0.0f;
    for (const auto& info : state.PiecesToSpawn)
        total += info.Weight;
    const float draw = random.RangeFloat(0.0f, total);
    float running = 0.0f;
    for (const auto& info : state.PiecesToSpawn) {
        running += info.Weight;
        if (draw < running) return info;
    }
    // Reached when no running sum exceeds the draw, as when all weights are 0 or the draw equals
    // the total.
    return state.PiecesToSpawn.front();
}

void SpecialPieceContainer::PieceInitialized(IPiece& piece) const {
    if (auto* state = piece.GetState<SpecialPieceContainerState>()) {
        const auto& definitions = piece.GameBoard().Pieces().Definitions();
        std::erase_if(state->PiecesToSpawn, [&](const SpecialPieceContainerState::PieceToSpawnInfo& info) {
            if (definitions.Contains(info.PieceId)) return false;
            KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
                return "SpecialPieceContainerState of " + piece.Definition().Id() + ": \"" + info.PieceId +
                       "\" names no definition; the entry is dropped";
            });
            return true;
        });
    }
    // Copied by value, so the installed sequence keeps no pointer to this component.
    const float delay = deathDelay, block = blockGravity, speed = customSpawnLogicSpeed;
    piece.InstallDeathSequence(
        [delay, block, speed](IPiece* dying) { return LethalHitLogic(dying, delay, block, speed); });
}

Fibers::Routine SpecialPieceContainer::LethalHitLogic(IPiece* piece, float deathDelay, float blockGravity,
                                                      float speed) {
    auto* state = piece->GetState<SpecialPieceContainerState>();
    if (state == nullptr || piece->Cell() == nullptr) co_return;
    IGameBoard& board = piece->GameBoard();
    // Copied now because the container gives up its cell before the new piece is created.
    const Coord at = piece->Cell()->coord();
    // The hold starts before the wait, so its time runs alongside deathDelay; both default to 0.25
    // seconds.
    if (auto* gravity = board.GetSystem<IGravitySystem>()) gravity->BlockCellForSeconds(at, blockGravity);
    // The board's own clock, so replays match whatever the frame rate.
    co_yield BoardTime::Wait(board.Clock(), deathDelay);
    // The container leaves first, so the new piece does not meet it at the same coordinate.
    piece->SetCell(nullptr);
    if (state->PiecesToSpawn.empty()) SpecialPieceContainerUtils::SetSpawnDefaults(state->PiecesToSpawn);
    auto* boosters = board.GetSystem<BoosterSystem>();
    std::unique_ptr<KorvaneModules::Random::IRandom> own;
    // Draws from the booster system's generator when there is one; otherwise own keeps a new
    // generator alive for the draw.
    KorvaneModules::Random::IRandom* random = boosters != nullptr ? &boosters->Random() : nullptr;
    if (random == nullptr) {
        own = board.CreateRandom();
        random = own.get();
    }
    const auto& picked = SpecialPieceContainerUtils::PickPieceToSpawn(*state, *random);
    auto* colours = board.GetSystem<RandomMatchColorsAssignmentSystem>();
    // Copied so that the callback does not depend on the container's list.
    const auto pieceStates = picked.PieceStates;
    IPiece* created =
        board.Pieces().CreatePieceAt(picked.PieceId, at, nullptr, [pieceStates, colours](IPiece* p) {
            for (const auto& s : pieceStates)
                if (s) {
                    // Removes any state of the same runtime type first, so the configured state
                    // replaces it instead of joining it.
                    p->States().RemoveState(RuntimeType(*s));
                    p->States().AddState(s);
                }
            p->States().AddState(std::make_shared<BlockBoosterSpawnAnimation>());
            auto* c = p->GetState<ColorableState>();
            // A colour that is already set is kept; only None leads to a draw.
            if (c == nullptr || c->Colors != MatchColors::None || colours == nullptr) return;
            colours->AssignRandomColor(p, false);
            // A magic piece takes no random colour of its own accord: it is drawn from the level's pool.
            if (c->Colors == MatchColors::None) c->SetColors(colours->GetRandomColorFromColorPool());
        });
    if (created == nullptr) co_return;
    co_yield HandleCustomSpawnLogic(created, speed);
}

// The speed must be above 0, or the loop would not end. At the default of 3, steps of 0.1 seconds
// raise the progress to 0.3, 0.6, 0.9 and then the cap of 1, about a third of a second in all.
Fibers::Routine SpecialPieceContainer::HandleCustomSpawnLogic(IPiece* newPiece, float speed) {
    auto busy = newPiece->Busyness().SetShared(Fibers::MakePooledShared<CustomSpawnBusyState>());
    const auto clock = newPiece->GameBoard().Clock();
    while (busy->Progress < 1.0f) {
        busy->Progress = std::min(1.0f, busy->Progress + clock->DeltaTime() * speed);
        co_yield nullptr;
    }
    // The state may have been cleared during the yields, so it is looked for again before being
    // cleared here.
    if (newPiece->Busyness().IsBusyWith<CustomSpawnBusyState>())
        newPiece->Busyness().Clear<CustomSpawnBusyState>();
}

} // namespace BoardEngine
