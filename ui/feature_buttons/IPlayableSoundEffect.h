#pragma once

#include "platform/engine/core/Ref.h"

namespace Engine {
class Component;
}

namespace Client::CanvasElements {

// A sound a widget plays at a moment of its animation: the sound-effect trigger component
// implements it, so the token animators need not know how sounds are played.
class IPlayableSoundEffect {
public:
    virtual ~IPlayableSoundEffect() = default;
    virtual void Play() = 0;
};

// Plays the sound behind a component reference; an empty reference, or one to a component that
// plays nothing, is skipped.
void PlayIfSet(const Engine::Ref<Engine::Component>& soundEffect);

} // namespace Client::CanvasElements
