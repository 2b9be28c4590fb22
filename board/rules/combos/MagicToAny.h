#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/power/MagicSystems.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class IPiece;
class ITargetSelector;
class MagicSpawner;
class PortalSystem;

// A magic tapped with rockets or bombs: the group gathers into the magic, which turns every piece
// of its colour into the combo's kind, adds one more where it stood, and fires them all.
class MagicToAny : public IComboLogic,
                   public IMagicComboLogic,
                   public std::enable_shared_from_this<MagicToAny> {
public:
    // Gravity stays blocked this long at most in the group's cells while the swap runs.
    static constexpr float ClusterGravityBlockSeconds = 10.0f;

    // The selector and spawner are shared by every combo of one type, so the spawner's stream runs
    // on from combo to combo.
    MagicToAny(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector,
               float triggerInterval, std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner);
    ~MagicToAny() override;

    void Prepare(std::shared_ptr<ComboLogicInput> input) override;
    // Needs the logic to be owned by a shared_ptr (the factories make it so).
    Fibers::Routine Run() override;

    void OnPieceTeleportedOut(IPiece* piece, Coord coord);

    BoardEngine::MagicSpawner& MagicSpawner() const { return *magicSpawner_; }
    const std::shared_ptr<ComboLogicInput>& Input() const { return input_; }
    bool IsSuperMagic() const { return isSuperMagic_; }
    void SetIsSuperMagic(bool value) { isSuperMagic_ = value; }
    bool IsSwapFinished() const { return isSwapFinished_; }
    float TriggerInterval() const { return triggerInterval_; }

protected:
    // The whole combo, to its end; derived combos run it after their own first steps.
    Fibers::Routine RunMagicToAny();
    IGameBoard& GameBoard() const { return gameBoard_; }

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<MagicToAny> self);

    IGameBoard& gameBoard_;
    std::shared_ptr<const ITargetSelector> targetSelector_;
    float triggerInterval_;
    std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner_;
    MagicBlockingSystem* magicBlockingSystem_;
    PortalSystem* portalSystem_;
    std::shared_ptr<ComboLogicInput> input_;
    bool isSwapFinished_ = false;
    bool isSuperMagic_ = false;
    // Insertion-ordered: the detonation fires them after the queued pieces.
    std::vector<IPiece*> teleportedOutPieces_;
    Engine::Subscription teleportedOut_;
};

// One spawner per combo type, shared by every logic it makes, so the spawner's stream carries on
// from combo to combo.
template <class Logic> class MagicComboLogicFactory final : public IComboLogicFactory {
public:
    MagicComboLogicFactory(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector,
                           float triggerInterval, std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner)
        : gameBoard_(gameBoard), targetSelector_(std::move(targetSelector)),
          triggerInterval_(triggerInterval), magicSpawner_(std::move(magicSpawner)) {}
    std::shared_ptr<IComboLogic> CreateLogic() override {
        return std::make_shared<Logic>(gameBoard_, targetSelector_, triggerInterval_, magicSpawner_);
    }

private:
    IGameBoard& gameBoard_;
    std::shared_ptr<const ITargetSelector> targetSelector_;
    float triggerInterval_;
    std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner_;
};

using MagicToAnyFactory = MagicComboLogicFactory<MagicToAny>;

} // namespace BoardEngine
