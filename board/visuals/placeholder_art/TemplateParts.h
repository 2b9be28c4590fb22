#pragma once

#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
namespace Skeletal {
class SkeletonAnimation;
class SkeletonDataAsset;
} // namespace Skeletal
} // namespace Engine

namespace BoardEngine::AudioCore {
class SoundEffectAsset;
}

namespace BoardEngine::PlaceholderArt {
struct PieceLook;
}

// Small pieces every placeholder template file builds with.
namespace BoardEngine::TemplateParts {

// A registered effect template, or none when its path is not registered.
const Engine::GameObject* Effect(const char* path);
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, Engine::Vector3 at = {});
// A generated tone of the clip database.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const std::string& name, const char* guid);
// Draws the look on the object. Each name and look is drawn once and the sprite shared by every
// template that asks for it again, on any thread.
void AddSprite(Engine::GameObject& object, const PlaceholderArt::PieceLook& look, const std::string& name);
Engine::Skeletal::SkeletonAnimation*
Skeleton(Engine::GameObject& object, const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& data);

} // namespace BoardEngine::TemplateParts
