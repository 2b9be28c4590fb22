/*
 * Shows which colours a lock still holds as a ring of petals around a flower, and folds a petal
 * away when its colour is taken. On initialising, the blocker picks the formation with as many
 * petals as there are colours and gives the petals their colours in a fixed order. After that each
 * change event compares the new colours with the remembered ones to find the petals to fold.
 * Skeletons and bone followers are switched on just for posing or playing and off again
 * afterwards, so at rest the flower holds its last pose.
 */
#include "board/visuals/multi_color_blocker/VisualMultiColorBlocker.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/multi_color_blocker/MultiColorBlocker.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

namespace {

namespace Logging = KorvaneModules::KorvaneLogging;

// True only if all bits of the second value are in the first. A value without bits therefore
// counts as contained in any set, which is why OnInitialized skips None separately.
bool Contains(MatchColors colors, MatchColors color) {
    const auto bits = static_cast<std::uint32_t>(color);
    return (static_cast<std::uint32_t>(colors) & bits) == bits;
}

void SetSwitchedOn(Engine::Behaviour* behaviour, bool enabled) {
    if (behaviour != nullptr) behaviour->SetEnabled(enabled);
}

} // namespace

// The skin names must match those in the petal's skeleton data. A colour missing here is logged
// and shown in the default skin.
const std::map<MatchColors, std::string>& VisualMultiColorBlockerPetal::ColorMapping() {
    static const std::map<MatchColors, std::string> mapping{
        {MatchColors::Red, "Red"},       {MatchColors::Purple, "Purple"}, {MatchColors::Blue, "Blue"},
        {MatchColors::Yellow, "Yellow"}, {MatchColors::Pink, "Pink"},     {MatchColors::Orange, "Orange"}};
    return mapping;
}

// Also marks the petal as unused: OnColorChanged passes over petals whose object is inactive.
void VisualMultiColorBlockerPetal::Reset() {
    fiber_.Terminate();
    gameObject()->SetActive(false);
}

void VisualMultiColorBlockerPetal::Initialize(MatchColors color) {
    // Set before the fiber starts, because RunSetup picks the skin from it.
    color_ = color;
    gameObject()->SetActive(true);
    fiber_.Start(RunSetup());
}

void VisualMultiColorBlockerPetal::SetActiveBoneFollower(bool isActive) {
    SetSwitchedOn(boneFollower.get(), isActive);
}

// Uses the same fiber as the setup, so a petal is either being posed or folding, not both. The
// callback is called at the end even when there is no skeleton; the blocker counts on that to know
// when all petals are done.
void VisualMultiColorBlockerPetal::PlayOutAnimation(float timeScale,
                                                    std::function<void()> animationPlayedCallback) {
    fiber_.Start(RunOutAnimation(timeScale, std::move(animationPlayedCallback)));
}

// Wakes the skeleton for a moment, gives it its colour and freezes it at the first instant of the
// fold-away clip, which is the open petal.
Fibers::Routine VisualMultiColorBlockerPetal::RunSetup() {
    SetActiveBoneFollower(true);
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton != nullptr) {
        // The skeleton is enabled and given a frame before its skin and pose are touched.
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
        const auto skin = ColorMapping().find(color_);
        if (skin == ColorMapping().end()) {
            Logging::Log::Error(ElementViews::LogCategory::Instance(), [color = color_] {
                return "Could not find color '" + std::to_string(static_cast<std::int32_t>(color)) + "'";
            });
            skeleton->Skeleton().SetSkin("default");
        } else {
            skeleton->Skeleton().SetSkin(skin->second);
        }
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, retractAnimation, 0.0f);
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
    SetActiveBoneFollower(false);
}

Fibers::Routine VisualMultiColorBlockerPetal::RunOutAnimation(float timeScale,
                                                              std::function<void()> animationPlayedCallback) {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton != nullptr) {
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
        skeleton->timeScale = timeScale;
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, retractAnimation, false);
        // The unscaled length on purpose: a doubled fold-away holds its last pose for the rest.
        const float length =
            entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
        // A clip of 0.3 seconds at time scale 2 has finished after 0.15, yet the callback still
        // comes after the full 0.3.
        co_yield Fibers::FiberHelper::Wait(length);
        skeleton->AnimationState().ClearTracks();
        // Set back so that the doubled speed of a last petal doesn't carry over to the next use of
        // this skeleton.
        skeleton->timeScale = 1.0f;
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
    }
    if (animationPlayedCallback) animationPlayedCallback();
}

