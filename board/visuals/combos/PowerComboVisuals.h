/*
 * Declares one view class per kind of power combo, each built on VisualCombo with the logic type
 * it shows. A view prepares itself in ComboStarted and animates in RunVisualCombo, and the cached
 * members carry data from the first to the second. The copy constructors take over the base and
 * the public settings only; caches, runners and subscriptions start fresh in the copy, since they
 * belong to a running combo or board.
 */
#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "board/rules/combos/BombToBomb.h"
#include "board/rules/combos/MagicToAny.h"
#include "board/rules/combos/MagicToMagic.h"
#include "board/rules/combos/PropellerCarryCombo.h"
#include "board/rules/combos/RocketCombos.h"
#include "board/visuals/combos/VisualCombo.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"

#include <utility>
#include <vector>

namespace BoardEngine {

// Forward declarations are enough here because these types appear only as pointers or references.
class BaseVisualMagic;
class VisualBomb;
class VisualPiece;
class VisualRocket;
struct CarriedComboEventInfo;

// Places a view at a board position, keeping its depth, with its positioning's drift stopped.
void PlaceViewAt(VisualBoard& visualBoard, VisualPiece& view, Coord at, bool stopMomentum);

// Merges two bombs into one animated bomb, then plays the end effect and hides it.
class VisualBombToBomb final : public VisualCombo<BombToBomb> {
public:
    VisualBombToBomb() = default;
    VisualBombToBomb(const VisualBombToBomb& other)
        : VisualCombo(other), comboEndEffectLeadTime(other.comboEndEffectLeadTime) {}

    // How long before the end of the merge the end effect starts. At 0 or below the effect waits
    // until the animation is over.
    float comboEndEffectLeadTime = 0.0f;

    // True when the first two bombs share a column, and also when fewer than two coordinates are
    // known.
    static bool GetBombLineOrientation(const BombToBomb& combo);

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<BombToBomb> combo) override;

private:
    // Not owned, and null when the active piece has no bomb view. It is looked up again at each
    // bomb pair's start.
    VisualBomb* cachedVisualBomb_ = nullptr;
    bool cachedIsVerticalLine_ = false;
};

// Plays the bomb's merge and then the rockets, for one rocket as well as for several.
class VisualBombToRocket final : public VisualCombo<BombToRocket> {
public:
    VisualBombToRocket() = default;
    VisualBombToRocket(const VisualBombToRocket& other)
        : VisualCombo(other), mergeEffectTemplate(other.mergeEffectTemplate),
          rocketBodyTemplate(other.rocketBodyTemplate), rocketHeadTemplate(other.rocketHeadTemplate),
          rocketHeadPrewarmCount(other.rocketHeadPrewarmCount) {}

    // The templates are plain pointers that this class does not own. Without this one the merge
    // effect is skipped.
    const Engine::GameObject* mergeEffectTemplate = nullptr;
    const Engine::GameObject* rocketBodyTemplate = nullptr;
    const Engine::GameObject* rocketHeadTemplate = nullptr;
    // How many heads are put in the pool at initialization, against one merge effect and one body.
    int rocketHeadPrewarmCount = 12;

    // Readies the merge effect, the body and a burst of heads in the pool before the first combo.
    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    // One entry per rocket of the latest combo, in cluster order: its direction, and whether it
    // shares the bomb's column.
    const std::vector<std::pair<LineAttackFormation::Direction, bool>>& CachedRocketStates() const {
        return cachedRocketStates_;
    }

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<BombToRocket> combo) override;

private:
    // Set in ComboStarted and read later by the routine; null when no piece of the cluster has a
    // bomb view.
    VisualBomb* cachedBomb_ = nullptr;
    std::vector<std::pair<LineAttackFormation::Direction, bool>> cachedRocketStates_;
};

// Only the sounds of a bomb with several rockets; its visual is the bomb+rocket system's.
class VisualBombToRockets final : public VisualCombo<BombToRocket> {
public:
    VisualBombToRockets() = default;
    VisualBombToRockets(const VisualBombToRockets& other) : VisualCombo(other) {}

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<BombToRocket> combo) override;
};

// Animates the first rocket of the pair, with the animation chosen from the line's orientation and
// the other rocket's direction.
class VisualRocketToRocket final : public VisualCombo<RocketToRocket> {
public:
    VisualRocketToRocket() = default;
    VisualRocketToRocket(const VisualRocketToRocket& other) : VisualCombo(other) {}

    bool CachedIsVerticalLine() const { return cachedIsVerticalLine_; }
    LineAttackFormation::Direction OtherDir() const { return otherDir_; }

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<RocketToRocket> combo) override;

private:
    // Must run before the routine starts, as it fills all three members below. It also writes the
    // duration into the combo's input, which therefore has to exist.
    void PrepareMergeVisual(RocketToRocket& combo);
    Fibers::Routine RunSingleRocketMerge(VisualRocket* rocket, Coord origin);

    // The views are not owned. The list is rebuilt for each prepared merge, and only its first
    // entry is animated.
    std::vector<VisualRocket*> cachedVisuals_;
    bool cachedIsVerticalLine_ = false;
    // Holds the first rocket's own direction when no second one is found.
    LineAttackFormation::Direction otherDir_ = LineAttackFormation::Direction::Horizontal;
};

