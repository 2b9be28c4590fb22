#pragma once

#include "platform/engine/render/Bounds.h"

#include <memory>
#include <string>

namespace Engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A named timed clip: what animators and clip animations play. Headless, a clip is its name, its
// length and how it wraps; nothing here drives object properties.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default,
                  float frameRate = 60.0f);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float frameRate() const { return frameRate_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // The box the animated model fills over the whole clip, in the model's local space.
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

private:
    std::string name_;
    float length_;
    WrapMode wrapMode_;
    float frameRate_;
    Bounds localBounds_;
};

} // namespace Engine
