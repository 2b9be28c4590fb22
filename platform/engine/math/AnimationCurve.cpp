/*
 * Builds, edits and samples a curve whose keys lie in a vector in ascending time. The binary
 * searches depend on that order: SetKeys creates it by sorting, and AddKey and MoveKey keep it by
 * inserting at the right place. SetKeys accepts keys that share a time, while AddKey refuses to
 * create such a pair.
 */
#include "platform/engine/math/AnimationCurve.h"

#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve shrinks to one key and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Linear(0, 0, 2, 4) gives a slope of 2 on both facing sides, which makes the cubic a straight
    // line.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent),
                          Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                          Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The first key later than time closes the segment; keys at equal times never share one.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), EarlierKey);
    if (next == keys_.begin()) return keys_.front().value;
    // A time on the last key ends here, and so does NaN, since no key compares later than it.
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // A non-finite tangent on either side makes a step: the left value holds until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    // Never zero, because k0.time <= time < k1.time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time, so dt rescales them to the 0 to 1 segment. With values
    // 0 and 10, flat tangents and s = 0.5, the weights 0.5 and 0.5 give 5.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length())
        throw System::ArgumentOutOfRangeException("Index " + std::to_string(index) +
                                                  " is out of range of the " + std::to_string(length()) +
                                                  " keys of the curve.");
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[static_cast<size_t>(index)];
}

int AnimationCurve::AddKey(Keyframe key) {
    // This finds the first key at or after the new time, so one comparison is enough to detect a
    // clash.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    CheckIndex(index);
    const float oldTime = keys_[static_cast<size_t>(index)].time;
    // The key leaves first so that it cannot clash with itself. With keys at 0, 1 and 2, moving
    // key 0 to time 1 clashes, so it takes the new value and tangents but stays at time 0.
    keys_.erase(keys_.begin() + index);
    const auto clash = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (clash != keys_.end() && clash->time == key.time) key.time = oldTime;
    const int moved = AddKey(key);
    if (moved >= 0) return moved;
    // Only keys that shared a time from the start get here: keep it in its old place.
    keys_.insert(keys_.begin() + index, key);
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

} // namespace Engine