// Collects all problems instead of stopping at the first. Two formations of the same size count as
// an error because OnInitialized takes the first match, so the second would never be shown.
std::vector<std::string> VisualMultiColorBlocker::LayoutErrors() const {
    std::vector<std::string> errors;
    if (skeletonAnimation.get() == nullptr) errors.emplace_back("No flower skeleton.");
    if (formations.empty()) errors.emplace_back("No petal formation.");
    if (petalOrder.empty()) errors.emplace_back("No petal order.");
    std::vector<std::size_t> counts;
    for (const PetalFormation& formation : formations) {
        if (std::find(counts.begin(), counts.end(), formation.petals.size()) != counts.end())
            errors.push_back("Two formations of " + std::to_string(formation.petals.size()) + " petals.");
        counts.push_back(formation.petals.size());
        for (const auto& petal : formation.petals)
            if (petal.get() == nullptr || petal->skeletonAnimation.get() == nullptr)
                errors.emplace_back("A petal without its skeleton.");
    }
    return errors;
}

void VisualMultiColorBlocker::OnInitialized() {
    hitFiber_.Terminate();
    // Cleared along with the petals below, whose stopped fibers will not report back.
    petalCountThatPlayingOutAnimation_ = 0;
    state_ = GetVisualPiece()->Piece()->GetState<MultiColorBlockerState>();
    const MatchColors colors = state_ != nullptr ? state_->Colors() : MatchColors::None;
    const auto count = static_cast<std::size_t>(BitwiseOperationUtility::GetBitCount(colors));
    // Petals of all formations are reset, not just the last active one, since the new piece may
    // hold another number of colours and use a different ring.
    for (const PetalFormation& formation : formations)
        for (const auto& petal : formation.petals)
            if (petal.get() != nullptr) petal->Reset();
    // Points into the formations vector, so that vector must not grow or shrink while the view is
    // in use.
    activeFormation_ = nullptr;
    for (const PetalFormation& formation : formations)
        if (formation.petals.size() == count) {
            activeFormation_ = &formation;
            break;
        }
    // A lock without colours, or a piece without the state, gives a count of 0 and normally ends
    // up here, as does a count no ring was made for.
    if (activeFormation_ == nullptr) {
        Logging::Log::Error(ElementViews::LogCategory::Instance(), [count] {
            return "Could not find formation for count '" + std::to_string(count) + "'";
        });
        // Without any formation the flower shows bare rather than failing.
        if (!formations.empty()) activeFormation_ = &formations.front();
    }
    if (activeFormation_ != nullptr) {
        std::size_t index = 0;
        // The place in the ring goes up only for colours the lock holds. With the order yellow,
        // red, blue and a lock of red and blue, red gets petal 0 and blue petal 1.
        for (MatchColors color : petalOrder) {
            if (!Contains(colors, color) || color == MatchColors::None) continue;
            // A formation short of petals shows the first colours of the order only.
            if (index >= activeFormation_->petals.size()) break;
            if (VisualMultiColorBlockerPetal* petal = activeFormation_->petals[index].get())
                petal->Initialize(color);
            ++index;
        }
    }
    lastColors_ = colors;
    if (state_ != nullptr) Own(state_->ColorChanged().Subscribe([this] { OnColorChanged(); }));
    hitFiber_.Start(RunInitialPose());
}

void VisualMultiColorBlocker::SetPetalBoneFollowers(bool isActive) {
    if (activeFormation_ == nullptr) return;
    for (const auto& petal : activeFormation_->petals)
        if (petal.get() != nullptr) petal->SetActiveBoneFollower(isActive);
}

