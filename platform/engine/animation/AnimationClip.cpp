/*
 * Builds a timed clip whose length is finite and not negative, so players that divide by it or
 * wrap at it need only handle zero.
 */
#include "platform/engine/animation/AnimationClip.h"

#include "platform/engine/core/Debug.h"

#include <cmath>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode, float frameRate)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode), frameRate_(frameRate) {
    if (!std::isfinite(length_) || length_ < 0.0f) {
        Debug::LogWarning("AnimationClip '" + name_ + "' has an invalid length; using 0");
        length_ = 0.0f;
    }
}

} // namespace Engine
