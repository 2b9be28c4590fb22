#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/ui/Image.h"

namespace KorvaneModules::KorvaneUI {

// An image whose quad grows outward on each side without stretching its texture, and which
// hands its shader the sprite's own UV rectangle in the second UV set (glows, outlines).
class ExpandedImage : public Engine::UI::Image {
public:
    struct MeshBounds {
        Engine::Vector2 min;
        Engine::Vector2 max;
        Engine::Vector2 uvMin;
        Engine::Vector2 uvMax;
        float width() const { return max.x - min.x; }
        float height() const { return max.y - min.y; }
        float uvWidth() const { return uvMax.x - uvMin.x; }
        float uvHeight() const { return uvMax.y - uvMin.y; }
    };

    ExpandedImage() = default;
    ExpandedImage(const ExpandedImage&) = default;

    // (left, bottom, right, top), each at least 0.
    Engine::Vector4 MeshExpansion() const { return meshExpansion_; }
    void SetMeshExpansion(Engine::Vector4 expansion);

protected:
    void OnEnable() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    void EnsureTexCoord1Channel();

    Engine::Vector4 meshExpansion_;
};

} // namespace KorvaneModules::KorvaneUI
