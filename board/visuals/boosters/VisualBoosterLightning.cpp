/*
 * Shows a storm: clouds drift in, strike when asked and drift out again. `AnimationLogic` listens
 * to the booster, plays the introduction, then passes requests one at a time to `PlayStrike`,
 * which calls `ApplyImpact` as the bolt appears and `CompletePresentation` at the end; through
 * these calls the view and the logic wait for each other. `sequenceTime_` is the clock shared by
 * the introduction and the strikes, so a loop that yields there must also advance it, while
 * `MoveCloudsOut` counts its own time. `StormTimings` gives the same pacing without playing
 * anything.
 */
#include "board/visuals/boosters/VisualBoosterLightning.h"

#include "base/random/IRandom.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/boosters/StormLightningBolt.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BoardEngine {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Eases in and out over 0 to 1, at rest at both ends: 0.25 gives about 0.16 and 0.5 stays 0.5. The
// input must already be clamped.
float SmoothStep(float d) {
    return d * d * (3.0f - 2.0f * d);
}

// Walks the whole tree, since setting a layer is done object by object.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerRecursively(*object.transform()->GetChild(i)->gameObject(), layer);
}

// Null when the cloud has no child of that name; both callers allow for it.
Engine::Transform* CloudChild(Engine::GameObject& cloud) {
    return cloud.transform()->Find("Cloud");
}

// Completes a strike's presentation if the view stops before it has shown it, so the storm's
// logic is never left waiting on a view that is gone.
struct PresentationGuard {
    BoosterLightning::StrikeRequest request;
    ~PresentationGuard() {
        // Asking first makes the guard harmless after a strike that ran to its end and completed
        // itself.
        if (request != nullptr && !request->PresentationCompleted()) request->CompletePresentation();
    }
};

} // namespace

// Copies the settings alone. The captured positions, the animators and the undealt clouds start
// empty, so a new instance looks up its own clouds on its first run. A new setting must be added
// to this list.
VisualBoosterLightning::VisualBoosterLightning(const VisualBoosterLightning& other)
    : VisualBooster(other), cloudSlots(other.cloudSlots), cloudStartAreaSize(other.cloudStartAreaSize),
      introAnimationStateName(other.introAnimationStateName),
      preStrikeAnimationStateName(other.preStrikeAnimationStateName),
      strikeAnimationStateName(other.strikeAnimationStateName),
      outroAnimationStateName(other.outroAnimationStateName),
      cloudOffscreenPadding(other.cloudOffscreenPadding),
      cloudAdaptiveVerticalPlacement(other.cloudAdaptiveVerticalPlacement),
      cloudEntrancePath(other.cloudEntrancePath), cloudExitPath(other.cloudExitPath),
      strikeBeats(other.strikeBeats), finalRecoveryDelay(other.finalRecoveryDelay),
      boltTemplate(other.boltTemplate), boltDepthOffset(other.boltDepthOffset), hitEffect(other.hitEffect),
      hitEffectDepthOffset(other.hitEffectDepthOffset), cloudsAppearAudio(other.cloudsAppearAudio),
      strikeAudio(other.strikeAudio), strikeHapticFeedback(other.strikeHapticFeedback) {}

// A cubic curve whose control points are relative to the trip: x is the share of the way, held to
// 0 to 1, and y a sideways shift in units of length. From (0, 0) to (10, 0) a control of (0.3, 2)
// lies at (3, 2). On the way back the normal turns over, and the same control bends the path
// downwards.
Engine::Vector3 VisualBoosterLightning::CloudBezierPath::Evaluate(Engine::Vector3 from, Engine::Vector3 to,
                                                                  float progress) const {
    const float t = Clamp01(progress);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    Engine::Vector3 normal{0.0f, 1.0f, 0.0f};
    // Ends that coincide keep the upright normal, so the path can still arc. Ends a tiny distance
    // apart get no normal, which avoids dividing by a length near zero.
    if (lengthSquared > std::numeric_limits<float>::denorm_min()) {
        const float length = std::sqrt(lengthSquared);
        normal = length > 1e-5f ? Engine::Vector3{-dy / length, dx / length, 0.0f} : Engine::Vector3{};
    }
    const auto control = [&](Engine::Vector2 c) { return from + (to - from) * Clamp01(c.x) + normal * c.y; };
    const Engine::Vector3 p1 = control(controlPoint1);
    const Engine::Vector3 p2 = control(controlPoint2);
    const float u = 1.0f - t;
    // The four weights add up to 1, and at progress 0 and 1 just one of them is left, so the path
    // begins and ends exactly on its end points.
    return from * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + to * (t * t * t);
}

