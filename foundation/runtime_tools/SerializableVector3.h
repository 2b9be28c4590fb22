/*
 * Holds three floats, zero by default, and converts to and from Engine::Vector3; both conversions
 * must be written out, as the constructor is explicit.
 */
#pragma once

#include "platform/engine/math/Vector3.h"

namespace KorvaneModules::SpatialTranslation {

struct SerializableVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    SerializableVector3() = default;
    explicit SerializableVector3(Engine::Vector3 v) : X(v.x), Y(v.y), Z(v.z) {}
    SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    Engine::Vector3 ToVector3() const { return {X, Y, Z}; }
};

} // namespace KorvaneModules::SpatialTranslation
