#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Graphic.h"

namespace KorvaneModules::KorvaneUI {

// Crops the graphic on its object to a fraction along one axis without squashing its texture.
class FillModifier : public Engine::ScriptBehaviour, public Engine::UI::IMeshModifier {
public:
    enum class FillAxis { Horizontal = 0, Vertical = 1 };

    FillModifier() = default;
    FillModifier(const FillModifier&) = default;

    // Template settings.
    FillAxis axis = FillAxis::Horizontal;
    // False: the visible part starts at the left or bottom edge.
    bool isFilledFromFarEdge = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a change marks the graphic's mesh for rebuild.
    void SetFillAmount(float amount);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    float fillAmount_ = 1.0f;
};

} // namespace KorvaneModules::KorvaneUI
