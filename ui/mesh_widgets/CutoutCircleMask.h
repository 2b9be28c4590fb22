#pragma once

#include "platform/engine/ui/Graphic.h"

#include <memory>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {

// A full-rectangle overlay with a round transparent hole in the middle (spotlights).
class CutoutCircleMask : public Engine::UI::Graphic {
public:
    CutoutCircleMask() = default;
    CutoutCircleMask(const CutoutCircleMask& other);

    // Template settings.
    float holeSize = 1.0f;
    float centreRadius = 0.95f;
    std::shared_ptr<Engine::Texture2D> precalculatedCutoutMask;

    const std::shared_ptr<Engine::Texture2D>& maskTexture() const { return maskTexture_; }
    const std::shared_ptr<Engine::Sprite>& sprite() const { return sprite_; }
    // The mask texture, or the white texture while there is none.
    std::shared_ptr<Engine::Texture2D> mainTexture() const override;
    bool HasCustomMesh() const override { return true; }

    // Opaque white where the distance from the centre, over half the side, reaches the radius.
    static std::shared_ptr<Engine::Texture2D> GenerateMask(int side, float centreRadius);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    void EnsureMask();

    std::shared_ptr<Engine::Texture2D> maskTexture_;
    std::shared_ptr<Engine::Sprite> sprite_;
    bool generated_ = false;
};

} // namespace KorvaneModules::KorvaneUI
