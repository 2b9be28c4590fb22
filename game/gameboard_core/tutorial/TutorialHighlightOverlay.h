#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class Sprite;
} // namespace Engine

namespace BrisevaleGameboardGameCore {

// A full-screen darkening with soft round cut-outs: each cut-out is a blob on the highlights
// layer, which the highlights pass draws into the mask the overlay's shader reads.
class TutorialHighlightOverlay final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* OVERLAY_SHADER_NAME = "BrisevaleGameboardGameCore/TutorialHighlightOverlay";
    static constexpr const char* HIGHLIGHTS_LAYER_NAME = "TutorialHighlights";
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr int BLOB_TEXTURE_SIZE = 64;
    static constexpr float BLOB_SOLID_RADIUS = 0.35f;

    TutorialHighlightOverlay() = default;
    TutorialHighlightOverlay(const TutorialHighlightOverlay& other) : ScriptBehaviour(other) {}

    void Show();
    void Clear();
    void AddWorldCutout(Engine::Vector3 worldPosition, Engine::Vector2 worldSize);

    float FadeProgress() const { return fadeProgress_; }
    std::vector<Engine::GameObject*> Blobs() const;
    const std::shared_ptr<Engine::Material>& OverlayMaterial() const { return overlayMaterial_; }
    // One world unit across at scale 1: opaque to 0.35 of its radius, then fading out smoothly.
    static const std::shared_ptr<Engine::Sprite>& BlobSprite();

protected:
    void Awake() override;
    void Update() override { fadeFiber_.Step(); }
    void OnDestroy() override;

private:
    void FadeTo(float target);
    Fibers::Routine Fade(float source, float target);
    void SetFade(float value);
    void DestroyBlobs();

    Fibers::Fiber fadeFiber_{Fibers::FiberBucket::Manual};
    std::vector<Engine::Ref<Engine::GameObject>> blobs_;
    Engine::Ref<Engine::UI::RawImage> image_;
    std::shared_ptr<Engine::Material> overlayMaterial_;
    float fadeProgress_ = 0.0f;
};

} // namespace BrisevaleGameboardGameCore