// Finds the petals to fold by comparing old and new colours. Going from red and blue to blue folds
// the red petal at normal speed and plays the hit. Going from blue to nothing folds the blue one
// at double speed and spawns the clear effect in place of the hit.
void VisualMultiColorBlocker::OnColorChanged() {
    if (state_ == nullptr) return;
    const MatchColors colors = state_->Colors();
    const bool lastColor = BitwiseOperationUtility::GetBitCount(lastColors_) > 0 &&
                           BitwiseOperationUtility::GetBitCount(colors) == 0;
    // Followers are off at rest and must be on before a petal or the flower starts to move, or the
    // petals would not follow the bones.
    SetPetalBoneFollowers(true);
    if (activeFormation_ != nullptr)
        for (const auto& ref : activeFormation_->petals) {
            VisualMultiColorBlockerPetal* petal = ref.get();
            if (petal == nullptr || !petal->gameObject()->activeSelf()) continue;
            // A folded petal's object stays active, but its colour is no longer among the
            // remembered ones, so it isn't folded a second time.
            if (!Contains(lastColors_, petal->Color()) || Contains(colors, petal->Color())) continue;
            // Counted before the animation starts, so that a callback coming back at once still
            // finds its petal in the count.
            ++petalCountThatPlayingOutAnimation_;
            petal->PlayOutAnimation(lastColor ? 2.0f : 1.0f, [this] { OnPetalFoldedAway(); });
        }
    if (!lastColor) hitFiber_.Start(RunHit());
    // Updated after the loop, which still needs the old colours, and before the next event
    // compares against them.
    lastColors_ = colors;
    VisualBoard* board = GetVisualBoard();
    if (lastColor && clearEffect != nullptr && board != nullptr && board->EffectsPool() != nullptr) {
        Engine::Vector3 at = transform()->localPosition();
        // Brings the effect well in front of the flower.
        at.z -= 10.0f;
        board->EffectsPool()->SpawnEffectInstance(*clearEffect, at, gameObject()->layer(), nullptr, {});
    }
}

// Waits for the last petal still folding before it switches the followers off, as several colours
// can go in one change. The count is held at 0 or above.
void VisualMultiColorBlocker::OnPetalFoldedAway() {
    petalCountThatPlayingOutAnimation_ = std::max(0, petalCountThatPlayingOutAnimation_ - 1);
    if (petalCountThatPlayingOutAnimation_ == 0) SetPetalBoneFollowers(false);
}

// Poses the flower at the start of its idle clip and switches everything off again, leaving a
// still picture.
Fibers::Routine VisualMultiColorBlocker::RunInitialPose() {
    Engine::Skeletal::SkeletonAnimation* flower = skeletonAnimation.get();
    if (flower == nullptr) co_return;
    // Registered before anything is switched on, so the clean-up is in place for all that follows.
    co_yield Fibers::Fiber::OnExit{[this] {
        SetSwitchedOn(skeletonAnimation.get(), false);
        SetSwitchedOn(seedSpine.get(), false);
        SetSwitchedOn(seedBoneFollower.get(), false);
    }};
    SetSwitchedOn(flower, true);
    SetSwitchedOn(seedSpine.get(), true);
    SetSwitchedOn(seedBoneFollower.get(), true);
    SpineExtensions::SetToAnimationTimeInstantly(*flower, 0, IDLE_ANIMATION_NAME, 0.0f);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(flower, false, false);
}

// Runs on the same fiber as the initial pose. Flower, seed and followers are switched on together
// so that seed and petals move with the hit, and off again once the flower is back in its idle
// pose.
Fibers::Routine VisualMultiColorBlocker::RunHit() {
    Engine::Skeletal::SkeletonAnimation* flower = skeletonAnimation.get();
    if (flower == nullptr) co_return;
    SetSwitchedOn(seedSpine.get(), true);
    SetSwitchedOn(seedBoneFollower.get(), true);
    SetPetalBoneFollowers(true);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(flower, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*flower, 0, HIT_ANIMATION_NAME, false);
    if (entry != nullptr) entry->SetTimeScale(hitAnimationScale);
    const float length =
        entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
    // The wait follows the playing speed: a clip of 0.4 seconds at scale 2 waits 0.2. A scale of 0
    // or less falls back to the plain length, which avoids dividing by zero.
    co_yield Fibers::FiberHelper::Wait(hitAnimationScale > 0.0f ? length / hitAnimationScale : length);
    SpineExtensions::SetToAnimationTimeInstantly(*flower, 0, IDLE_ANIMATION_NAME, 0.0f);
    // Leaves the idle pose a frame to take effect before the skeleton is switched off; otherwise
    // the flower could freeze in the last pose of the hit.
    co_yield nullptr;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(flower, false, false);
    SetPetalBoneFollowers(false);
    SetSwitchedOn(seedSpine.get(), false);
    SetSwitchedOn(seedBoneFollower.get(), false);
}

} // namespace BoardEngine
