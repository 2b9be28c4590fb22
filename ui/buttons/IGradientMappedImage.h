#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

namespace Engine {
class Gradient;
} // namespace Engine

namespace Code::UI {

// What the buttons need of an image whose sprite's brightness is mapped through a colour
// gradient: the gradient-mapped image component implements it, so a button can grey itself out or
// blend between two looks without knowing how the mapping is drawn.
class IGradientMappedImage {
public:
    virtual ~IGradientMappedImage() = default;
    // Replaces the gradient the image is drawn through.
    virtual void SetGradient(const Engine::Gradient& gradient) = 0;
    // Draws through the blend of `from` (t = 0) and `to` (t = 1), t clamped to [0, 1].
    virtual void SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t) = 0;
};

// The gradient-mapped image behind a component reference, or null when the reference is empty or
// names a component of another kind.
IGradientMappedImage* AsGradientMappedImage(const Engine::Ref<Engine::Component>& component);

} // namespace Code::UI
