/*
 * Splits a magic's view into an abstract base, through which a combo animation can be started and
 * its progress polled, and the concrete view behind it. Two settings blocks hold the assets of the
 * normal and super kinds, and activeSettings_ points at the one in use, so it is null until
 * initialization and valid only as long as the view. An activation runs as the routine
 * VisualizeBusyState returns, while spawn, idle and combo animations use fiberRunner_. Signals
 * tell listeners of each ray triggered and of the activation's end.
 */
#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/magic_rays/MagicRayEffect.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
class TrackEntry;
} // namespace Skeletal
} // namespace Engine

namespace BoardEngine {

// Used here by pointer or reference alone, so these names need no definition until the
// implementation works with their members.
class MagicRayData;
class MagicToMagic;
class VisualMagicRaySystem;

// One kind of magic (normal or super): its skeleton, animations, skins and effects.
struct VisualMagicSettings {
    // Compared for exact equality, in list order. An entry for MatchColors::None also supplies the
    // skin that a magic-to-magic combo changes to.
    struct SkinByColor {
        MatchColors color = MatchColors::None;
        std::string skinName;
    };

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string spawnAnimationName;
    std::string idleAnimationName;
    std::string comboAnimationName;
    std::string activateAnimationName;
    std::string cycleAnimationName;
    // Loops between the two charges of a super combo while the view waits for the attack to start.
    std::string secondCycleAnimationName;
    std::string endAnimationName;
    std::string failAnimationName;
    // Played as the second charge, once the combo reports that its attack has started.
    std::string comboFinalAttackAfterMultiple;
    std::vector<SkinByColor> skins;
    // The effects the view spawns itself are tested for null first, so each of them can be left
    // out. Copies of the settings share the objects these pointers name.
    const Engine::GameObject* spawnEffect = nullptr;
    const Engine::GameObject* chargeEffect = nullptr;
    const Engine::GameObject* blastEffect = nullptr;
    const Engine::GameObject* shockwaveEffect = nullptr;
    const Engine::GameObject* shockwaveComboEffect = nullptr;
    const Engine::GameObject* magicSpinEffect = nullptr;
    const Engine::GameObject* magicToMagicBlastEffect = nullptr;
    const Engine::GameObject* magicToMagicComboChargeEffect = nullptr;
    const Engine::GameObject* magicToMagicComboFinalEffect = nullptr;
    // Lengthens the activation beyond the attack's own time and delay, which also postpones the
    // blast.
    float extendAnimationDuration = 0.0f;
    float extendChargeEffectDuration = 0.0f;
};

// What the combo visuals need of a magic's view, whatever its class.
class BaseVisualMagic : public VisualBusyState<ActivatedMagicState> {
public:
    virtual Engine::GameObject* EffectPivot() const = 0;
    virtual const Engine::GameObject* MagicToMagicBlastEffect() const = 0;
    virtual const Engine::GameObject* MagicToMagicComboFinalEffect() const = 0;
    virtual const Engine::GameObject* MagicToMagicComboChargeEffect() const = 0;
    virtual int ComboChargesCompleted() const = 0;
    virtual void StartMagicToMagicAnimation(MagicToMagic& combo) = 0;

protected:
    BaseVisualMagic() = default;
    BaseVisualMagic(const BaseVisualMagic& other) : VisualBusyState(other) {}
};

// The colour-clearing magic: a skeleton skinned by the piece's colour that spawns, idles, and
// while the piece is activated charges, sends one ray to every target the logic reports and
// ends with a blast.
class VisualMagic final : public BaseVisualMagic {
public:
    VisualMagic() = default;
    VisualMagic(const VisualMagic& other);

    VisualMagicSettings normalMagicSettings;
    VisualMagicSettings superMagicSettings;
    Engine::Ref<Engine::Transform> initialSetup;
    float spawnAnimationSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;
    float comboAnimationSpeed = 1.0f;
    float activateAnimationSpeed = 1.0f;
    float maxTravelTime = 0.5f;
    int comboSortingOrder = 20;
    // Shifts the start of a ray away from the origin cell; without it the ray starts at the cell's
    // own coordinates.
    Engine::Ref<Engine::Transform> startLocationPivot;
    Engine::Ref<Engine::Transform> bouncePivot;
    Engine::Ref<Engine::Transform> effectPivot;
    float magicComboShockwaveWaitTime = 0.0f;
    float magicComboEffectDepth = 0.0f;
    // Chooses between rays run by the board's VisualMagicRaySystem and one pooled magicRayEffect
    // per target. It also decides when a target reacts and whether the end animation is played.
    bool useMeshRays = false;
    // How long before the end of the activation the end animation starts; read in mesh ray mode
    // only.
    float endEffectTime = 0.1f;
    const Engine::GameObject* magicRayEffect = nullptr;
    float maxDelayBetweenRays = 0.01f;
    float minimumRayDuration = 0.1f;
    float impactEffectTime = 0.1f;
    Engine::Vector2 rayOffsetStartPosition;
    // For pooled rays this both postpones the shake and shortens it, so the end stays in place: a
    // hit of 0.5 with a delay of 0.1 shakes for 0.4.
    float shakeStartDelay = 0.0f;
    float outlineExtraTime = 0.2f;