// The storm hangs over the whole board, so the target is ignored. A rect of x 0 and width 9 has
// its middle at 4.5 and gives column 4; width 7 gives 3.5 and also column 4.
Coord VisualBoosterLightning::GetEffectSpawnPos(Coord, VisualBoard& visualBoard) {
    const auto rect = visualBoard.GetBoardRect();
    // A board of even width has two middle columns: halves go to the even one.
    const float middle = static_cast<float>(rect[0]) + static_cast<float>(rect[2]) * 0.5f;
    auto column = static_cast<std::int32_t>(std::floor(middle));
    if (middle - static_cast<float>(column) > 0.5f ||
        (middle - static_cast<float>(column) == 0.5f && column % 2 != 0))
        ++column;
    // The larger of the two edges is the top even if the height is negative.
    return Coord(column, std::max(rect[1], rect[1] + rect[3]));
}

// Strikes beyond the last beat repeat it: with 3 beats, strike 5 uses beat 2. Without beats a
// default one is used.
VisualBoosterLightning::StrikeBeat VisualBoosterLightning::GetStrikeBeat(int strikeIndex) const {
    if (strikeBeats.empty()) return {};
    const auto last = static_cast<int>(strikeBeats.size()) - 1;
    return strikeBeats[static_cast<std::size_t>(std::clamp(strikeIndex, 0, last))];
}

// Seconds until the blast reaches its farthest cell, with the first cell of distance free. At 10
// units a second, a cell 3 across and 4 down is 5 away and takes 0.4. The primary cell would give
// a negative time, which the starting 0 rules out; a speed of 0 gives no duration.
float VisualBoosterLightning::GetHitDuration(const Lightning::LightningStrikeInfo& info) {
    const float secondsPerCell = info.BlastUnitsPerSecond > 0.0f ? 1.0f / info.BlastUnitsPerSecond : 0.0f;
    float longest = 0.0f;
    for (const Coord& c : info.HitCoords) {
        const auto dx = static_cast<float>(c.x - info.PrimaryCoord.x);
        const auto dy = static_cast<float>(c.y - info.PrimaryCoord.y);
        longest = std::max(longest, secondsPerCell * (std::sqrt(dx * dx + dy * dy) - 1.0f));
    }
    return longest;
}

namespace {

// The length `PlayAnimation` reports for the state on a cloud's first layer, read from its
// controller without playing it; a state it lacks counts as one without length.
float ControllerStateLength(const Engine::Animator* animator, const std::string& stateName) {
    if (animator == nullptr || stateName.empty() || !animator->runtimeAnimatorController()) return 0.0f;
    const auto& layers = animator->runtimeAnimatorController()->layers;
    // Just the first layer is searched, as `PlayAnimation` plays on layer 0.
    if (layers.empty()) return 0.0f;
    // The state may be given by its name alone or with its layer's name and a dot before it.
    for (const Engine::AnimatorState& state : layers.front().states)
        if (state.name == stateName || layers.front().name + "." + state.name == stateName)
            return state.motion ? state.motion->length() : 0.0f;
    return 0.0f;
}

} // namespace

Lightning::LightningStormTimings VisualBoosterLightning::StormTimings() const {
    Lightning::LightningStormTimings timings;
    bool strikeLengthRead = false;
    for (const CloudSlot& slot : cloudSlots) {
        const Engine::GameObject* cloud = slot.Cloud();
        // Empty slots are left out, so an index into `timings.clouds` need not be the same as one
        // into `cloudSlots`.
        if (cloud == nullptr) continue;
        const auto* animator = cloud->GetComponentInChildren<Engine::Animator>(true);
        timings.clouds.push_back(
            {slot.AnimationOffset(), ControllerStateLength(animator, introAnimationStateName)});
        // One strike length stands for the whole storm, read from the first cloud there is.
        if (!strikeLengthRead) {
            timings.strikeLength = ControllerStateLength(animator, strikeAnimationStateName);
            strikeLengthRead = true;
        }
    }
    for (std::size_t i = 0; i < strikeBeats.size(); ++i) {
        const StrikeBeat beat = GetStrikeBeat(static_cast<int>(i));
        // The impact time goes out as it is set; `PlayStrike` is where it is capped at the
        // strike's length.
        timings.strikeBeats.push_back({beat.DelayBeforeStrike(), beat.ImpactTime()});
    }
    timings.finalRecoveryDelay = finalRecoveryDelay;
    return timings;
}

