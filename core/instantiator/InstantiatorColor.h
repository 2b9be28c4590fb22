/*
 * Converts implicitly to and from the engine colour, channel by channel.
 */
#pragma once

#include "core/json/Record.h"
#include "platform/engine/math/Color.h"

// A colour in the JSON form of instantiator parameters.
struct InstantiatorColor {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    // Alpha starts at zero too, so a default-constructed colour is fully transparent.
    float A = 0.0f;

    InstantiatorColor() = default;
    InstantiatorColor(Engine::Color colour) : R(colour.r), G(colour.g), B(colour.b), A(colour.a) {}
    operator Engine::Color() const { return Engine::Color(R, G, B, A); }
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InstantiatorColor>& r);
