/*
 * Plays, poses and times skeleton animations. The immediate calls set an entry on the animation
 * state and may run an update at once, so the new pose does not wait for the next frame. The
 * routines look up event times or take a track entry, subscribe to a callback, yield an exit
 * handler that releases it, and then yield until a shared flag, a track time or a duration says
 * they are done. Event names are turned into times by GetEvents, on which the other event look-ups
 * are built. Routines that play or wait by name work on track 0.
 */
#include "foundation/spine_extensions/SpineExtensions.h"

#include "base/collections/CollectionExtensions.h"
#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/spine_extensions/LogCategory.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Ref.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using Engine::Skeletal::SkeletonAnimation;
using Engine::Skeletal::TrackEntry;

namespace {

using Releaser = std::shared_ptr<Engine::Subscription>;

// Makes the current animation visible without moving time on. The setup pose comes first so that
// bones and slots the new animation does not key keep nothing from the previous one; the
// zero-second update then applies the animation, and the world transforms are computed last
// because they depend on the local pose.
void ForceUpdate(Engine::Skeletal::SkeletonBehaviour& behaviour) {
    behaviour.Skeleton().SetToSetupPose();
    behaviour.Update(0.0f);
    behaviour.Skeleton().UpdateWorldTransform();
}

// Resets the pose like ForceUpdate but moves time on by `seconds`. It takes the common base class,
// so SkeletonAnimation and SkeletonGraphic can share it.
void Progress(Engine::Skeletal::SkeletonBehaviour& behaviour, float seconds) {
    behaviour.Skeleton().SetToSetupPose();
    behaviour.Update(seconds);
}

bool HasAnimationIn(Engine::Skeletal::SkeletonBehaviour& behaviour, const std::string& name) {
    for (const auto& animation : behaviour.Skeleton().Data().Animations)
        if (animation->Name() == name) return true;
    return false;
}

std::string StartEventError(const std::string& name, const std::string& animation) {
    return "startEvent with name " + name + " could not be found in animation '" + animation + "')";
}

std::string EndEventError(const std::string& name, const std::string& animation) {
    return "endEvent with name " + name + " could not be found in animation '" + animation + "')";
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold. The change is byte by byte, so it is meant for ASCII names.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives an empty name when track 0 has no entry or the entry has no animation, so callers can
// compare without a null check.
const std::string& CurrentAnimationName(SkeletonAnimation& skeletonAnimation) {
    static const std::string none;
    auto entry = skeletonAnimation.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : none;
}

// Registers nothing itself: the routine yields its handler first, so a terminated fiber releases
// the subscription too.
Fibers::Fiber::OnExit ReleaseOnExit(Releaser subscription) {
    return Fibers::Fiber::OnExit{[subscription] { subscription->Reset(); }};
}

// Waits until the given entry raises an event with exactly this name. The flag is shared because
// the callback and the coroutine frame both use it and either may go first. Events raised before
// the subscription do not count, and there is no timeout: if the entry never raises the event, the
// wait lasts until the fiber is terminated.
Fibers::Routine WaitForEventOn(std::shared_ptr<TrackEntry> entry, std::string eventName) {
    auto raised = std::make_shared<bool>(false);
    auto subscription = std::make_shared<Engine::Subscription>(
        entry->Event.Subscribe([raised, eventName](TrackEntry&, const Engine::Skeletal::Event& e) {
            if (e.Data != nullptr && e.Data->Name == eventName) *raised = true;
        }));
    // Handing over the release before the first wait matters, as a fiber terminated during the
    // loop never reaches code placed after it.
    co_yield ReleaseOnExit(subscription);
    while (!*raised)
        co_yield nullptr;
}

} // namespace

SpineExtensions::TrackEntryPtr SpineExtensions::PlayAnimation(SkeletonAnimation& skeletonAnimation, int track,
                                                              const std::string& animation, bool loop,
                                                              bool forceUpdate) {
    auto entry = skeletonAnimation.AnimationState().SetAnimation(track, animation, loop);
    if (forceUpdate) ForceUpdate(skeletonAnimation);
    return entry;
}

SpineExtensions::TrackEntryPtr SpineExtensions::AddAnimationInQueue(SkeletonAnimation& skeletonAnimation,
                                                                    int track, const std::string& animation,
                                                                    bool loop, float delay,
                                                                    bool forceUpdate) {
    auto entry = skeletonAnimation.AnimationState().AddAnimation(track, animation, loop, delay);
    // The forced update refreshes the pose of whatever is current; it does not bring the queued
    // animation forward.
    if (forceUpdate) ForceUpdate(skeletonAnimation);
    return entry;
}

SpineExtensions::TrackEntryPtr
SpineExtensions::SetToAnimationTimeInstantly(SkeletonAnimation& skeletonAnimation, int track,
                                             const std::string& animation, float time) {
    // A newly set entry starts at time 0, so moving on by `time` lands on that time when the time
    // scale is 1. The same holds for the end-time variant below.
    auto entry = skeletonAnimation.AnimationState().SetAnimation(track, animation, false);
    Progress(skeletonAnimation, time);
    return entry;
}

SpineExtensions::TrackEntryPtr
SpineExtensions::SetToAnimationEndTimeInstantly(SkeletonAnimation& skeletonAnimation, int track,
                                                const std::string& animation) {
    auto entry = skeletonAnimation.AnimationState().SetAnimation(track, animation, false);
    Progress(skeletonAnimation, entry->AnimationEnd());
    return entry;
}

void SpineExtensions::ProgressAnimationBySeconds(SkeletonAnimation& skeletonAnimation, float seconds) {
    // Moves the whole behaviour on, so every track advances, not just one.
    Progress(skeletonAnimation, seconds);
}

void SpineExtensions::SetToSetupPose(SkeletonAnimation& skeletonAnimation) {
    skeletonAnimation.Skeleton().SetToSetupPose();
}

SpineExtensions::EventTimes SpineExtensions::GetEvents(SkeletonAnimation& skeletonAnimation,
                                                       const std::string& animationName) {
    EventTimes events;
    // An animation the skeleton lacks has no events.
    auto animation = skeletonAnimation.AnimationState().Data().SkeletonData()->FindAnimation(animationName);
    if (animation == nullptr) return events;
    // The pairs point at the animation's own events and own nothing, so they are valid only as
    // long as the skeleton data lives.
    for (const auto& e : animation->Events())
        events.emplace_back(&e, e.Time);
    return events;
}

float SpineExtensions::GetEventTime(SkeletonAnimation& skeletonAnimation, const std::string& anim,
                                    const std::string& eventName) {
    // -1 means not found; callers test for less than -0.5, which avoids an exact float comparison.
    // With several events of that name the last one wins: times 0.5 and 1.5 give 1.5.
    // GetEventTimings returns them all.
    float time = -1.0f;
    for (const auto& [e, t] : GetEvents(skeletonAnimation, anim))
        if (e->Data != nullptr && e->Data->Name == eventName) time = t;
    return time;
}

std::vector<float> SpineExtensions::GetEventTimings(SkeletonAnimation& skeletonAnimation,
                                                    const std::string& anim, const std::string& eventName) {
    std::vector<float> times;
    for (const auto& [e, t] : GetEvents(skeletonAnimation, anim))
        if (e->Data != nullptr && e->Data->Name == eventName) times.push_back(t);
    return times;
}

Fibers::Routine SpineExtensions::PlayUntilEnd(SkeletonAnimation* skeletonAnimation, std::string anim) {
    auto entry = PlayAnimation(*skeletonAnimation, 0, anim, false, true);
    if (entry == nullptr) co_return;
    // A plain timer over the animation's duration. It does not watch the entry, so replacing the
    // animation or changing its speed does not alter the wait.
    co_yield Fibers::Fiber::Wait(entry->Animation()->Duration());
}

Fibers::Routine SpineExtensions::PlayUntilEvent(SkeletonAnimation* skeletonAnimation, std::string anim,
                                                std::string eventName) {
    auto entry = PlayAnimation(*skeletonAnimation, 0, anim, false, true);
    if (entry == nullptr) co_return;
    co_yield WaitForEventOn(std::move(entry), std::move(eventName));
}

Fibers::Routine SpineExtensions::WaitForEvent(SkeletonAnimation* skeletonAnimation, std::string eventName) {
    // The entry is picked once, when the routine runs. If another animation takes over track 0
    // later, its events are not heard here.
    auto entry = skeletonAnimation->AnimationState().GetCurrent(0);
    if (entry == nullptr) co_return;
    co_yield WaitForEventOn(std::move(entry), std::move(eventName));
}

// Ends at the first completion after the routine has subscribed; for a looping entry that is the
// end of the loop in progress. A completion that came earlier goes unnoticed. The entry is used
// without a check, so it must not be null.
Fibers::Routine SpineExtensions::WaitForEnd(TrackEntryPtr trackEntry) {
    auto completed = std::make_shared<bool>(false);
    // A looping entry completes again and again after the routine is gone: the callback goes with
    // the routine.
    auto subscription = std::make_shared<Engine::Subscription>(
        trackEntry->Complete.Subscribe([completed](TrackEntry&) { *completed = true; }));
    co_yield ReleaseOnExit(subscription);
    while (!*completed)
        co_yield nullptr;
}

// Polls the track time instead of subscribing, so it works from the event's time in `anim`
// whichever animation track 0 is playing. The caller must make sure they match.
Fibers::Routine SpineExtensions::WaitUntilEvent(SkeletonAnimation* skeletonAnimation, std::string anim,
                                                std::string eventName, std::function<void(float)> duration) {
    const float eventTime = GetEventTime(*skeletonAnimation, anim, eventName);
    if (eventTime < -0.5f) {
        Engine::Debug::LogError(StartEventError(eventName, anim));
        co_return;
    }
    auto entry = skeletonAnimation->AnimationState().GetCurrent(0);
    if (entry == nullptr) co_return;
    // An event at 2.0 s with the track at 0.5 s reports 1.5. If the track is already at 2.5 s it
    // reports -0.5 and the loop below ends at once. `duration` must hold a callable, as calling an
    // empty std::function throws.
    duration(eventTime - entry->TrackTime());
    while (entry->TrackTime() < eventTime)
        co_yield nullptr;
}

float SpineExtensions::PlayStartingFromEvent(SkeletonAnimation& skeletonAnimation, const std::string& anim,
                                             const std::string& startEvent) {
    const float startTime = GetEventTime(skeletonAnimation, anim, startEvent);
    if (startTime < -0.5f) {
        Engine::Debug::LogError(StartEventError(startEvent, anim));
        return 0.0f;
    }
    auto entry = PlayAnimation(skeletonAnimation, 0, anim, false, true);
    if (entry == nullptr) return 0.0f;
    // PlayAnimation has posed the skeleton at the start of the animation, so after the jump a
    // zero-second update and new world transforms are needed to show the event's pose at once.
    entry->SetTrackTime(startTime);
    skeletonAnimation.Update(0.0f);
    skeletonAnimation.Skeleton().UpdateWorldTransform();
    return startTime;
}

Fibers::Routine SpineExtensions::PlayTimeline(SkeletonAnimation* skeletonAnimation, std::string anim,
                                              std::string startEvent, std::string endEvent, float duration,
                                              int repeatCount,
                                              std::optional<Engine::AnimationCurve> animationCurve) {
    // Both events are looked up before anything is played, so an unknown name logs an error and
    // leaves the current animation running.
    const float startTime = GetEventTime(*skeletonAnimation, anim, startEvent);
    if (startTime < -0.5f) {
        Engine::Debug::LogError(StartEventError(startEvent, anim));
        co_return;
    }
    const float endTime = GetEventTime(*skeletonAnimation, anim, endEvent);
    if (endTime < -0.5f) {
        Engine::Debug::LogError(EndEventError(endEvent, anim));
        co_return;
    }
    co_yield PlayTimeline(skeletonAnimation, std::move(anim), startTime, endTime, duration, repeatCount,
                          std::move(animationCurve));
}

// Drives the track time by hand instead of letting it run. Animate computes the wanted time into a
// shared value, and the UpdateLocal handler writes that value to the entry on each skeleton
// update, overriding the track's own advance. The stretch thus takes `duration` whatever its
// length in the animation, and an endTime before startTime plays it backwards.
Fibers::Routine SpineExtensions::PlayTimeline(SkeletonAnimation* skeletonAnimation, std::string anim,
                                              float startTime, float endTime, float duration, int repeatCount,
                                              std::optional<Engine::AnimationCurve> animationCurve) {
    auto entry = PlayAnimation(*skeletonAnimation, 0, anim, true, true);
    if (entry == nullptr) co_return;
    skeletonAnimation->Update(0.0f);
    skeletonAnimation->Skeleton().UpdateWorldTransform();

    // Shared because the handler and the animator below each keep a copy of the pointer; it starts
    // at startTime so the handler has a valid time before the first step.
    auto current = std::make_shared<float>(startTime);
    auto subscription = std::make_shared<Engine::Subscription>(skeletonAnimation->UpdateLocal.Subscribe(
        [entry, current](Engine::Skeletal::SkeletonBehaviour& behaviour) {
            entry->SetTrackTime(*current);
            behaviour.AnimationState().Update(0.0f);
        }));
    co_yield ReleaseOnExit(subscription);
    co_yield FiberAnimation::Animate(
        duration, std::move(animationCurve),
        [current, startTime, endTime, repeatCount](float t) {
            float s = t;
            if (repeatCount > 1) {
                // Keeps the fraction of the scaled progress, so the stretch restarts repeatCount
                // times. With repeatCount 3 and t 0.5 the product is 1.5 and s is 0.5; a stretch
                // from 1 s to 3 s is then at 2 s.
                const float repeated = static_cast<float>(repeatCount) * t;
                s = std::clamp(repeated - std::floor(repeated), 0.0f, 1.0f);
            }
            *current = startTime + s * (endTime - startTime);
        },
        false);
}

std::string SpineExtensions::GetRandomStartOfLoopEventName(SkeletonAnimation& skeletonAnimation,
                                                           const std::string& animationName) {
    std::vector<std::string> names;
    // An event keyed twice is listed twice, which doubles its chance of being picked.
    for (const auto& [e, t] : GetEvents(skeletonAnimation, animationName)) {
        if (e->Data == nullptr) continue;
        const std::string lower = Lower(e->Data->Name);
        // The size test guards the subtraction: for a shorter name it would wrap around and
        // compare would throw. The match ignores case, but the name is returned in its own
        // spelling.
        if (lower.size() >= 5 && lower.compare(lower.size() - 5, 5, "start") == 0)
            names.push_back(e->Data->Name);
    }
    if (names.empty()) return {};
    CollectionExtensions::Shuffle(names);
    return names.front();
}

std::string SpineExtensions::GetEndOfLoopEventName(SkeletonAnimation& skeletonAnimation,
                                                   const std::string& animationName,
                                                   const std::string& startOfLoopName,
                                                   bool getRandomIfMultiple) {
    if (startOfLoopName.empty()) {
        Engine::Debug::LogError(
            "SpineExtensions::GetEndOfLoopEventName - The start event name supplied is not valid.");
        return {};
    }
    // Removes each "start" to get the part shared with the end event: "attack_start" leaves
    // "attack_", which "attack_end" contains. A plain "start" leaves an empty stem, which is found
    // in every name, so any event containing "end" then qualifies.
    std::string stem = startOfLoopName;
    for (auto at = stem.find("start"); at != std::string::npos; at = stem.find("start", at))
        stem.erase(at, 5);
    std::vector<std::string> names;
    for (const auto& [e, t] : GetEvents(skeletonAnimation, animationName)) {
        if (e->Data == nullptr) continue;
        const std::string lower = Lower(e->Data->Name);
        if (lower.find(stem) != std::string::npos && lower.find("end") != std::string::npos)
            names.push_back(e->Data->Name);
    }
    if (names.empty()) return {};
    if (names.size() > 1 && getRandomIfMultiple) CollectionExtensions::Shuffle(names);
    // Without the shuffle this is the earliest match in the timeline.
    return names.front();
}

Fibers::Routine SpineExtensions::PlayLoopBetweenEvents(SkeletonAnimation* skeletonAnimation, std::string anim,
                                                       std::string startEvent, std::string endEvent,
                                                       float duration) {
    float startTime = -1.0f;
    float endTime = -1.0f;
    // One pass finds both times; a name that occurs more than once keeps its last time, as in
    // GetEventTime.
    for (const auto& [e, t] : GetEvents(*skeletonAnimation, anim)) {
        if (e->Data == nullptr) continue;
        if (e->Data->Name == startEvent) startTime = t;
        if (e->Data->Name == endEvent) endTime = t;
    }
    if (startTime < -0.5f) {
        Engine::Debug::LogError(StartEventError(startEvent, anim));
        co_return;
    }
    if (endTime < -0.5f) {
        Engine::Debug::LogError(EndEventError(endEvent, anim));
        co_return;
    }
    // A stretch of no length has nothing to loop over (its wrap would divide by zero).
    if (endTime <= startTime) {
        KorvaneModules::KorvaneLogging::Log::Error(
            KorvaneModules::Spine2D::Logging::LogCategory::Instance(), [&] {
                return "endEvent " + endEvent + " does not come after startEvent " + startEvent +
                       " in animation '" + anim + "'";
            });
        co_return;
    }
    // An animation already on track 0 keeps its entry and is only moved to the start event, so it
    // is not set anew and its loop setting stays as it was.
    auto entry = CurrentAnimationName(*skeletonAnimation) == anim
                     ? skeletonAnimation->AnimationState().GetCurrent(0)
                     : PlayAnimation(*skeletonAnimation, 0, anim, true, true);
    if (entry == nullptr) co_return;
    entry->SetTrackTime(startTime);
    skeletonAnimation->Update(0.0f);
    skeletonAnimation->Skeleton().UpdateWorldTransform();

    const float length = endTime - startTime;
    auto subscription = std::make_shared<Engine::Subscription>(skeletonAnimation->UpdateLocal.Subscribe(
        [entry, startTime, length](Engine::Skeletal::SkeletonBehaviour& behaviour) {
            const float trackTime = entry->TrackTime();
            const float offset = trackTime - startTime;
            // Folds the track time back into the stretch. From 1 s to 3 s, a track time of 3.5 has
            // offset 2.5; one whole length of 2 is taken off, giving 1.5. A time before the start
            // folds up too: 0.5 becomes 2.5. The clamp catches rounding at the edges.
            const float wrapped =
                startTime + std::clamp(offset - length * std::floor(offset / length), 0.0f, length);
            entry->SetTrackTime(wrapped);
            behaviour.AnimationState().Update(0.0f);
            // A jump back means the pose may have been made from a time past the end, so it is
            // applied again at the wrapped time to keep the overrun off the screen.
            if (trackTime > wrapped) {
                behaviour.AnimationState().Apply(behaviour.Skeleton());
                behaviour.Skeleton().UpdateWorldTransform();
            }
        }));
    co_yield ReleaseOnExit(subscription);
    // The loops test this reference because a raw pointer cannot tell that its component has been
    // destroyed.
    const Engine::Ref<SkeletonAnimation> alive = skeletonAnimation;
    if (duration <= 0.0f) {
        while (alive)
            co_yield nullptr;
        co_return;
    }
    while (duration > 0.0f && alive) {
        // Time is taken off before the yield, so the first step counts at once: 0.1 s with steps
        // of 0.04 yields three times. When the routine ends the wrapping stops, but the animation
        // is left playing.
        duration -= Fibers::FiberEnvironment::Current().deltaTime();
        co_yield nullptr;
    }
}

void SpineExtensions::TrySetSlotColor(Engine::Skeletal::Skeleton& skeleton, const std::string& slotName,
                                      Engine::Color c) {
    if (Engine::Skeletal::Slot* slot = skeleton.FindSlot(slotName)) slot->SlotColor = c;
}

void SpineExtensions::TryShowSlot(Engine::Skeletal::Skeleton& skeleton, const std::string& slotName,
                                  bool show) {
    // Hiding makes the slot fully transparent; showing sets plain white, so an earlier tint of the
    // slot is not brought back.
    TrySetSlotColor(skeleton, slotName, show ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0));
}

