#pragma once

#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/core/Signal.h"

#include <limits>
#include <memory>

namespace Engine::Skeletal {

class AnimationState;

// One animation played on one track of an AnimationState, current or queued. Entries are shared:
// a routine waiting for one keeps it alive after the state let go of it (it then reads as
// disposed). Callbacks fire from the state's Update (and from the calls that change tracks), in
// the order things happened; the entry's own handlers run before the state's.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    TrackEntry(int trackIndex, std::shared_ptr<Skeletal::Animation> animation, bool loop);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const std::shared_ptr<Skeletal::Animation>& Animation() const { return animation_; }
    int TrackIndex() const { return trackIndex_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Before the entry is current: when it takes over, in the previous entry's track time. Once
    // current: seconds still to wait before its time starts running.
    float Delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    // Seconds of this entry's own (time-scaled) clock since it started; keeps running past the end.
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float time);
    // The track time at which the track is cleared when nothing is queued after this entry.
    float TrackEnd() const { return trackEnd_; }
    void SetTrackEnd(float time) { trackEnd_ = time; }
    float AnimationStart() const { return animationStart_; }
    void SetAnimationStart(float time) { animationStart_ = time; }
    float AnimationEnd() const { return animationEnd_; }
    void SetAnimationEnd(float time) { animationEnd_ = time; }
    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // Kept as set; poses are not blended between entries.
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float duration) { mixDuration_ = duration; }

    // The track time at which the current loop (or the single play) completes.
    float TrackComplete() const;
    // At or past its end once (looping entries: at least one loop done).
    bool IsComplete() const { return trackTime_ >= animationEnd_ - animationStart_; }
    bool IsEmptyAnimation() const;
    const std::shared_ptr<TrackEntry>& Next() const { return next_; }
    // End has fired: the entry no longer plays.
    bool HasEnded() const { return ended_; }
    bool IsDisposed() const { return disposed_; }

    Signal<TrackEntry&> Start;
    Signal<TrackEntry&> Interrupt;
    Signal<TrackEntry&> End;
    Signal<TrackEntry&> Dispose;
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const Skeletal::Event&> Event;

private:
    friend class AnimationState;

    int trackIndex_;
    std::shared_ptr<Skeletal::Animation> animation_;
    bool loop_;
    float delay_ = 0.0f;
    float trackTime_ = 0.0f;
    float trackEnd_ = std::numeric_limits<float>::max();
    float animationStart_ = 0.0f;
    float animationEnd_ = 0.0f;
    float timeScale_ = 1.0f;
    float alpha_ = 1.0f;
    float mixDuration_ = 0.0f;
    bool advanced_ = false; // its time has run at least once (events at 0 fire on that first run)
    bool ended_ = false;
    bool disposed_ = false;
    std::shared_ptr<TrackEntry> next_;
};

} // namespace Engine::Skeletal
