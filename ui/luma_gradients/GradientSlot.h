#pragma once

#include "platform/engine/math/Gradient.h"

#include <memory>
#include <optional>

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::KorvaneUI {

class GradientTexture;

// One side of a gradient blend: an inline gradient or an asset (at most one), with its LUT
// resolved at the image's shift when set. Setters answer whether anything changed.
struct GradientSlot {
    std::optional<Engine::Gradient> gradient;
    std::shared_ptr<GradientTexture> texture;
    std::shared_ptr<Engine::Texture2D> Lut;
    bool IsAssigned = false;

    // Unchanged when it already holds an equal inline gradient.
    bool Set(const Engine::Gradient* g, int shift);
    // Unchanged when it already holds this asset.
    bool Set(const std::shared_ptr<GradientTexture>& asset, int shift);
    bool Clear();
    void Invalidate(int shift);
    const std::shared_ptr<Engine::Texture2D>& ResolveLut(int shift);
};

} // namespace KorvaneModules::KorvaneUI
