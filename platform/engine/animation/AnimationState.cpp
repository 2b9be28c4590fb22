/*
 * Runs the clocks of the track entries and reports what happens to them as queued notifications.
 * Calls that change tracks, and Update through UpdateTrack and Advance, only Push to queue_; Drain
 * then raises the signals once the tracks are in their new state. Handlers may call back into the
 * same object: what they queue is delivered by the Drain already running. Entries are held by
 * shared pointers, so one that has left its track lives on until its last notification. Apply only
 * reads the entries.
 */
#include "platform/engine/animation/AnimationState.h"

#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Engine::Skeletal {
namespace {

// A long update over a very short looping animation would otherwise fire without bound.
constexpr long kMaxLoopsPerUpdate = 100000;
// Tracks are a small dense array; a huge index is a caller's mistake, not a reason to allocate.
constexpr int kMaxTracks = 1000;

// Callers check this before Expand, where the cast to size_t would turn a negative index into a
// huge size.
bool ValidTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Debug::LogError("AnimationState: track index out of range: " + std::to_string(trackIndex));
        return false;
    }
    return true;
}

} // namespace

TrackEntry::TrackEntry(int trackIndex, std::shared_ptr<Skeletal::Animation> animation, bool loop)
    : trackIndex_(trackIndex), animation_(std::move(animation)), loop_(loop),
      animationEnd_(animation_ ? animation_->Duration() : 0.0f) {}

// A negative or non-finite time becomes 0, so the fmod and floor below start from a valid clock.
void TrackEntry::SetTrackTime(float time) {
    trackTime_ = std::isfinite(time) ? std::max(time, 0.0f) : 0.0f;
}

// Maps the ever-growing track time into the animation's range. With start 0 and end 2, a track
// time of 5 gives 1 when looping and 2 when not.
float TrackEntry::AnimationTime() const {
    const float duration = animationEnd_ - animationStart_;
    if (loop_) {
        if (duration <= 0.0f) return animationStart_;
        return animationStart_ + std::fmod(trackTime_, duration);
    }
    return std::min(animationStart_ + trackTime_, animationEnd_);
}

// Gives the track time at which the current loop or play ends. For a duration of 2, a looping
// entry at 5 gives 2 * (1 + 2) = 6, and a single play at 1.5 gives 2. A single play already past
// its end gives its present time.
float TrackEntry::TrackComplete() const {
    const float duration = animationEnd_ - animationStart_;
    if (duration != 0.0f) {
        if (loop_) return duration * (1.0f + std::floor(trackTime_ / duration));
        if (trackTime_ < duration) return duration;
    }
    return trackTime_;
}

bool TrackEntry::IsEmptyAnimation() const {
    return animation_ == AnimationState::EmptyAnimation();
}

// Find dereferences the skeleton data without a null check, so a null argument is replaced by a
// placeholder here.
AnimationStateData::AnimationStateData(std::shared_ptr<const Skeletal::SkeletonData> skeletonData)
    : skeletonData_(skeletonData ? std::move(skeletonData) : SkeletonData::Placeholder("")) {}

// The pair is directed: a mix from A to B says nothing about B to A. Setting the same pair again
// overwrites its duration.
void AnimationStateData::SetMix(const std::string& fromName, const std::string& toName, float duration) {
    for (auto& mix : mixes_) {
        if (mix.from == fromName && mix.to == toName) {
            mix.duration = duration;
            return;
        }
    }
    mixes_.push_back({fromName, toName, duration});
}

float AnimationStateData::GetMix(const Skeletal::Animation* from, const Skeletal::Animation* to) const {
    if (from != nullptr && to != nullptr) {
        for (const auto& mix : mixes_) {
            if (mix.from == from->Name() && mix.to == to->Name()) return mix.duration;
        }
    }
    return DefaultMix;
}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data)
    : data_(data ? std::move(data) : std::make_shared<AnimationStateData>(nullptr)) {}

// A running Drain holds its own reference to this flag, and so can still read it after a handler
// has destroyed the state.
AnimationState::~AnimationState() {
    *alive_ = false;
}

const std::shared_ptr<Animation>& AnimationState::EmptyAnimation() {
    static const auto empty = std::make_shared<Animation>("<empty>", 0.0f);
    return empty;
}

