/*
 * Declares static helpers, with no state of their own, for playing and timing skeleton animations.
 * Functions returning an entry or a plain value act at once on the component they are given, while
 * those returning a Fibers::Routine do their work as a fiber steps them. Event look-ups supply the
 * names and times that the stretch and loop routines take. A smaller set serves SkeletonGraphic
 * with the same behaviour.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Skeletal {
// Forward declarations are enough here because the types appear only behind pointers, references
// and shared_ptr. Code that uses their members needs the full headers.
class Animation;
class Skeleton;
class SkeletonAnimation;
class SkeletonBehaviour;
class SkeletonGraphic;
class TrackEntry;
struct Event;
} // namespace Engine::Skeletal

// One vocabulary for playing skeleton animations: immediate poses, queues, waits for the end or a
// named event, stretches between events or times, loops between events, event look-ups and slot
// colours. Every callback a routine registers is released when the routine ends or its fiber is
// terminated. The routines take the component by pointer; it must outlive them, and one destroyed
// while they wait ends them.
class SpineExtensions {
public:
    using SkeletonAnimation = Engine::Skeletal::SkeletonAnimation;
    using TrackEntryPtr = std::shared_ptr<Engine::Skeletal::TrackEntry>;
    // Events of an animation with their times, in timeline order.
    using EventTimes = std::vector<std::pair<const Engine::Skeletal::Event*, float>>;

    // With forceUpdate the pose changes during the call; without it, the change waits for the
    // component's next update.
    static TrackEntryPtr PlayAnimation(SkeletonAnimation& skeletonAnimation, int track,
                                       const std::string& animation, bool loop, bool forceUpdate = false);
    static TrackEntryPtr SetToAnimationTimeInstantly(SkeletonAnimation& skeletonAnimation, int track,
                                                     const std::string& animation, float time);
    static TrackEntryPtr SetToAnimationEndTimeInstantly(SkeletonAnimation& skeletonAnimation, int track,
                                                        const std::string& animation);
    static void ProgressAnimationBySeconds(SkeletonAnimation& skeletonAnimation, float seconds);
    // `delay` is passed on to the animation state's queue.
    static TrackEntryPtr AddAnimationInQueue(SkeletonAnimation& skeletonAnimation, int track,
                                             const std::string& animation, bool loop, float delay,
                                             bool forceUpdate = false);
    static void SetToSetupPose(SkeletonAnimation& skeletonAnimation);
    // Empty for an unknown animation. Check an event's Data for null before reading its name.
    static EventTimes GetEvents(SkeletonAnimation& skeletonAnimation, const std::string& animationName);

    // The routines take strings by value because a coroutine keeps its parameters in its frame: a
    // reference to a caller's temporary would dangle after the first suspension.
    static Fibers::Routine PlayUntilEvent(SkeletonAnimation* skeletonAnimation, std::string anim,
                                          std::string eventName);
    static Fibers::Routine PlayUntilEnd(SkeletonAnimation* skeletonAnimation, std::string anim);
    static Fibers::Routine WaitForEnd(TrackEntryPtr trackEntry);
    // Plays from one named event to another in `duration` seconds. If either event is missing, it
    // logs an error and ends without playing.
    static Fibers::Routine PlayTimeline(SkeletonAnimation* skeletonAnimation, std::string anim,
                                        std::string startEvent, std::string endEvent, float duration,
                                        int repeatCount = 1,
                                        std::optional<Engine::AnimationCurve> animationCurve = std::nullopt);
    // The same with times in seconds. Float arguments select this overload, string arguments the
    // one above.
    static Fibers::Routine PlayTimeline(SkeletonAnimation* skeletonAnimation, std::string anim,
                                        float startTime, float endTime, float duration, int repeatCount = 1,
                                        std::optional<Engine::AnimationCurve> animationCurve = std::nullopt);
    // Returns the event's time, or 0 when the event is missing or nothing could be played. An
    // event at time 0 gives 0 as well, so the result alone does not prove failure.
    static float PlayStartingFromEvent(SkeletonAnimation& skeletonAnimation, const std::string& anim,
                                       const std::string& startEvent);
    // Picks among the events whose names end in "start", in any case; empty if there are none. The
    // result can be passed to GetEndOfLoopEventName.
    static std::string GetRandomStartOfLoopEventName(SkeletonAnimation& skeletonAnimation,
                                                     const std::string& animationName);
    // An empty start name logs an error and gives an empty result, as does finding no match,
    // though without the error. With several matches the first is returned unless a random one is
    // asked for.
    static std::string GetEndOfLoopEventName(SkeletonAnimation& skeletonAnimation,
                                             const std::string& animationName,
                                             const std::string& startOfLoopName,
                                             bool getRandomIfMultiple = false);
    // With a duration of 0 or less it loops until its fiber is terminated.
    static Fibers::Routine PlayLoopBetweenEvents(SkeletonAnimation* skeletonAnimation, std::string anim,
                                                 std::string startEvent, std::string endEvent,
                                                 float duration = -1.0f);
    // A slot name the skeleton lacks is ignored.
    static void TrySetSlotColor(Engine::Skeletal::Skeleton& skeleton, const std::string& slotName,
                                Engine::Color c);
    static void TryShowSlot(Engine::Skeletal::Skeleton& skeleton, const std::string& slotName, bool show);
    // Listens to the entry on track 0 and ends at once if there is none.
    static Fibers::Routine WaitForEvent(SkeletonAnimation* skeletonAnimation, std::string eventName);
    // `duration` is told once how many seconds are left until the event.
    static Fibers::Routine WaitUntilEvent(SkeletonAnimation* skeletonAnimation, std::string anim,
                                          std::string eventName, std::function<void(float)> duration);
    // Returns -1 if the animation or the event is missing, so test for a negative value before
    // using it as a time.
    static float GetEventTime(SkeletonAnimation& skeletonAnimation, const std::string& anim,
                              const std::string& eventName);
    static std::vector<float> GetEventTimings(SkeletonAnimation& skeletonAnimation, const std::string& anim,
                                              const std::string& eventName);
    // Names must match exactly, including case.
    static bool HasAnimation(SkeletonAnimation& skeletonAnimation, const std::string& animationName);
    static std::shared_ptr<Engine::Skeletal::Animation> GetAnimation(SkeletonAnimation& skeletonAnimation,
                                                                     const std::string& animationName);
    static void PoseWithAnimation(Engine::Skeletal::Skeleton& skeleton, const std::string& animationName,
                                  float time, bool loop);
};

// Counterparts for SkeletonGraphic, built on the same internal helpers, so a change to those
// helpers affects both classes.
class SkeletonGraphicExtensions {
public:
    static SpineExtensions::TrackEntryPtr
    SetToAnimationEndTimeInstantly(Engine::Skeletal::SkeletonGraphic& skeletonGraphic, int track,
                                   const std::string& animation);
    static void ProgressAnimationBySeconds(Engine::Skeletal::SkeletonGraphic& skeletonGraphic, float seconds);
    static bool HasAnimation(Engine::Skeletal::SkeletonGraphic& skeletonGraphic,
                             const std::string& animationName);
};
