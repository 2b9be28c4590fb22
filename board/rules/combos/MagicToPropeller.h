#pragma once

#include "board/rules/combos/MagicToAny.h"

#include <memory>

namespace BoardEngine {

// A magic tapped with a propeller: the magic combo with propellers as its kind, after the tapped
// cell's neighbours take the propeller combos' Power hit.
class MagicToPropeller final : public MagicToAny {
public:
    MagicToPropeller(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector,
                     float triggerInterval, std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner)
        : MagicToAny(gameBoard, std::move(targetSelector), triggerInterval, std::move(magicSpawner)),
          gameBoard_(gameBoard) {}

    Fibers::Routine Run() override;

private:
    static Fibers::Routine RunRoutine(std::shared_ptr<MagicToPropeller> self);

    IGameBoard& gameBoard_;
};

using MagicToPropellerFactory = MagicComboLogicFactory<MagicToPropeller>;

} // namespace BoardEngine
