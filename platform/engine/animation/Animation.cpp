/*
 * Keeps one state per clip name and moves the playing one forward each frame. Play(name) resets
 * the other states before starting its target, and StartCrossFade builds on Play by then setting
 * the blend weight. Update hands the frame's delta to Sample, which grows the weight, moves the
 * time by the wrap mode and, once nothing plays, starts the next queued cross-fade. State pointers
 * point into a vector, so they hold only until a clip is added or removed.
 */
#include "platform/engine/animation/Animation.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

#include <cmath>

namespace Engine {

// The states are copied with their times and playing flags, so a copy carries on where the
// original stood, but both share the same clip objects.
Animation::Animation(const Animation& other)
    : ScriptBehaviour(other), clip(other.clip), wrapMode(other.wrapMode),
      playAutomatically(other.playAutomatically), states_(other.states_), queued_(other.queued_) {}

// Names stay unique because a state of the same name is removed first, which also drops its time
// and playing flag. A null clip changes nothing.
void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& newName) {
    if (!newClip) return;
    RemoveClip(newName);
    State state;
    state.name = newName;
    // The clip's own mode wins. The component's mode fills in only here, so changing it later
    // doesn't reach states already added.
    state.wrapMode = newClip->wrapMode() != WrapMode::Default ? newClip->wrapMode() : wrapMode;
    state.clip = std::move(newClip);
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& clipName) {
    std::erase_if(states_, [&](const State& s) { return s.name == clipName; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    for (const auto& state : states_) {
        if (state.name == name) return state.clip;
    }
    return nullptr;
}

Animation::State* Animation::GetState(const std::string& name) {
    for (auto& state : states_) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    if (GetState(clip->name()) == nullptr) AddClip(clip, clip->name());
    return Play(clip->name());
}

bool Animation::Play(const std::string& name) {
    State* target = GetState(name);
    if (target == nullptr) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogWarning("Animation on '" + owner + "': no clip named '" + name + "'");
        return false;
    }
    for (auto& state : states_) {
        // The target is left out of the reset so that the check below can tell a running clip from
        // a stopped one.
        if (&state != target) {
            state.playing = false;
            state.time = 0.0f;
            state.reversed = false;
        }
    }
    if (!target->playing) {
        target->playing = true;
        target->time = 0.0f;
        target->reversed = false;
    }
    return true;
}

void Animation::Stop() {
    queued_.clear();
    for (auto& state : states_) {
        state.playing = false;
        state.time = 0.0f;
        state.reversed = false;
    }
}

void Animation::Stop(const std::string& name) {
    if (State* state = GetState(name)) {
        state->playing = false;
        state->time = 0.0f;
        state->reversed = false;
    }
}

bool Animation::isPlaying() const {
    for (const auto& state : states_) {
        if (state.playing) return true;
    }
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& state : states_) {
        if (state.name == name) return state.playing;
    }
    return false;
}

// The returned state may not be playing yet: with CompleteOthers it waits until Sample finds
// nothing playing.
Animation::State* Animation::CrossFadeQueued(const std::string& name, float fadeLength, QueueMode queue) {
    if (GetState(name) == nullptr) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogWarning("Animation on '" + owner + "': no clip named '" + name + "' to cross-fade to");
        return nullptr;
    }
    const float length = std::isfinite(fadeLength) && fadeLength > 0.0f ? fadeLength : 0.0f;
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        StartCrossFade(name, length);
    } else {
        queued_.emplace_back(name, length);
    }
    return GetState(name);
}

void Animation::StartCrossFade(const std::string& name, float fadeLength) {
    State* target = GetState(name);
    if (target == nullptr) return;
    // Must be read before Play, which sets the flag. A clip that was already running keeps its
    // weight instead of fading in again.
    const bool wasPlaying = target->playing;
    Play(name);
    if (wasPlaying) return;
    target->fadeLength = fadeLength;
    target->weight = fadeLength > 0.0f ? 0.0f : 1.0f;
}

void Animation::PingPong(State& state, float step) {
    const float length = state.length();
    if (!(length > 0.0f)) {
        state.time = 0.0f;
        return;
    }
    // Unfolded, there and back is one forward run over twice the length.
    const float period = 2.0f * length;
    // With length 2, time 1.5 going forward and a step of 1, the phase is 2.5: past the end, so
    // the clip is reversed at time 1.5. The next step of 1 gives phase 3.5 and time 0.5.
    float phase = std::fmod((state.reversed ? period - state.time : state.time) + step, period);
    // fmod keeps the sign of its dividend, so a negative speed can leave a phase below 0.
    if (phase < 0.0f) phase += period;
    state.reversed = phase > length;
    state.time = state.reversed ? period - phase : phase;
}

void Animation::Sample(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) return;
    for (auto& state : states_) {
        if (!state.playing) continue;
        if (state.weight < 1.0f) {
            // The fade runs on plain frame time, not scaled by the clip's speed: a fade length of
            // 0.5 and a frame of 0.1 add 0.2.
            state.weight = state.fadeLength > 0.0f ? state.weight + deltaTime / state.fadeLength : 1.0f;
            if (state.weight > 1.0f) state.weight = 1.0f;
        }
        const float length = state.length();
        if (state.wrapMode == WrapMode::PingPong) {
            PingPong(state, deltaTime * state.speed);
            continue;
        }
        state.time += deltaTime * state.speed;
        switch (state.wrapMode) {
        case WrapMode::Loop:
            if (length > 0.0f) state.time = std::fmod(state.time, length);
            break;
        case WrapMode::PingPong:
            break;
        case WrapMode::ClampForever:
            if (state.time > length) state.time = length;
            break;
        case WrapMode::Default:
        case WrapMode::Once:
            // A clip of length 0 ends on its first sample.
            if (state.time >= length) {
                state.playing = false;
                state.time = 0.0f;
            }
            break;
        }
    }
    // A queued cross-fade whose clip was removed in the meantime is dropped.
    while (!queued_.empty() && !isPlaying()) {
        // This copies the pair, so the name outlives the erase on the next line.
        const auto [name, fadeLength] = queued_.front();
        queued_.erase(queued_.begin());
        StartCrossFade(name, fadeLength);
    }
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    Sample(Time::deltaTime());
}

} // namespace Engine