// Shows two magics as one flask with a charge and a blast; a super magic can add a second
// explosion when its combo attacks again.
class VisualMagicToMagic final : public VisualCombo<MagicToMagic> {
public:
    // The z at which charge, blast and final effects are spawned.
    static constexpr float ComboEffectDepth = -1.0f;

    VisualMagicToMagic() = default;
    VisualMagicToMagic(const VisualMagicToMagic& other)
        : VisualCombo(other), blastEffectMaxWait(other.blastEffectMaxWait),
          secondExplosionListenDelay(other.secondExplosionListenDelay),
          superMagicFlaskSoundActivationHelper(other.superMagicFlaskSoundActivationHelper) {}

    // The longest the blast waits for a charge to complete before it is shown anyway.
    float blastEffectMaxWait = 5.0f;
    // The time after the start of a super magic during which attacks are not yet taken as the
    // second one.
    float secondExplosionListenDelay = 2.5f;
    SoundActivationHelper superMagicFlaskSoundActivationHelper;

    void StepFrame() override;

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<MagicToMagic> combo) override;

private:
    // What the parallel routines of one combo have in common, held by shared pointer so that it
    // lasts as long as any of them.
    struct Shown {
        // Weak, so that the routines can see the combo end and do not prolong it.
        std::weak_ptr<MagicToMagic> combo;
        Coord origin;
        // The active piece's magic component, not owned. The flask routines are started only when
        // it was found, so they use it without a check.
        BaseVisualMagic* visualA = nullptr;
        int layer = 0;
    };

    Fibers::Routine RunNormalMagicFlask(std::shared_ptr<Shown> shown);
    Fibers::Routine RunSuperMagicFlask(std::shared_ptr<Shown> shown);
    Fibers::Routine PlaySuperMagicFirstExplosion(std::shared_ptr<Shown> shown);
    Fibers::Routine PlaySuperMagicSecondExplosion(std::shared_ptr<Shown> shown);
    Fibers::Routine PlayComboChargeEffect(std::shared_ptr<Shown> shown, const Engine::GameObject* effect);
    Fibers::Routine PlayBlastEffect(std::shared_ptr<Shown> shown,
                                    std::vector<const Engine::GameObject*> effects);
    void SpawnAtOrigin(const Shown& shown, const Engine::GameObject& effect);

    // The first explosions of super magics, beside their flask routines.
    Fibers::FiberRunner firstExplosions_{Fibers::FiberBucket::Manual};
};

// A magic fired with a bomb or a rocket: its view joins the combo's origin.
class VisualMagicToAny : public VisualCombo<MagicToAny> {
public:
    SoundActivationHelper superMagicFlaskSoundActivationHelper;

    void StepFrame() override;

protected:
    // Protected, so that only the derived types for a bomb and a rocket can be created.
    VisualMagicToAny() = default;
    VisualMagicToAny(const VisualMagicToAny& other)
        : VisualCombo(other),
          superMagicFlaskSoundActivationHelper(other.superMagicFlaskSoundActivationHelper) {}

    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<MagicToAny> combo) override;
};

// Adds no behaviour; it gives the pairing with a bomb its own type.
class VisualMagicToBomb final : public VisualMagicToAny {
public:
    VisualMagicToBomb() = default;
    VisualMagicToBomb(const VisualMagicToBomb& other) : VisualMagicToAny(other) {}
};

// The same view again, as a separate type for the pairing with a rocket.
class VisualMagicToRocket final : public VisualMagicToAny {
public:
    VisualMagicToRocket() = default;
    VisualMagicToRocket(const VisualMagicToRocket& other) : VisualMagicToAny(other) {}
};

// Hides a propeller's payload while it is carried, plays the carry on the flying propeller and
// shows the payload again where it goes off.
class VisualPropellerCarry final : public VisualCombo<PropellerCarryCombo> {
public:
    VisualPropellerCarry() = default;
    VisualPropellerCarry(const VisualPropellerCarry& other) : VisualCombo(other) {}

    // Also subscribes to the board's carried combo event, which brings the hidden payload back.
    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;

protected:
    void ComboStarted(const ComboEventInfo& info) override;
    Fibers::Routine RunVisualCombo(std::shared_ptr<PropellerCarryCombo> combo) override;

private:
    void HidePayloadVisuals(const PropellerCarryCombo& combo);
    // Null when the combo has no carrier yet or the carrier has no view; the routine then tries
    // again next frame if there is a payload.
    VisualPiece* GetCarrierVisual(const PropellerCarryCombo& combo) const;
    void CarriedComboActivated(const CarriedComboEventInfo& info);
    void HideExtraPropellerVisuals(const PropellerCarryCombo& combo);

    // Its handler refers to this object, so it is replaced in Initialize and dropped in CleanUp.
    Engine::Subscription carriedComboActivated_;
};

} // namespace BoardEngine