// Deals the clouds like a shuffled pack: each one strikes once before any strikes again. Gives -1
// when there is no cloud.
int VisualBoosterLightning::GetNextStrikeCloudIndex(IRandom& random) {
    if (cloudSlots.empty()) return -1;
    if (availableStrikeClouds_.empty()) {
        for (std::size_t i = 0; i < cloudSlots.size(); ++i)
            if (cloudSlots[i].Cloud() != nullptr) availableStrikeClouds_.push_back(static_cast<int>(i));
        // Swaps from the back with a random place at or before it, the upper bound of the range
        // being excluded. Three clouds take two draws, place 2 with one of 0 to 2, then place 1
        // with 0 or 1. The draws come from the caller's stream, so changing their number changes
        // what later draws give.
        for (auto n = static_cast<std::int32_t>(availableStrikeClouds_.size()); n > 1;) {
            const std::int32_t k = random.Range(0, n);
            --n;
            std::swap(availableStrikeClouds_[static_cast<std::size_t>(n)],
                      availableStrikeClouds_[static_cast<std::size_t>(k)]);
        }
    }
    if (availableStrikeClouds_.empty()) return -1;
    const int index = availableStrikeClouds_.back();
    availableStrikeClouds_.pop_back();
    return index;
}

// Starts the state and returns its length in seconds, or 0 without an animator or a name, which
// callers take as nothing to wait for.
float VisualBoosterLightning::PlayAnimation(Engine::Animator* animator, const std::string& stateName,
                                            float normalizedTime) {
    if (animator == nullptr || stateName.empty()) return 0.0f;
    // `PrepareCloud` leaves the animator at speed 0, so it has to be set going again.
    animator->SetSpeed(1.0f);
    animator->Play(stateName, 0, normalizedTime);
    // An update of no time makes the animator enter the state now; otherwise the info read next
    // could still describe the one before.
    animator->Update(0.0f);
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

// Allows for the -1 of `GetNextStrikeCloudIndex` and for a list not yet filled.
Engine::Animator* VisualBoosterLightning::AnimatorOf(int cloudIndex) const {
    if (cloudIndex < 0 || static_cast<std::size_t>(cloudIndex) >= cloudAnimationControllers_.size())
        return nullptr;
    return cloudAnimationControllers_[static_cast<std::size_t>(cloudIndex)].get();
}

// Resets the clock and the undealt clouds, works out where each cloud enters, rests and leaves,
// and parks it at its entrance with its animator frozen. The introduction, the strikes and the
// exit all rely on it having run.
void VisualBoosterLightning::PrepareCloud(VisualBoard& visualBoard) {
    availableStrikeClouds_.clear();
    sequenceTime_ = 0.0f;
    const std::size_t slots = cloudSlots.size();
    if (slots == 0) return;
    // A pooled instance captures where its template put the clouds on its first use.
    if (cloudTemplatePositions_.size() != slots) {
        cloudAnimationControllers_.assign(slots, nullptr);
        cloudTemplatePositions_.assign(slots, {});
        cloudEntrancePositions_.assign(slots, {});
        cloudCenterPositions_.assign(slots, {});
        cloudExitPositions_.assign(slots, {});
        cloudIntroDurations_.assign(slots, 0.0f);
        cloudPreStrikeDurations_.assign(slots, 0.0f);
        for (std::size_t i = 0; i < slots; ++i) {
            Engine::GameObject* cloud = cloudSlots[i].Cloud();
            if (cloud == nullptr) continue;
            cloudTemplatePositions_[i] = cloud->transform()->localPosition();
            cloudAnimationControllers_[i] = cloud->GetComponentInChildren<Engine::Animator>(true);
        }
    }
    const auto rect = visualBoard.GetBoardRect();
    const auto x = static_cast<float>(rect[0]);
    const auto y = static_cast<float>(rect[1]);
    const auto width = static_cast<float>(rect[2]);
    const auto height = static_cast<float>(rect[3]);
    const Engine::Vector3 local = transform()->localPosition();
    const float margin = std::max(0.0f, cloudOffscreenPadding);
    // The middle of the board serves when the top of the viewport is not known.
    float cloudHeight = y + height * 0.5f;
    if (float viewportTop = 0.0f; visualBoard.TryGetViewportTop(viewportTop)) {
        const float top = std::max(y, y + height) + 0.5f;
        // Goes from half a cell above the board towards the viewport's top: with 9.5 and 13.5 a
        // placement of 0.25 gives 10.5. A viewport that ends lower than the board leaves the
        // clouds at 9.5.
        cloudHeight = top + (std::max(top, viewportTop) - top) * Clamp01(cloudAdaptiveVerticalPlacement);
    }
    const float centreX = x + width * 0.5f;
    // Distances from the board's centre. With x 0, width 8 and a margin of 2 the centre is 4, and
    // the offsets are -6 and 6.
    const float leftOffset = std::min(x, x + width) - centreX - margin;
    const float rightOffset = std::max(x, x + width) - centreX + margin;
    for (std::size_t i = 0; i < slots; ++i) {
        Engine::GameObject* cloud = cloudSlots[i].Cloud();
        if (cloud == nullptr) continue;
        const Engine::Vector3 p = cloudTemplatePositions_[i];
        // Taking off the view's own position turns board coordinates into the view's, while the
        // template position keeps the clouds' arrangement among themselves.
        cloudCenterPositions_[i] = {p.x + centreX - local.x, p.y + cloudHeight - local.y, p.z};
        cloudEntrancePositions_[i] =
            cloudCenterPositions_[i] +
            Engine::Vector3{cloudSlots[i].EntersFromRight() ? rightOffset : leftOffset, 0.0f, 0.0f};
        // Each cloud leaves by the side it came in from.
        cloudExitPositions_[i] = cloudEntrancePositions_[i];
        cloud->transform()->SetLocalPosition(cloudEntrancePositions_[i]);
        if (Engine::Transform* child = CloudChild(*cloud))
            if (auto* sprite = child->GetComponent<Engine::SpriteRenderer>()) {
                Engine::Color color = sprite->color();
                // Undoes a fade that an earlier run may have left on the sprite.
                color.a = 1.0f;
                sprite->SetColor(color);
            }
        cloud->SetActive(true);
        if (Engine::Animator* animator = AnimatorOf(static_cast<int>(i))) {
            animator->SetEnabled(true);
            // Brings the default pose back, applies it at once and holds it until the cloud's turn
            // comes and `PlayAnimation` restores the speed.
            animator->Rebind();
            animator->Update(0.0f);
            animator->SetSpeed(0.0f);
        }
    }
}

// Waits on the shared clock; a duration of 0 or less takes no frame. Overshoot is kept in the
// clock: a wait of 0.10 in frames of 0.04 ends at 0.12, and the next wait counts from there.
Fibers::Routine VisualBoosterLightning::WaitOnSequenceClock(float duration) {
    const float end = sequenceTime_ + std::max(0.0f, duration);
    while (sequenceTime_ < end) {
        co_yield nullptr;
        // Added after the yield, so it is the length of the frame that resumes the routine.
        sequenceTime_ += Engine::Time::deltaTime();
    }
}

// The same haptic sequence serves the clouds' arrival and the strikes; just the sound differs.
void VisualBoosterLightning::PlayFeedback(VisualBoard& visualBoard,
                                          const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (sound != nullptr) visualBoard.SoundPlayer().Play(sound);
    if (strikeHapticFeedback != nullptr)
        if (IVisualHapticFeedbackSystem* haptics = visualBoard.VisualHapticFeedbackSystem())
            haptics->PlaySequence(strikeHapticFeedback, 0.0f);
}

// Brings the clouds in side by side, each after its own offset, and ends when all have reached
// their places and gone over to the pre-strike animation.
Fibers::Routine VisualBoosterLightning::PlayCloudIntroduction(VisualBoard& visualBoard) {
    PrepareCloud(visualBoard);
    const std::size_t slots = cloudSlots.size();
    if (slots == 0) co_return;
    PlayFeedback(visualBoard, cloudsAppearAudio);
    std::vector<char> started(slots, 0);
    std::vector<char> finished(slots, 0);
    for (;;) {
        bool allFinished = true;
        for (std::size_t i = 0; i < slots; ++i) {
            if (finished[i] != 0) continue;
            Engine::GameObject* cloud = cloudSlots[i].Cloud();
            if (cloud == nullptr) {
                finished[i] = 1;
                continue;
            }
            allFinished = false;
            const float offset = cloudSlots[i].AnimationOffset();
            // Until its offset has passed the cloud stays parked at its entrance.
            if (sequenceTime_ < offset) continue;
            if (started[i] == 0) {
                started[i] = 1;
                cloudIntroDurations_[i] =
                    PlayAnimation(AnimatorOf(static_cast<int>(i)), introAnimationStateName, 0.0f);
            }
            const float duration = cloudIntroDurations_[i];
            // With an offset of 0.2 and a duration of 0.8, a clock of 0.6 is half the way. An
            // intro without length puts the cloud in its place at once.
            const float d = duration > 0.0f ? Clamp01((sequenceTime_ - offset) / duration) : 1.0f;
            cloud->transform()->SetLocalPosition(cloudEntrancePath.Evaluate(
                cloudEntrancePositions_[i], cloudCenterPositions_[i], SmoothStep(d)));
            if (d >= 1.0f) {
                cloud->transform()->SetLocalPosition(cloudCenterPositions_[i]);
                // The length is kept for `ResumePreStrike`, which works out the phase from it.
                cloudPreStrikeDurations_[i] =
                    PlayAnimation(AnimatorOf(static_cast<int>(i)), preStrikeAnimationStateName, 0.0f);
                finished[i] = 1;
            }
        }
        // A cloud that finishes in this pass has already cleared `allFinished`, so the second test
        // is what saves an extra frame.
        if (allFinished || std::all_of(finished.begin(), finished.end(), [](char f) { return f != 0; }))
            break;
        co_yield nullptr;
        sequenceTime_ += Engine::Time::deltaTime();
    }
}

Fibers::Routine VisualBoosterLightning::AnimationLogic(BoosterLightning& definition, VisualBoard& visualBoard,
                                                       std::shared_ptr<void>) {
    // A request the view holds when it stops is let go, so the storm goes on without it.
    PresentationGuard pending;
    bool lightningFinished = false;
    // Subscribed before the introduction, so a request made while the clouds are still arriving is
    // held and not lost. The callbacks write to locals declared before the subscriptions, which
    // therefore outlive them.
    Engine::Subscription requested = definition.StrikeRequested().Subscribe(
        [&pending](const StrikeRequest& request) { pending.request = request; });
    Engine::Subscription ended =
        definition.LightningFinished().Subscribe([&lightningFinished] { lightningFinished = true; });
    co_yield PlayCloudIntroduction(visualBoard);
    while (!lightningFinished) {
        if (pending.request != nullptr) {
            // Emptied before the strike plays, so a request that arrives meanwhile has a free
            // place and is taken up on the next pass.
            StrikeRequest request = std::exchange(pending.request, nullptr);
            const bool finalStrike = request->Info().IsFinalStrike;
            co_yield PlayStrike(visualBoard, std::move(request));
            // The last strike ends the loop by itself, without waiting for the booster to say it
            // has finished.
            if (finalStrike) break;
            continue;
        }
        co_yield nullptr;
        sequenceTime_ += Engine::Time::deltaTime();
    }
    // Both are let go before the clouds leave, as nothing reads their results from here on.
    requested.Reset();
    ended.Reset();
    if (cloudSlots.empty()) co_return;
    co_yield MoveCloudsOut();
    for (const CloudSlot& slot : cloudSlots)
        if (Engine::GameObject* cloud = slot.Cloud()) cloud->SetActive(false);
}

// Runs one strike in a fixed order: delay, cloud animation, bolt and impact, rest of the
// animation, then a wait for the logic's attacks.
Fibers::Routine VisualBoosterLightning::PlayStrike(VisualBoard& visualBoard, StrikeRequest request) {
    PresentationGuard guard{request};
    // Listening starts before `ApplyImpact`, so cells hit within that call get their effect too.
    Engine::Subscription hits = request->CellHitExecuted().Subscribe(
        [this, &visualBoard](Coord coord) { SpawnHitEffect(visualBoard, coord); });
    const Lightning::LightningStrikeInfo& info = request->Info();
    const StrikeBeat beat = GetStrikeBeat(info.StrikeIndex);
    co_yield WaitOnSequenceClock(beat.DelayBeforeStrike());
    const int cloudIndex = GetNextStrikeCloudIndex(visualBoard.ViewRandom());
    float strikeLength = 0.0f;
    float impactTime = 0.0f;
    if (cloudIndex >= 0) {
        strikeLength = PlayAnimation(AnimatorOf(cloudIndex), strikeAnimationStateName, 0.0f);
        // An impact set later than the animation lasts is brought forward to its end: 0.5 with a
        // strike of 0.4 gives 0.4. Without a cloud or a strike animation the impact follows the
        // delay at once.
        impactTime = strikeLength > 0.0f ? std::min(beat.ImpactTime(), strikeLength) : 0.0f;
    }
    co_yield WaitOnSequenceClock(impactTime);
    // The bolt is held for as long as the blast takes to spread.
    SpawnBolt(visualBoard.ViewRandom(), info, GetHitDuration(info), cloudIndex);
    PlayFeedback(visualBoard, strikeAudio);
    request->ApplyImpact();
    // What is left of the animation: a length of 0.9 with the impact at 0.3 leaves 0.6.
    co_yield WaitOnSequenceClock(std::max(0.0f, strikeLength - impactTime));
    ResumePreStrike(cloudIndex);
    // The attacks may outlast the animation. The clock runs on meanwhile, since `ResumePreStrike`
    // takes the phase of later strikes from it.
    while (!request->AttacksCompleted()) {
        co_yield nullptr;
        sequenceTime_ += Engine::Time::deltaTime();
    }
    // Before the presentation is completed, so the logic waits through the recovery as well.
    if (info.IsFinalStrike) co_yield WaitOnSequenceClock(finalRecoveryDelay);
    hits.Reset();
    request->CompletePresentation();
}

void VisualBoosterLightning::ResumePreStrike(int cloudIndex) {
    if (cloudIndex < 0 || static_cast<std::size_t>(cloudIndex) >= cloudSlots.size() ||
        static_cast<std::size_t>(cloudIndex) >= cloudPreStrikeDurations_.size())
        return;
    const auto i = static_cast<std::size_t>(cloudIndex);
    const float duration = cloudPreStrikeDurations_[i];
    float phase = 0.0f;
    if (duration > 0.0f) {
        const float u =
            (sequenceTime_ - (cloudSlots[i].AnimationOffset() + cloudIntroDurations_[i])) / duration;
        phase = Clamp01(u - std::floor(u));
    }
    PlayAnimation(AnimatorOf(cloudIndex), preStrikeAnimationStateName, phase);
}

// Subtracting is enough as long as the view is neither turned nor scaled. The depth is passed on
// as it is, already local.
Engine::Vector3 VisualBoosterLightning::ToEffectLocal(Coord coord, float depth) const {
    const Engine::Vector3 local = transform()->localPosition();
    return {static_cast<float>(coord.x) - local.x, static_cast<float>(coord.y) - local.y, depth};
}

// Goes through the world position, so the offset of the inner child within its cloud is counted.
// Falls back to the cloud's own transform, and to the origin when there is no cloud.
Engine::Vector3 VisualBoosterLightning::GetCloudLocalCenter(int cloudIndex) const {
    if (cloudIndex < 0 || static_cast<std::size_t>(cloudIndex) >= cloudSlots.size()) return {};
    Engine::GameObject* cloud = cloudSlots[static_cast<std::size_t>(cloudIndex)].Cloud();
    if (cloud == nullptr) return {};
    Engine::Transform* centre = CloudChild(*cloud);
    if (centre == nullptr) centre = cloud->transform();
    return transform()->InverseTransformPoint(centre->position());
}

Engine::GameObject* VisualBoosterLightning::SpawnLocalChild(const Engine::GameObject& objectTemplate,
                                                            Engine::Vector3 localPosition) {
    Engine::GameObject* spawned = Engine::Object::Instantiate(objectTemplate, nullptr);
    if (spawned == nullptr) return nullptr;
    // Attached without keeping the world position, so the local position set next is all that
    // places it.
    spawned->transform()->SetParent(transform(), false);
    spawned->transform()->SetLocalPosition(localPosition);
    SetLayerRecursively(*spawned, gameObject()->layer());
    return spawned;
}

void VisualBoosterLightning::SpawnBolt(IRandom& random, const Lightning::LightningStrikeInfo& info,
                                       float holdDuration, int cloudIndex) {
    if (cloudIndex < 0 || boltTemplate == nullptr) return;
    const Engine::Vector3 end = ToEffectLocal(info.PrimaryCoord, boltDepthOffset);
    const Engine::Vector3 centre = GetCloudLocalCenter(cloudIndex);
    // Drawn in statements of their own to fix their order; as arguments of one call they could be
    // evaluated in either order, and the same stream could give another bolt.
    const float jx = random.RangeFloat(-cloudStartAreaSize.x, cloudStartAreaSize.x);
    const float jy = random.RangeFloat(-cloudStartAreaSize.y, cloudStartAreaSize.y);
    // Placed at the view's origin, so points in the view's space serve as the bolt's own.
    Engine::GameObject* bolt = SpawnLocalChild(*boltTemplate, {0.0f, 0.0f, 0.0f});
    if (bolt == nullptr) return;
    if (auto* lightning = bolt->GetComponent<Lightning::StormLightningBolt>())
        lightning->Play({centre.x + jx, centre.y + jy, boltDepthOffset}, end, holdDuration,
                        random.Range(0, std::numeric_limits<std::int32_t>::max()));
}

// Unlike the bolt, the effect comes from the pool and is placed in board coordinates, so the
// view's position is not taken off.
void VisualBoosterLightning::SpawnHitEffect(VisualBoard& visualBoard, Coord coord) {
    if (hitEffect == nullptr || visualBoard.EffectsPool() == nullptr) return;
    visualBoard.EffectsPool()->SpawnEffectInstance(
        *hitEffect, {static_cast<float>(coord.x), static_cast<float>(coord.y), hitEffectDepthOffset},
        gameObject()->layer(), nullptr, {});
}

// The introduction in reverse, from the resting places to the exits, with the same offsets counted
// from the start of the exit.
Fibers::Routine VisualBoosterLightning::MoveCloudsOut() {
    const std::size_t slots = cloudSlots.size();
    if (slots == 0) co_return;
    std::vector<char> started(slots, 0);
    std::vector<char> finished(slots, 0);
    std::vector<float> lengths(slots, 0.0f);
    float elapsed = 0.0f;
    for (bool first = true;; first = false) {
        // The first pass adds no time, so a cloud without an offset starts its exit from exactly
        // 0.
        if (!first) elapsed += Engine::Time::deltaTime();
        bool allFinished = true;
        for (std::size_t i = 0; i < slots; ++i) {
            if (finished[i] != 0) continue;
            Engine::GameObject* cloud = cloudSlots[i].Cloud();
            if (cloud == nullptr) {
                finished[i] = 1;
                continue;
            }
            const float offset = cloudSlots[i].AnimationOffset();
            if (elapsed < offset) {
                allFinished = false;
                continue;
            }
            if (started[i] == 0) {
                started[i] = 1;
                lengths[i] = PlayAnimation(AnimatorOf(static_cast<int>(i)), outroAnimationStateName, 0.0f);
            }
            // An outro without length moves the cloud to its exit at once.
            const float d = lengths[i] > 0.0f ? Clamp01((elapsed - offset) / lengths[i]) : 1.0f;
            cloud->transform()->SetLocalPosition(
                cloudExitPath.Evaluate(cloudCenterPositions_[i], cloudExitPositions_[i], SmoothStep(d)));
            if (d >= 1.0f)
                finished[i] = 1;
            else
                allFinished = false;
        }
        // Clouds that have left stay active at their exits until the last one is out;
        // `AnimationLogic` then switches them off together.
        if (allFinished) break;
        co_yield nullptr;
    }
}

} // namespace BoardEngine
