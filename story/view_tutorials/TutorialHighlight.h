#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"
#include "story/view_tutorials/TutorialStepContent.h"
#include "story/view_tutorials/TutorialViews.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Mesh;
} // namespace Engine

namespace KorvaneModules::ViewTutorials {

// Ear clipping of a simple polygon into triangles (indices plus `vertexOffset`), walked
// counter-clockwise. Outlines that enclose nothing or cross themselves give no triangles.
class PolygonTriangulator {
public:
    static void Triangulate(const std::vector<Engine::Vector2>& polygon, std::vector<int>& triangles,
                            int vertexOffset);
};

using WorldToPlane = std::function<Engine::Vector3(Engine::Vector3)>;

class IGraphicMeshExtractor {
public:
    virtual ~IGraphicMeshExtractor() = default;
    virtual bool CanExtract(const Engine::UI::Graphic& graphic) const = 0;
    virtual void Extract(const Engine::UI::Graphic& graphic, std::vector<Engine::Vector3>& vertices,
                         std::vector<int>& triangles, int vertexOffset,
                         const WorldToPlane& worldToHighlightPlane) const = 0;
};

class RectMeshExtractor final : public IGraphicMeshExtractor {
public:
    bool CanExtract(const Engine::UI::Graphic&) const override { return true; }
    void Extract(const Engine::UI::Graphic& graphic, std::vector<Engine::Vector3>& vertices,
                 std::vector<int>& triangles, int vertexOffset,
                 const WorldToPlane& worldToHighlightPlane) const override;
};

// The glyph quads of a laid-out label, not its box.
class TextMeshExtractor final : public IGraphicMeshExtractor {
public:
    bool CanExtract(const Engine::UI::Graphic& graphic) const override;
    void Extract(const Engine::UI::Graphic& graphic, std::vector<Engine::Vector3>& vertices,
                 std::vector<int>& triangles, int vertexOffset,
                 const WorldToPlane& worldToHighlightPlane) const override;

private:
    RectMeshExtractor rectFallback_;
};

// A simple image's sprite outlines, or its sprite quad when it has none.
class SimpleImageMeshExtractor final : public IGraphicMeshExtractor {
public:
    bool CanExtract(const Engine::UI::Graphic& graphic) const override;
    void Extract(const Engine::UI::Graphic& graphic, std::vector<Engine::Vector3>& vertices,
                 std::vector<int>& triangles, int vertexOffset,
                 const WorldToPlane& worldToHighlightPlane) const override;
};

// The exact visible shape of the graphics at and below an element, as world-space triangles.
// Kept by its highlight and refilled every frame, so a steady rebuild allocates nothing.
struct HighlightMeshData {
    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Engine::UI::Graphic*> graphics;
};
void BuildHighlightMesh(const Engine::Transform& element, const WorldToPlane& worldToHighlightPlane,
                        HighlightMeshData& out);

// Keeps a view element bright under the overlay's darkening by drawing its shape on the highlight
// layer, rebuilt every frame so it follows the element.
class CanvasElementHighlight final : public Engine::ScriptBehaviour,
                                     public ITutorialSetupElement,
                                     public ITutorialElementViewPath {
public:
    static constexpr const char* HighlightLayerName = "TutorialHighlights";
    static constexpr const char* DefaultSpriteShader = "Sprites/Default";
    static constexpr const char* HighlightMeshName = "HighlightMesh";
    static constexpr const char* HighlightNamePrefix = "Highlight-";
    static constexpr float MinVisibleAlpha = 0.01f;

    TutorialViewElementPath elementPathToHighlight;

    TutorialViewElementPath ViewElementPath() const override { return elementPathToHighlight; }
    void SetupElement(IView* stepView) override;
    void Update() override;
    void OnDisable() override;
    void RebuildMesh();
    Engine::GameObject* HighlightObject() const { return highlightObject_.get(); }
    const std::shared_ptr<Engine::Mesh>& HighlightMesh() const { return highlightMesh_; }

private:
    Engine::Vector3 WorldToHighlightPlane(Engine::Vector3 worldPos) const;

    Engine::Ref<Engine::Transform> foundElement_;
    Engine::Ref<Engine::GameObject> highlightObject_;
    std::shared_ptr<Engine::Material> highlightMaterial_;
    std::shared_ptr<Engine::Mesh> highlightMesh_;
    Engine::Ref<Engine::Camera> uiCamera_;
    float quadDepth_ = 0;
    bool addedHighlightLayer_ = false;
    HighlightMeshData scratch_;
};

} // namespace KorvaneModules::ViewTutorials
