#pragma once

#include "platform/engine/math/Vector2.h"

namespace KorvaneModules::CanvasViewPresentation {

// The reference resolution of the canvas scalers that view layers add; read when a layer is
// made, so a change reaches only later layers.
class CanvasViewSettings {
public:
    static Engine::Vector2 Resolution() { return resolution_; }
    static void SetReferenceResolution(Engine::Vector2 resolution) { resolution_ = resolution; }

private:
    static inline Engine::Vector2 resolution_{1284.0f, 2778.0f};
};

} // namespace KorvaneModules::CanvasViewPresentation
