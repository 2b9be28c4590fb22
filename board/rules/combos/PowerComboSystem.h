#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/combos/CarriedComboEventInfo.h"
#include "board/rules/combos/ComboMergeTimings.h"
#include "board/rules/combos/ComboTypes.h"
#include "board/rules/combos/CombosLogicFactoryMap.h"
#include "board/rules/power/PowerComboRandom.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class IBoardInput;
class IGameBoard;
class IPieceDefinition;
class MagicComboDetonatorSystem;
class MagicSpawner;

// Turns a tap on touching power pieces into one combo, and blocks taps while combos run.
class PowerComboSystem final : public SystemNoStart,
                               public IInputBlockingSystem,
                               public IPowerComboRunner,
                               public IPowerComboRandom {
public:
    static constexpr float ClusterSwapBlockDurationSlack = 5.0f;

    // `mergeDuration` is the board's merge animation length (the gameboard config's).
    PowerComboSystem(IGameBoard& gameBoard, IBoardInput* boardInput, float mergeDuration,
                     BoardEngine::MagicComboDetonatorSystem* magicComboDetonatorSystem = nullptr);

    Engine::Signal<const ComboEventInfo&>& ComboStarted() { return comboStarted_; }
    // Raised when a carried payload goes off at its destination.
    Engine::Signal<const CarriedComboEventInfo&>& CarriedComboActivated() { return carriedComboActivated_; }
    void RaiseCarriedComboActivated(const CarriedComboEventInfo& info) { carriedComboActivated_.Raise(info); }
    Fibers::Routine DoCombo(std::vector<Coord> cluster, Coord at) override;
    bool HasAnyLogicRunning() const;
    bool IsBlockingInput() const override { return isBlockingInput_; }
    KorvaneModules::Random::IRandom& Random() const override { return *random_; }
    // Kept for other board logic; none on boards assembled without one.
    BoardEngine::MagicComboDetonatorSystem* MagicComboDetonatorSystem() const {
        return magicComboDetonatorSystem_;
    }
    const ICombosDefinitions& CombosDefinitionsTable() const { return *combosDefinitions_; }
    CombosLogicFactoryMap& LogicFactoryMap() { return combosLogicFactoryMap_; }
    void RaiseComboStarted(const ComboEventInfo& info) { comboStarted_.Raise(info); }
    // The merge lengths the combos wait for before their views set them; none: only views set them.
    void SetMergeTimings(std::shared_ptr<const IComboMergeTimings> timings) {
        mergeTimings_ = std::move(timings);
    }
    const std::shared_ptr<const IComboMergeTimings>& MergeTimings() const { return mergeTimings_; }

    static IPiece* GetActivePieceContainedInCombo(const IGameBoard& board, Coord at,
                                                  const std::vector<IPiece*>& pieces,
                                                  const IComboDefinition& comboDefinition);

private:
    std::shared_ptr<const IComboMergeTimings> mergeTimings_;
    static Fibers::Routine DoComboRoutine(PowerComboSystem* self, std::vector<Coord> cluster, Coord at);
    static Fibers::Routine RunLogicOnDisabledBoard(PowerComboSystem* self,
                                                   std::shared_ptr<IComboLogic> comboLogic);
    // The spawner belongs to a factory of this system's map, so it lives as long as `self`.
    static Fibers::Routine RunClusterSwapSequenceAfterDelay(PowerComboSystem* self, IPiece* magicPiece,
                                                            std::vector<Coord> replacementCoords,
                                                            BoardEngine::MagicSpawner* magicSpawner,
                                                            std::shared_ptr<ComboLogicInput> input);
    static Fibers::Routine RunClusterSwapRaySequence(PowerComboSystem* self, IPiece* magicPiece,
                                                     std::vector<Coord> coords,
                                                     BoardEngine::MagicSpawner* magicSpawner,
                                                     std::shared_ptr<ComboLogicInput> input);
    static Fibers::Routine RevealConcealedClusterSwapPiece(IPiece* piece, float delay);
    bool HasDyingPropeller() const;
    bool HasPropellerSeekerInFlight() const;

    Engine::Signal<const ComboEventInfo&> comboStarted_;
    Engine::Signal<const CarriedComboEventInfo&> carriedComboActivated_;
    IGameBoard& gameBoard_;
    // Shared with the carry combos, whose flights and destination picks draw from it.
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    // Shared, read-only, by every board of the same combo settings.
    std::shared_ptr<const CombosDefinitions> combosDefinitions_;
    CombosLogicFactoryMap combosLogicFactoryMap_;
    std::vector<std::shared_ptr<IComboLogic>> logicRunning_;
    MagicComboSettings magicComboSettings_;
    float mergeDuration_;
    BoardEngine::MagicComboDetonatorSystem* magicComboDetonatorSystem_;
    bool isBlockingInput_ = false;
    // Looked up once: the board asks on every tick whether one is dying or in flight.
    const IPieceDefinition* propellerDefinition_ = nullptr;
    const IPieceDefinition* propellerSeekerDefinition_ = nullptr;
};

} // namespace BoardEngine
