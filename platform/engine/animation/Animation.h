#pragma once

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Plays named clips, one at a time. Time advances with the frame (scaled by the clip's speed);
// at its end a clip stops (Once, Default), wraps (Loop), turns round (PingPong: the time runs
// back to 0 and forward again) or holds its last frame while still playing (ClampForever).
// A queued cross-fade starts once no clip plays any more and blends in over its fade length.
class Animation : public ScriptBehaviour {
public:
    enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float time = 0.0f;
        float speed = 1.0f;
        WrapMode wrapMode = WrapMode::Default;
        bool playing = false;
        bool reversed = false; // a PingPong clip on its way back
        // Blend weight: below 1 while a cross-fade brings the clip in.
        float weight = 1.0f;
        float fadeLength = 0.0f;

        float length() const { return clip ? clip->length() : 0.0f; }
        float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    };

    Animation() = default;
    Animation(const Animation& other);

    std::shared_ptr<AnimationClip> clip; // the default clip
    WrapMode wrapMode = WrapMode::Default;
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& newName);
    void RemoveClip(const std::string& clipName);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    State* GetState(const std::string& name);

    // Plays the default clip; false when there is none.
    bool Play();
    // Stops the others and plays this one from its start, unless it is already playing. An
    // unknown name logs a warning and returns false.
    bool Play(const std::string& name);
    // Stops every clip and forgets the queued cross-fades.
    void Stop();
    void Stop(const std::string& name);
    // Cross-fades to the clip once the playing ones have finished (CompleteOthers), or at once
    // (PlayNow). Null, with a warning, for an unknown name.
    State* CrossFadeQueued(const std::string& name, float fadeLength = 0.3f,
                           QueueMode queue = QueueMode::CompleteOthers);
    // The cross-fades waiting to start, in order.
    std::vector<std::pair<std::string, float>> QueuedCrossFades() const { return queued_; }
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Advances the playing clip by `deltaTime` seconds.
    void Sample(float deltaTime);

protected:
    void Start() override;
    void Update() override;

private:
    static void PingPong(State& state, float step);
    void StartCrossFade(const std::string& name, float fadeLength);

    std::vector<State> states_;
    std::vector<std::pair<std::string, float>> queued_;
};

} // namespace Engine