    // Raised in both ray modes for each target that has a view, even if no ray object could be
    // made. The parameters are a local of the sender, so a listener that needs them later has to
    // copy them.
    Engine::Signal<const MagicRayEffect::Parameters&> OnMagicRayTriggered;
    // Raised from the activation's exit handler, so it also comes when an activation is cut short.
    Engine::Signal<> OnMagicAnimationEnd;
    // Offered to listeners; no step of the view raises it yet.
    Engine::Signal<> OnMagicFailAnimationEnd;

    Engine::GameObject* EffectPivot() const override;
    const Engine::GameObject* MagicToMagicBlastEffect() const override;
    const Engine::GameObject* MagicToMagicComboFinalEffect() const override;
    const Engine::GameObject* MagicToMagicComboChargeEffect() const override;
    int ComboChargesCompleted() const override { return comboChargesCompleted_; }
    void StartMagicToMagicAnimation(MagicToMagic& combo) override;

    const VisualMagicSettings* ActiveSettings() const { return activeSettings_; }
    bool UnbreakableRunning() const { return unbreakableRunning_; }
    // The gap between successive mesh rays of one batch.
    static float RayStagger(float attackTime, float minimumRayDuration, float maxDelayBetweenRays,
                            std::size_t count);

protected:
    void OnInitialized() override;
    Fibers::Routine VisualizeBusyState(ActivatedMagicState& state) override;
    void StepFrame() override;
    void OnDisable() override { fiberRunner_.Terminate(); }
    void OnDestroy() override;

private:
    // Collects what the state's signals report between two passes of the activation loop. Each
    // activation makes its own, so nothing carries over to the next one.
    struct Activation {
        std::map<MatchColors, std::vector<IPiece*>> newTargets;
        // Not emptied along with newTargets: it grows through the whole activation, which is how a
        // piece reported again in a later frame is recognised.
        std::set<IPiece*> targetPieces;
        bool foundNewTargets = false;
    };

    Engine::Skeletal::SkeletonAnimation* Spine() const;
    void UpdateColor();
    bool TryFindSkinNameByColor(MatchColors color, std::string& skinName) const;
    void StartFiber(Fibers::Routine routine, bool unbreakable);
    Fibers::Routine PlayAnimation(std::string name, bool looping, float animationSpeed, float startTime);
    Fibers::Routine PlaySpawnAnimation();
    void TriggerMagicRayForTargets(const ActivatedMagicState& state,
                                   const std::map<MatchColors, std::vector<IPiece*>>& targets,
                                   float animationEndTime);
    void OnRayCompleted(MagicRayData& rayData);
    void OnSpineAnimationPlayed(Engine::Skeletal::TrackEntry& trackEntry);
    void SpawnBlastImmediately(Engine::Vector3 position);
    Fibers::Routine RunComboAnimation(MagicToMagic* combo);
    Fibers::Routine PlayComboCharge(const std::string& animationName, Engine::Vector3 position);
    Fibers::Routine PlayTimedComboShockWave(float wait, Engine::Vector3 position);
    Engine::Vector3 UpdateMagicShockWavePosition(Engine::Vector3 initialPosition) const;
    void SetSpineSortingOrder(int order);
    void Spawn(const Engine::GameObject* effect, Engine::Vector3 at);
    Engine::Vector3 ViewPosition() const;
    Engine::Vector3 EffectPivotPosition() const;

    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
    // Looked up on the board's object at each initialization. When it is null, mesh rays are not
    // started, though OnMagicRayTriggered is still raised.
    VisualMagicRaySystem* raySystem_ = nullptr;
    Engine::Subscription raySubscription_;
    Engine::Subscription trackStartSubscription_;
    bool unbreakableRunning_ = false;
    const VisualMagicSettings* activeSettings_ = nullptr;
    // Set back to zero by OnInitialized and not by the start of a combo, so it counts over one use
    // of the view.
    int comboChargesCompleted_ = 0;
    // Set while the view goes: an activation cut short then spawns no blast, since the board's
    // view (and its effects pool) may already be gone when a level closes mid-activation.
    bool destroying_ = false;
};

} // namespace BoardEngine
