#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/FurnaceState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/rules/furnace/Fireball.h"
#include "board/rules/furnace/FireballSettings.h"
#include "board/rules/furnace/FireballTargeting.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {
class ICells;
class IPiece;
struct HitInfo;
namespace TargetValueEvaluation {
class ITargetEvaluationSystem;
}
} // namespace BoardEngine

namespace BoardEngine::Furnace {

// A multi-hit oven that loses one hit point per hit and breaks when they run out.
class Furnace final : public PieceComponentOf<FurnaceState>,
                      public TargetValueEvaluation::Elements::IFurnace {
public:
    // The hit points the view draws the full furnace for; the real ones are the state's.
    std::int32_t maxHitPoints = 6;
    std::int32_t MaxHitPoints() const { return maxHitPoints; }

    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<FurnaceState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(Furnace));
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IFurnace));
    }
    static void OnPieceWasHit(IPiece& piece, const HitInfo& hit);

protected:
    // The hit points come from the level's record.
    void SetInitialState(FurnaceState&) const override {}
};

class FurnaceSystem;

// When the furnace breaks, spawns the configured number of fireballs and launches them one after
// another.
class FireballSpawner final : public PieceComponent {
public:
    void PieceInitialized(IPiece& piece) const override;
    std::vector<IPiece*> SpawnFireballs(IPiece* piece, Coord primaryCoord,
                                        const FireballSettings& settings) const;
    std::vector<Fibers::Routine> RunFireballs(const std::vector<IPiece*>& fireballs, Coord primaryCoord,
                                              FurnaceSystem& furnaceSystem) const;
    // How long a broken furnace stays: its break delay after its last fireball's launch.
    static float BreakWait(const FireballSettings& settings);

private:
    static Fibers::Routine DeathSequence(const FireballSpawner* self, IPiece* piece);
};

// Owns the board's fireball targeting and flights; every board has one, with or without furnaces.
class FurnaceSystem final : public ITickableSystem {
public:
    FurnaceSystem(std::unique_ptr<IFireballTargetEvaluator> evaluator,
                  std::unique_ptr<IFireballTargetPicker> picker,
                  std::unique_ptr<IFireballMovementRunner> runner,
                  std::shared_ptr<const FireballSettings> fireballSettings);
    ~FurnaceSystem() override;

    IFireballTargetPicker& TargetPicker() const { return *fireballTargetPicker_; }
    IFireballMovementRunner& MovementRunner() const { return *fireballMovementRunner_; }
    const FireballSettings& Settings() const { return *fireballSettings_; }
    const std::shared_ptr<const FireballSettings>& SharedSettings() const { return fireballSettings_; }

    void Start() override {}
    void Tick() override;
    // All side by side on the system's own runner, taking their first step at once.
    void RunFireballsParallel(std::vector<Fibers::Routine> routines);

private:
    void OnFireballReachTarget(FireballMovementState& state);

    std::unique_ptr<IFireballTargetEvaluator> fireballTargetEvaluator_;
    std::unique_ptr<IFireballTargetPicker> fireballTargetPicker_;
    std::unique_ptr<IFireballMovementRunner> fireballMovementRunner_;
    std::shared_ptr<const FireballSettings> fireballSettings_;
    std::unique_ptr<Fibers::FiberRunner> fiberRunner_;
    Engine::Subscription reachSubscription_;
};

class FurnaceSystemFactory final {
public:
    FurnaceSystemFactory(const ICells& cells,
                         TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem,
                         std::shared_ptr<const FireballSettings> fireballSettings,
                         std::shared_ptr<KorvaneModules::Random::IRandom> random);
    std::shared_ptr<FurnaceSystem> Create() const;

private:
    const ICells& cells_;
    TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem_;
    std::shared_ptr<const FireballSettings> fireballSettings_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
};

} // namespace BoardEngine::Furnace
