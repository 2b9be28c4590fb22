#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/power/MagicSystems.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

class AttackSystem;
class ICell;
class IGameBoard;
class IPiece;
class ISpawnerSystem;

enum class MagicToMagicState : std::int32_t { Starting = 0, Combining = 1, Executing = 2 };

// Two magics tapped together: after a setup pause a wave of power hits sweeps the whole board in
// rings from the tapped cell, whatever the colours, while spawning waits. A super magic sends a
// second, final wave.
class MagicToMagic final : public IComboLogic,
                           public IMagicComboLogic,
                           public std::enable_shared_from_this<MagicToMagic> {
public:
    // The spawner and magic blocking systems are optional: a board without them just skips that part.
    MagicToMagic(IGameBoard& gameBoard, ISpawnerSystem* spawnerSystem, AttackSystem& attackSystem,
                 MagicBlockingSystem* magicBlockingSystem);

    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    Fibers::Routine Run() override;

    float GetSetupDuration(bool isLastIteration) const;
    static bool HasValidPieceToHitInCell(const ICell* cell);
    // Read by views; empty before Prepare.
    std::vector<IPiece*> GetClusterPieces() const;

    MagicToMagicState State() const { return state_; }
    void SetState(MagicToMagicState state) { state_ = state; }
    bool IsSuperMagic() const { return isSuperMagic_; }
    void SetIsSuperMagic(bool value) { isSuperMagic_ = value; }
    IPiece* ActivePiece() const { return activePiece_; }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }
    const MagicComboSettings& Settings() const { return settings_; }
    // Raised as each wave starts; raising with no listener is harmless.
    Engine::Signal<>& StartedAttack() { return startedAttack_; }

private:
    struct LockedLocation {
        Coord at;
        std::vector<IPiece*> pieces;
    };

    void RebindActivePieceToMergeOrigin();
    static Fibers::Routine RunRoutine(std::shared_ptr<MagicToMagic> self);
    static Fibers::Routine RunMagicToMagic(std::shared_ptr<MagicToMagic> self, Coord origin,
                                           bool isLastIteration);

    AttackSystem& attackSystem_;
    IGameBoard& gameBoard_;
    ISpawnerSystem* spawnerSystem_;
    MagicBlockingSystem* magicBlockingSystem_;
    MagicToMagicState state_ = MagicToMagicState::Starting;
    bool isSuperMagic_ = false;
    IPiece* activePiece_ = nullptr;
    MagicComboSettings settings_;
    std::shared_ptr<ComboLogicInput> input_;
    IPiece* consumedOriginPiece_ = nullptr;
    Engine::Signal<> startedAttack_;
};

class MagicToMagicFactory final : public IComboLogicFactory {
public:
    MagicToMagicFactory(IGameBoard& gameBoard, ISpawnerSystem* spawnerSystem, AttackSystem& attackSystem,
                        MagicBlockingSystem* magicBlockingSystem)
        : gameBoard_(gameBoard), spawnerSystem_(spawnerSystem), attackSystem_(attackSystem),
          magicBlockingSystem_(magicBlockingSystem) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<MagicToMagic>(gameBoard_, spawnerSystem_, attackSystem_,
                                              magicBlockingSystem_);
    }

private:
    IGameBoard& gameBoard_;
    ISpawnerSystem* spawnerSystem_;
    AttackSystem& attackSystem_;
    MagicBlockingSystem* magicBlockingSystem_;
};

} // namespace BoardEngine
