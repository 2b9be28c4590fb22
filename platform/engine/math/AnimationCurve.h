#pragma once

#include "platform/engine/math/Keyframe.h"

#include <initializer_list>
#include <vector>

namespace Engine {

// A curve of keyframes kept in time order, cubic Hermite between neighbouring keys. Before the
// first key and after the last it holds the end values; with no keys it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorted by time, keeping the given order of keys at the same time.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Out of range throws ArgumentOutOfRangeException.
    const Keyframe& operator[](int index) const;

    // The index of the new key, or -1 (nothing added) when a key already sits at its time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index by key and returns its new index. When another key already sits
    // at the new time, the key keeps its old time.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void CheckIndex(int index) const;

    std::vector<Keyframe> keys_;
};

} // namespace Engine