bool SpineExtensions::HasAnimation(SkeletonAnimation& skeletonAnimation, const std::string& animationName) {
    return HasAnimationIn(skeletonAnimation, animationName);
}

std::shared_ptr<Engine::Skeletal::Animation>
SpineExtensions::GetAnimation(SkeletonAnimation& skeletonAnimation, const std::string& animationName) {
    for (const auto& animation : skeletonAnimation.Skeleton().Data().Animations)
        if (animation->Name() == animationName) return animation;
    return nullptr;
}

void SpineExtensions::PoseWithAnimation(Engine::Skeletal::Skeleton& skeleton,
                                        const std::string& animationName, float time, bool loop) {
    // Applies the animation straight to the skeleton, bypassing the animation state, so tracks and
    // their times stay untouched. An unknown name does nothing, and world transforms are not
    // updated here.
    if (auto animation = skeleton.Data().FindAnimation(animationName)) animation->Apply(skeleton, time, loop);
}

SpineExtensions::TrackEntryPtr
SkeletonGraphicExtensions::SetToAnimationEndTimeInstantly(Engine::Skeletal::SkeletonGraphic& skeletonGraphic,
                                                          int track, const std::string& animation) {
    auto entry = skeletonGraphic.AnimationState().SetAnimation(track, animation, false);
    // As with SkeletonAnimation, the new entry starts at 0 and is moved on by its full length.
    Progress(skeletonGraphic, entry->AnimationEnd());
    return entry;
}

void SkeletonGraphicExtensions::ProgressAnimationBySeconds(Engine::Skeletal::SkeletonGraphic& skeletonGraphic,
                                                           float seconds) {
    Progress(skeletonGraphic, seconds);
}

bool SkeletonGraphicExtensions::HasAnimation(Engine::Skeletal::SkeletonGraphic& skeletonGraphic,
                                             const std::string& animationName) {
    return HasAnimationIn(skeletonGraphic, animationName);
}
