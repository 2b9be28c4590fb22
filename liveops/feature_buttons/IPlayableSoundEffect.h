#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

namespace Client::CanvasElements {

// A sound a widget plays at a moment of its animation, for components other than the game's
// sound-effect trigger (which the animators play directly).
class IPlayableSoundEffect {
public:
    virtual ~IPlayableSoundEffect() = default;
    virtual void Play() = 0;
};

// Plays the sound behind a component reference: a sound-effect trigger or an IPlayableSoundEffect;
// an empty reference, or one to a component that plays nothing, is skipped.
void PlayIfSet(const Engine::Ref<Engine::Component>& soundEffect);

} // namespace Client::CanvasElements