std::shared_ptr<Animation> AnimationState::Find(const std::string& name) const {
    if (auto animation = data_->SkeletonData()->FindAnimation(name)) return animation;
    Debug::LogWarning("Skeleton '" + data_->SkeletonData()->Name + "' has no animation '" + name + "'");
    return std::make_shared<Animation>(name, 0.0f);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop) {
    // Checked before Find, so a bad index doesn't also log a missing animation.
    if (!ValidTrack(trackIndex)) return nullptr;
    return SetAnimation(trackIndex, Find(animationName), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::shared_ptr<Animation> animation,
                                                         bool loop) {
    if (!ValidTrack(trackIndex)) return nullptr;
    if (!animation) animation = EmptyAnimation();
    std::shared_ptr<TrackEntry> current = Expand(trackIndex);
    if (current) {
        // Sets the order handlers see: Dispose for the queued entries, then Interrupt, End and
        // Dispose for the current one, then Start for the new one. The local pointer keeps the old
        // entry available for the mix lookup.
        DisposeQueue(*current);
        Retire(current, true);
    }
    auto entry = NewEntry(trackIndex, std::move(animation), loop, current.get());
    SetCurrent(trackIndex, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop, float delay) {
    if (!ValidTrack(trackIndex)) return nullptr;
    return AddAnimation(trackIndex, Find(animationName), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::shared_ptr<Animation> animation,
                                                         bool loop, float delay) {
    if (!ValidTrack(trackIndex)) return nullptr;
    if (!animation) animation = EmptyAnimation();
    if (!std::isfinite(delay)) delay = 0.0f;
    std::shared_ptr<TrackEntry> last = Expand(trackIndex);
    while (last && last->next_)
        last = last->next_;
    auto entry = NewEntry(trackIndex, std::move(animation), loop, last.get());
    if (!last) {
        SetCurrent(trackIndex, entry);
        // Start is queued at once even if the delay has yet to run. The delay is set before Drain,
        // so a Start handler can already read it.
        entry->delay_ = std::max(delay, 0.0f);
    } else {
        last->next_ = entry;
        // The delay is measured on the last entry's track clock. If that entry plays once for 2
        // seconds, a delay of -0.25 becomes 1.75; a result below 0 is raised to 0.
        entry->delay_ = delay <= 0.0f ? std::max(delay + last->TrackComplete(), 0.0f) : delay;
    }
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
    auto entry = SetAnimation(trackIndex, EmptyAnimation(), false);
    if (entry) {
        entry->mixDuration_ = mixDuration;
        // With nothing queued behind the entry, UpdateTrack clears the track when its clock
        // reaches this value.
        entry->trackEnd_ = mixDuration;
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int trackIndex, float mixDuration,
                                                              float delay) {
    auto entry = AddAnimation(trackIndex, EmptyAnimation(), false, delay);
    if (entry) {
        entry->mixDuration_ = mixDuration;
        entry->trackEnd_ = mixDuration;
    }
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    // SetEmptyAnimation can run handlers that grow tracks_, so the loop uses an index and reads
    // the size again on each pass.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    // Moving the entry out empties the slot before any handler runs, so GetCurrent returns null
    // for this track by then.
    std::shared_ptr<TrackEntry> current = std::move(tracks_[static_cast<std::size_t>(trackIndex)]);
    if (!current) return;
    DisposeQueue(*current);
    Retire(current, false);
    Drain();
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
    tracks_.clear();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int trackIndex, std::shared_ptr<Animation> animation,
                                                     bool loop, const TrackEntry* last) {
    auto entry = std::make_shared<TrackEntry>(trackIndex, std::move(animation), loop);
    entry->mixDuration_ = last ? data_->GetMix(last->animation_.get(), entry->animation_.get()) : 0.0f;
    return entry;
}

// Needs an index that passed ValidTrack. It fills new slots with null and returns a copy of the
// pointer, which keeps the old entry alive when the slot is overwritten.
std::shared_ptr<TrackEntry> AnimationState::Expand(int trackIndex) {
    const auto index = static_cast<std::size_t>(trackIndex);
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    return tracks_[index];
}

void AnimationState::SetCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry) {
    tracks_[static_cast<std::size_t>(trackIndex)] = entry;
    Push(Kind::Start, entry);
}

// Interrupt is queued only when another entry takes over. A track that is cleared or reaches its
// end gives End and Dispose alone.
void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry, bool interrupted) {
    if (interrupted) Push(Kind::Interrupt, entry);
    Push(Kind::End, entry);
    Push(Kind::Dispose, entry);
}

// Entries that never became current get Dispose without End. Push stores a reference first, so
// overwriting `next` can't free an entry whose notification is still waiting.
void AnimationState::DisposeQueue(TrackEntry& entry) {
    auto next = std::move(entry.next_);
    while (next) {
        Push(Kind::Dispose, next);
        next = std::move(next->next_);
    }
}

void AnimationState::Update(float delta) {
    // A bad delta counts as 0 and the tracks still run, because an entry's first pass fires its
    // keys at time 0 even when no time goes by.
    if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
    delta *= timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        UpdateTrack(i, delta);
    Drain();
}

void AnimationState::UpdateTrack(std::size_t index, float delta) {
    // Each pass runs the current entry up to where it hands over (or the frame ends); the
    // left-over time then runs on the entry that took over.
    for (int handovers = 0; handovers < kMaxTracks * 100; ++handovers) {
        // Nothing here raises signals, so no handler can change tracks_ during the loop.
        std::shared_ptr<TrackEntry> entry = tracks_[index];
        if (!entry) return;
        if (entry->delay_ > 0.0f) {
            if (delta < entry->delay_) {
                entry->delay_ -= delta;
                return;
            }
            // Only the time beyond the delay reaches the entry: a delta of 0.5 with 0.2 of delay
            // left runs it for 0.3.
            delta -= entry->delay_;
            entry->delay_ = 0.0f;
        }
        const float scale = std::isfinite(entry->timeScale_) ? entry->timeScale_ : 0.0f;
        const float from = entry->trackTime_;
        const float target = from + delta * std::max(scale, 0.0f);
        float limit = std::numeric_limits<float>::infinity();
        // A queued entry's hand-over time takes precedence over trackEnd_, which counts only when
        // nothing is queued.
        if (entry->next_)
            limit = entry->next_->delay_;
        else if (entry->trackEnd_ < std::numeric_limits<float>::max())
            limit = entry->trackEnd_;
        // The clock never runs backwards. If the limit already lies behind it, `to` equals `from`
        // and the hand-over happens at once.
        const float to = std::max(from, std::min(target, limit));
        Advance(*entry, to);
        if (to < limit) return;

        // Due: hand over to the queued entry, or clear the track at its end.
        const float leftover = scale > 0.0f ? (target - to) / scale : 0.0f;
        // The left-over is turned back into unscaled time for the next entry. At time 1 with scale
        // 2, a delta of 1 aims for 3; a limit of 2 leaves (3 - 2) / 2 = 0.5.
        if (auto next = entry->next_) {
            entry->next_ = nullptr;
            Retire(entry, true);
            // This delay was the hand-over time on the previous entry's clock and has been used
            // up. Left in place, the next pass would wait for it again.
            next->delay_ = 0.0f;
            SetCurrent(static_cast<int>(index), next);
            delta = leftover;
            continue;
        }
        tracks_[index] = nullptr;
        Retire(entry, false);
        return;
    }
}

// The entry must be owned by a shared_ptr, because shared_from_this supplies the reference that
// the queued notifications hold.
void AnimationState::Advance(TrackEntry& entry, float to) {
    const std::shared_ptr<TrackEntry> self = entry.shared_from_this();
    const float from = entry.trackTime_;
    const bool first = !entry.advanced_;
    entry.advanced_ = true;
    entry.trackTime_ = to;
    // The first run goes on even if the clock stood still, so that keys at time 0 fire and a
    // zero-length entry completes.
    if (!first && to <= from) return;

    const float start = entry.animationStart_;
    const float duration = entry.animationEnd_ - start;
    const auto& events = entry.animation_->Events();
    // An event at play time p fires when the clock passes it: p in (from, to], or [from, to] on
    // the entry's first run so that keys at time 0 fire.
    auto passes = [&](float p) { return (first ? p >= from : p > from) && p <= to; };
    auto fireEvents = [&](float loopOffset) {
        for (const auto& e : events) {
            const float rel = e.Time - start;
            // Keys outside the played part of the animation never fire.
            if (rel < 0.0f || rel > duration) continue;
            if (passes(loopOffset + rel)) Push(Kind::Event, self, e);
        }
    };

    if (!entry.loop_ || duration <= 0.0f) {
        fireEvents(0.0f);
        // An entry played once completes only on the pass that crosses its duration. One without
        // length completes on its first run and, when looping, again each time the clock moves.
        const bool completes =
            duration <= 0.0f ? (first || entry.loop_) : (from < duration && to >= duration);
        if (completes) Push(Kind::Complete, self);
        return;
    }
    // With duration 1, going from 0.5 to 2.2 visits loops 0, 1 and 2. A key at 0.25 fires once, at
    // 1.25, and Complete is queued at 1 and at 2.
    const double firstLoop = std::floor(static_cast<double>(from) / duration);
    const double lastLoop = std::floor(static_cast<double>(to) / duration);
    double loop = firstLoop;
    if (lastLoop - firstLoop > kMaxLoopsPerUpdate) {
        Debug::LogWarning("AnimationState: animation '" + entry.animation_->Name() +
                          "' looped too often in one update; the extra loops were skipped");
        // The earliest loops are skipped and the latest kept, so the final position still gets its
        // events.
        loop = lastLoop - kMaxLoopsPerUpdate;
    }
    for (; loop <= lastLoop; loop += 1.0) {
        const auto offset = static_cast<float>(loop * duration);
        // Keys go before the loop's Complete, which keeps the queue in time order: a key exactly
        // at the end comes ahead of the completion.
        fireEvents(offset);
        const auto loopEnd = static_cast<float>((loop + 1.0) * duration);
        if (loopEnd > from && loopEnd <= to) Push(Kind::Complete, self);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) const {
    bool applied = false;
    // The skeleton goes back to the setup pose even when no track applies and the result is false.
    // Entries still waiting out a delay are skipped.
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : tracks_) {
        if (!entry || entry->delay_ > 0.0f || !entry->animation_) continue;
        entry->animation_->Apply(skeleton, entry->AnimationTime(), false);
        applied = true;
    }
    return applied;
}

void AnimationState::Push(Kind kind, const std::shared_ptr<TrackEntry>& entry,
                          std::optional<Skeletal::Event> event) {
    queue_.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain() {
    if (draining_) return; // the outer drain picks up what handlers queue
    draining_ = true;
    // This local copy outlives the object, so it can be tested after each handler.
    const std::shared_ptr<bool> alive = alive_; // a handler may destroy this state
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Handlers may push to queue_ and reallocate it, so the item is copied and the loop goes
        // by index. The copy also keeps the entry alive while its signals are raised.
        Queued item = queue_[i];
        TrackEntry& entry = *item.entry;
        switch (item.kind) {
        case Kind::Start:
            // For each kind the entry's own signal comes before the state's. The flag is tested in
            // between because the first handler may have destroyed the state.
            entry.Start.Raise(entry);
            if (*alive) Start.Raise(entry);
            break;
        case Kind::Interrupt:
            entry.Interrupt.Raise(entry);
            if (*alive) Interrupt.Raise(entry);
            break;
        case Kind::End:
            // Set before the handlers run, so they see the entry as ended. disposed_ below is set
            // only after its handlers.
            entry.ended_ = true;
            entry.End.Raise(entry);
            if (*alive) End.Raise(entry);
            break;
        case Kind::Dispose:
            entry.Dispose.Raise(entry);
            if (*alive) Dispose.Raise(entry);
            entry.disposed_ = true;
            break;
        case Kind::Complete:
            entry.Complete.Raise(entry);
            if (*alive) Complete.Raise(entry);
            break;
        case Kind::Event:
            entry.Event.Raise(entry, *item.event);
            if (*alive) Event.Raise(entry, *item.event);
            break;
        }
        // Once the object is gone no member may be touched, not even to clear draining_.
        if (!*alive) return;
    }
    queue_.clear();
    draining_ = false;
}

} // namespace Engine::Skeletal
