#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

struct HighlightConstants {
    static constexpr const char* HighlightsTextureName = "_TutorialHighlights";
};

// The highlights pass's settings, kept with the render feature.
class HighlightsRenderPassSettings {
public:
    // Right after the pre-passes, before opaque geometry, in the pipeline's pass-event numbers.
    int renderPassEvent = 200;
    // The layers whose renderers the pass draws.
    int LayerMask = 0;
    // Mask size relative to the screen, for every pass.
    static inline float renderScale = 1.0f;
    static void SetRenderScale(float scale) { renderScale = scale; }
    // The screen's size times the render scale, each truncated.
    void GetMaskResolution(int& highLightMapWidth, int& highLightMapHeight) const;
};

// One triangle to draw into the mask, in screen pixels from the bottom-left; a textured one
// multiplies the texel by the colour.
struct HighlightTriangle {
    std::array<Vector2, 3> position;
    std::array<Vector2, 3> uv;
    Color color = Color::white;
    std::shared_ptr<Texture2D> texture;
};

// Draws what is on the highlight layers into a screen-sized mask texture (alpha blended over
// transparent black) and publishes it to every shader as "_TutorialHighlights".
class HighlightsRenderPass {
public:
    static constexpr std::array<const char*, 12> ShaderTags{
        "UniversalForward", "LightweightForward", "SRPDefaultUnlit", "Lightweight2D", "Universal2D",
        "Always",           "ForwardBase",        "PrepassBase",     "Vertex",        "VertexLMRGBM",
        "VertexLM",         "Transparent"};
    static constexpr const char* ProfilingSamplerName = "ReflectionObjects";
    static constexpr const char* CommandBufferName = "Highlights";

    explicit HighlightsRenderPass(std::shared_ptr<const HighlightsRenderPassSettings> passSettings);

    int renderPassEvent() const { return renderPassEvent_; }
    const std::vector<std::string>& shaderTagIdList() const { return shaderTagIdList_; }
    const HighlightsRenderPassSettings& passSettings() const { return *passSettings_; }
    // The mask of this camera stack; none before a camera's setup and after the stack finished.
    const std::shared_ptr<Texture2D>& highlightsTexture() const { return highlightsTextureHandle_; }

    // The camera's targets are not used: the pass draws into its own mask.
    void Setup(const void* /*destinationColor*/, const void* /*destinationDepth*/) {}
    // Sizes the mask to the screen; a new one starts transparent black.
    void OnCameraSetup();
    void Execute(const std::vector<HighlightTriangle>& triangles);
    // The mask this pass published last still serves when it was drawn from the same triangles
    // (over textures at the same revisions) and has the mask's size: published again, nothing
    // drawn or allocated, and a still screen keeps its mask. False when a fresh mask is needed.
    bool RepublishMaskOf(const std::vector<HighlightTriangle>& triangles);
    // The next camera setup makes and clears a fresh mask.
    void OnFinishCameraStackRendering();
    void Dispose();

private:
    std::shared_ptr<const HighlightsRenderPassSettings> passSettings_;
    std::vector<std::string> shaderTagIdList_;
    int renderPassEvent_;
    int descriptorWidth_ = 0;
    int descriptorHeight_ = 0;
    std::shared_ptr<Texture2D> highlightsTextureHandle_;
    std::weak_ptr<Texture2D> lastMask_;
    std::vector<HighlightTriangle> lastTriangles_;
    std::vector<std::uint64_t> lastRevisions_; // each of lastTriangles_' textures', in order
};

// The render feature that adds the highlights pass to each camera's frame while it is toggled on.
class HighlightsRenderFeature {
public:
    HighlightsRenderFeature();
    ~HighlightsRenderFeature();
    HighlightsRenderFeature(const HighlightsRenderFeature&) = delete;
    HighlightsRenderFeature& operator=(const HighlightsRenderFeature&) = delete;

    // Whether the pass is added at all; true at start.
    static bool RuntimeToggle();
    static void SetRuntimeToggle(bool on);

    // The pass to enqueue for a camera, none while switched off or outside the running game.
    HighlightsRenderPass* AddRenderPasses(bool gameIsRunning = true);
    HighlightsRenderPass& renderPass() { return *renderPass_; }
    HighlightsRenderPassSettings& passSettings() { return *passSettings_; }
    bool DrawsLayer(int layer) const;

    // The renderer's feature, drawing the tutorial-highlights layer.
    static HighlightsRenderFeature& Default();

private:
    std::shared_ptr<HighlightsRenderPassSettings> passSettings_;
    std::unique_ptr<HighlightsRenderPass> renderPass_;
};

} // namespace Engine
