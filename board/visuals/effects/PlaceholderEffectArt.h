#pragma once

#include "platform/engine/math/Color.h"

#include <memory>

namespace Engine {
class Mesh;
class ParticleSystem;
class Texture2D;
} // namespace Engine

// Generated stand-ins for the effects' authored art: the same on every run.
namespace BoardEngine::PlaceholderEffectArt {

// A flat ring around the origin, `segments` quads, white with the given tint.
std::shared_ptr<Engine::Mesh> RingMesh(float innerRadius, float outerRadius, int segments,
                                       Engine::Color tint);
// A strip from the origin back along −x that narrows and fades to nothing at `length`.
std::shared_ptr<Engine::Mesh> TrailMesh(float length, float width, int segments, Engine::Color tint);
// A soft round glow, opaque in the middle and clear at the rim.
std::shared_ptr<Engine::Texture2D> GlowTexture(int size);
// A one-shot burst: `count` particles at once, living `lifetime` seconds, flying out at `speed`.
void ConfigureBurst(Engine::ParticleSystem& system, Engine::Color tint, int count, float lifetime,
                    float speed, float size);
// A trail of particles emitted while the system's object moves (`perUnit` per unit travelled).
void ConfigureTrail(Engine::ParticleSystem& system, Engine::Color tint, float lifetime, float size,
                    float perUnit);

} // namespace BoardEngine::PlaceholderEffectArt
