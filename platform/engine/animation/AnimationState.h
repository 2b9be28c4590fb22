#pragma once

#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Skeletal {

class Skeleton;

// Mix durations between animations, by name. They are handed to the entries as plain values.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const Skeletal::SkeletonData> skeletonData);

    const std::shared_ptr<const Skeletal::SkeletonData>& SkeletonData() const { return skeletonData_; }
    float DefaultMix = 0.0f;
    void SetMix(const std::string& fromName, const std::string& toName, float duration);
    float GetMix(const Skeletal::Animation* from, const Skeletal::Animation* to) const;

private:
    struct Mix {
        std::string from;
        std::string to;
        float duration;
    };
    std::shared_ptr<const Skeletal::SkeletonData> skeletonData_;
    std::vector<Mix> mixes_;
};

// Plays animations on numbered tracks: one current entry per track and a queue behind it. Update
// advances time and fires, in time order, every event key passed, every completion (each loop of
// a looping entry, also several in one long update), and the hand-over to queued entries at the
// exact time they are due (the left-over time runs on the new entry). Apply poses a skeleton:
// setup pose, then each track's current animation in track order.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationStateData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const AnimationStateData& Data() const { return *data_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Replaces the track's current entry (and drops its queue). A name the skeleton lacks logs a
    // warning and plays a stand-in of length 0 under that name, so waiting for it ends at once.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::shared_ptr<Animation> animation, bool loop);
    // Queues after the track's last entry. A delay of 0 or less is relative to the end of the last
    // entry's current loop (or play); a positive delay is that many seconds of the last entry's
    // track time after it started. On an empty track the entry becomes current after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, const std::string& animationName, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::shared_ptr<Animation> animation, bool loop,
                                             float delay);
    // An empty animation ends the track `mixDuration` seconds after it starts.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int trackIndex, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int trackIndex, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int trackIndex);
    void ClearTracks();

    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    const std::vector<std::shared_ptr<TrackEntry>>& Tracks() const { return tracks_; }

    void Update(float delta);
    // Returns whether any track had an animation to apply.
    bool Apply(Skeleton& skeleton) const;

    static const std::shared_ptr<Animation>& EmptyAnimation();

    Signal<TrackEntry&> Start;
    Signal<TrackEntry&> Interrupt;
    Signal<TrackEntry&> End;
    Signal<TrackEntry&> Dispose;
    Signal<TrackEntry&> Complete;
    Signal<TrackEntry&, const Skeletal::Event&> Event;

private:
    enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        std::optional<Skeletal::Event> event;
    };

    std::shared_ptr<TrackEntry> NewEntry(int trackIndex, std::shared_ptr<Animation> animation, bool loop,
                                         const TrackEntry* last);
    std::shared_ptr<TrackEntry> Expand(int trackIndex);
    void SetCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry);
    void Retire(const std::shared_ptr<TrackEntry>& entry, bool interrupted);
    void DisposeQueue(TrackEntry& entry);
    void UpdateTrack(std::size_t index, float delta);
    // Runs the entry's clock from its track time to `to`, queueing events and completions.
    void Advance(TrackEntry& entry, float to);
    void Push(Kind kind, const std::shared_ptr<TrackEntry>& entry, std::optional<Skeletal::Event> event = {});
    void Drain();
    std::shared_ptr<Animation> Find(const std::string& name) const;

    std::shared_ptr<AnimationStateData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Queued> queue_;
    bool draining_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float timeScale_ = 1.0f;
};

} // namespace Engine::Skeletal
