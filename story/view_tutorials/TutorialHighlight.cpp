/*
 * Traces the visible shape of a view element into a triangle mesh and draws it on the highlight
 * layer. SetupElement finds the element and its camera, creates the highlight object and builds
 * the first mesh; Update then rebuilds the mesh while element, object and camera exist, and
 * OnDisable takes it all down. A rebuild walks the graphics under the element and gives each
 * visible one to the first extractor that accepts it. The extractors append to shared vertex and
 * triangle lists, so indices are shifted by the number of vertices already there. Points pass
 * through a projection that puts them at one fixed depth before the camera.
 */
#include "story/view_tutorials/TutorialHighlight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::ViewTutorials {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Twice the signed area of triangle abc, positive when a, b, c turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The point is inside when it does not lie on different sides of the edges. A zero counts for
// neither side, so points on an edge are inside, and the test works for both windings.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Whether segments ab and cd cross at a point inside both (touching ends do not count).
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // d1 and d2 tell on which side of line cd the points a and b lie, d3 and d4 the same for c and
    // d against ab. Both pairs need strictly opposite signs, so overlapping collinear segments do
    // not count either.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Tests the pairs of edges that share no corner, where edge i runs from corner i to the next and
// the last one wraps to corner 0. The work grows with the square of the corner count; a triangle
// has no such pair.
bool SelfIntersects(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}
} // namespace

void PolygonTriangulator::Triangulate(const std::vector<Vector2>& polygon, std::vector<int>& triangles,
                                      int vertexOffset) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = polygon[static_cast<std::size_t>(i)],
                      b = polygon[static_cast<std::size_t>((i + 1) % n)];
        // Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
        // The square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, halved to 1 below.
        area += a.x * b.y - b.x * a.y;
    }
    area *= 0.5f;
    // Nothing enclosed (collinear points, a degenerate outline) or an outline crossing itself:
    // ear clipping would cover the wrong shape, so nothing is highlighted by it.
    if (std::abs(area) <= 1e-9f || SelfIntersects(polygon)) return;
    // Every frame traces the same outlines: the corner list keeps its storage.
    thread_local std::vector<int> index;
    index.resize(static_cast<std::size_t>(n));
    // A clockwise outline is listed backwards, 3, 2, 1, 0 for four corners, so that below a
    // positive Cross means a convex corner whichever way the input was wound.
    for (int i = 0; i < n; ++i)
        index[static_cast<std::size_t>(i)] = area > 0 ? i : n - 1 - i;
    // Every pass removes one corner or stops, so there are at most n − 2 passes.
    for (int passes = 0; index.size() > 2 && passes < n; ++passes) {
        const int m = static_cast<int>(index.size());
        int ear = -1;
        for (int i = 0; i < m && ear < 0; ++i) {
            // Neighbours wrap around the remaining corners: with m = 5, corner 0 has prev 4 and
            // next 1.
            const int prev = (i + m - 1) % m, next = (i + 1) % m;
            const Vector2 a = polygon[static_cast<std::size_t>(index[static_cast<std::size_t>(prev)])];
            const Vector2 b = polygon[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])];
            const Vector2 c = polygon[static_cast<std::size_t>(index[static_cast<std::size_t>(next)])];
            // A reflex or straight corner cannot be cut off as an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            // An ear must hold no other remaining corner, or the cut would cover area outside the
            // outline. A corner lying right on the triangle's edge also rejects it.
            for (int k = 0; k < m && empty; ++k) {
                if (k == prev || k == i || k == next) continue;
                if (InTriangle(polygon[static_cast<std::size_t>(index[static_cast<std::size_t>(k)])], a, b,
                               c))
                    empty = false;
            }
            if (empty) ear = i;
        }
        // No corner qualifies, so clipping ends here; triangles already appended stay in the list.
        if (ear < 0) return;
        const int prev = (ear + m - 1) % m, next = (ear + 1) % m;
        // The entries of `index` are corner numbers of the polygon, not positions in the shrinking
        // list. For the square above with vertexOffset 10, corner 0 is cut first as 13, 10, 11,
        // and the remaining three corners give 13, 11, 12.
        triangles.push_back(vertexOffset + index[static_cast<std::size_t>(prev)]);
        triangles.push_back(vertexOffset + index[static_cast<std::size_t>(ear)]);
        triangles.push_back(vertexOffset + index[static_cast<std::size_t>(next)]);
        // Erased after the three pushes, because it shifts the positions that prev and next refer
        // to.
        index.erase(index.begin() + ear);
    }
}

void RectMeshExtractor::Extract(const Engine::UI::Graphic& graphic, std::vector<Vector3>& vertices,
                                std::vector<int>& triangles, int vertexOffset,
                                const WorldToPlane& toPlane) const {
    const auto* rect = graphic.rectTransform();
    if (rect == nullptr) return;
    for (const auto& corner : rect->GetWorldCorners())
        vertices.push_back(toPlane(corner));
    // Two triangles sharing the diagonal from corner 0 to corner 2. With vertexOffset 8 they are
    // 8, 9, 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3})
        triangles.push_back(vertexOffset + i);
}

bool TextMeshExtractor::CanExtract(const Engine::UI::Graphic& graphic) const {
    return dynamic_cast<const Engine::UI::RichTextLabel*>(&graphic) != nullptr;
}

void TextMeshExtractor::Extract(const Engine::UI::Graphic& graphic, std::vector<Vector3>& vertices,
                                std::vector<int>& triangles, int vertexOffset,
                                const WorldToPlane& toPlane) const {
    // The reference cast throws std::bad_cast for another kind of graphic, so CanExtract has to be
    // asked first. The const is cast away because the label may have to be laid out below.
    auto& label =
        const_cast<Engine::UI::RichTextLabel&>(dynamic_cast<const Engine::UI::RichTextLabel&>(graphic));
    // Laid out again only when it changed: forcing a layout every frame would allocate the whole
    // layout and re-run every effect on the label (a bend, a wave) each frame.
    if (label.havePropertiesChanged() || label.meshRebuilds() == 0) label.ForceMeshUpdate();
    std::size_t count = 0;
    for (const auto& info : label.textInfo().meshInfo)
        count += info.vertices.size();
    // A label without glyph vertices is covered by its rectangle instead.
    if (count == 0) {
        rectFallback_.Extract(graphic, vertices, triangles, vertexOffset, toPlane);
        return;
    }
    const auto* transform = label.gameObject()->transform();
    // Vertex numbers restart at zero in each meshInfo block, so base moves on by the size of the
    // block just added. With vertexOffset 20 and a first block of 8 vertices, the second block
    // starts at 28.
    int base = vertexOffset;
    for (const auto& info : label.textInfo().meshInfo) {
        for (const auto& v : info.vertices)
            vertices.push_back(toPlane(transform->TransformPoint(v)));
        // Glyph quads, four corners each.
        for (std::size_t q = 0; q + 3 < info.vertices.size(); q += 4) {
            // The loop takes whole quads only: 10 vertices give quads at 0 and 4, and the last two
            // vertices get no triangle. They still count towards base, because they were appended.
            const int at = base + static_cast<int>(q);
            for (int i : {0, 1, 2, 0, 2, 3})
                triangles.push_back(at + i);
        }
        base += static_cast<int>(info.vertices.size());
    }
}

bool SimpleImageMeshExtractor::CanExtract(const Engine::UI::Graphic& graphic) const {
    const auto* image = dynamic_cast<const Engine::UI::Image*>(&graphic);
    // Extract dereferences the sprite, so an image without one is refused here. Refused images end
    // up with the rectangle extractor.
    return image != nullptr && image->type() == Engine::UI::Image::Type::Simple && image->sprite() != nullptr;
}

void SimpleImageMeshExtractor::Extract(const Engine::UI::Graphic& graphic, std::vector<Vector3>& vertices,
                                       std::vector<int>& triangles, int vertexOffset,
                                       const WorldToPlane& toPlane) const {
    const auto& image = dynamic_cast<const Engine::UI::Image&>(graphic);
    const auto& sprite = *image.sprite();
    const auto* rectTransform = image.rectTransform();
    if (rectTransform == nullptr) return;
    Engine::Rect rect = rectTransform->rect();
    const Engine::Rect spriteRect = sprite.rect();
    // Fits the sprite's aspect ratio into the rectangle and centres it. In a 200 by 100 rectangle
    // a square sprite becomes 100 by 100 with x moved by 50, while a 4:1 sprite becomes 200 by 50
    // with y moved by 25. The size check keeps the ratio from dividing by zero.
    if (image.preserveAspect() && spriteRect.width > 0 && spriteRect.height > 0) {
        const float s = spriteRect.width / spriteRect.height;
        const float w = rect.width, h = rect.height;
        const Vector2 size = s > w / h ? Vector2{w, w / s} : Vector2{h * s, h};
        rect.x += (w - size.x) / 2;
        rect.y += (h - size.y) / 2;
        rect.width = size.x;
        rect.height = size.y;
    }
    const Engine::Bounds bounds = sprite.bounds();
    const Vector2 boundsMin{bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y};
    const Vector2 boundsSize{bounds.extents.x * 2, bounds.extents.y * 2};
    // Maps a point from sprite coordinates to its fraction of the sprite's bounds, then to the
    // same fraction of the fitted rectangle. With bounds from -0.5 to 0.5, x = 0.25 is the
    // fraction 0.75; in a rectangle starting at -50 and 100 wide it lands on 25. An axis without
    // extent uses fraction 0 instead of dividing by zero.
    auto toWorld = [&](Vector2 p) {
        const float ux = boundsSize.x != 0 ? (p.x - boundsMin.x) / boundsSize.x : 0;
        const float uy = boundsSize.y != 0 ? (p.y - boundsMin.y) / boundsSize.y : 0;
        return toPlane(rectTransform->gameObject()->transform()->TransformPoint(
            {rect.x + rect.width * ux, rect.y + rect.height * uy, 0}));
    };
    // Remembers where this image starts, both for numbering later outlines and for telling whether
    // an outline was added at all.
    const std::size_t before = vertices.size();
    for (int s = 0; s < sprite.GetPhysicsShapeCount(); ++s) {
        const auto& outline = sprite.GetPhysicsShape(s);
        if (outline.size() <= 2) continue;
        // Skips the points of this image's earlier outlines: with vertexOffset 12 and a first
        // outline of 5 points, the second starts at 17.
        const int offset = vertexOffset + static_cast<int>(vertices.size() - before);
        for (const auto& p : outline)
            vertices.push_back(toWorld(p));
        // Triangulated in sprite coordinates; the indices fit the mapped vertices because those
        // were appended in the same order.
        PolygonTriangulator::Triangulate(outline, triangles, offset);
    }
    // Tests vertices, not triangles: an outline the triangulator turned down still keeps the quad
    // below from being added.
    if (vertices.size() > before) return;
    // No outline: the sprite's own quad.
    const Vector2 corners[] = {boundsMin,
                               {boundsMin.x, boundsMin.y + boundsSize.y},
                               {boundsMin.x + boundsSize.x, boundsMin.y + boundsSize.y},
                               {boundsMin.x + boundsSize.x, boundsMin.y}};
    for (const auto& c : corners)
        vertices.push_back(toWorld(c));
    for (int i : {0, 1, 2, 0, 2, 3})
        triangles.push_back(vertexOffset + i);
}

namespace {
// Order matters: the first extractor that accepts a graphic is used. The rectangle one accepts
// anything, so it must stay last, and a new extractor goes before it.
const std::vector<std::unique_ptr<IGraphicMeshExtractor>>& Extractors() {
    static const auto extractors = [] {
        std::vector<std::unique_ptr<IGraphicMeshExtractor>> list;
        list.push_back(std::make_unique<SimpleImageMeshExtractor>());
        list.push_back(std::make_unique<TextMeshExtractor>());
        list.push_back(std::make_unique<RectMeshExtractor>());
        return list;
    }();
    return extractors;
}
} // namespace

void BuildHighlightMesh(const Engine::Transform& element, const WorldToPlane& toPlane,
                        HighlightMeshData& out) {
    out.vertices.clear();
    out.triangles.clear();
    Engine::GameObject* object = element.gameObject();
    object->GetComponentsInChildren(out.graphics, false);
    for (auto* graphic : out.graphics) {
        // Skips graphics that are as good as invisible: an alpha of 0.005 is left out, one of 0.5
        // is traced.
        if (!graphic->enabled() || graphic->color().a < CanvasElementHighlight::MinVisibleAlpha) continue;
        // Read before extraction, since the extractor numbers its triangles from the first vertex
        // it is about to append.
        const int offset = static_cast<int>(out.vertices.size());
        for (const auto& extractor : Extractors()) {
            if (!extractor->CanExtract(*graphic)) continue;
            extractor->Extract(*graphic, out.vertices, out.triangles, offset, toPlane);
            // Without stopping here, the rectangle extractor would add its box on top of the exact
            // shape.
            break;
        }
    }
    // When no graphic gave a vertex, the element's own rectangle is used; an element without a
    // RectTransform leaves the mesh empty.
    if (!out.vertices.empty()) return;
    if (const auto* rect = object->GetComponent<Engine::UI::RectTransform>()) {
        for (const auto& corner : rect->GetWorldCorners())
            out.vertices.push_back(toPlane(corner));
        out.triangles = {0, 1, 2, 0, 2, 3};
    }
}

// Without a matching element, or without a camera that draws the step view's layer, it returns
// before creating anything, and Update then has nothing to rebuild.
void CanvasElementHighlight::SetupElement(IView* stepView) {
    auto* found = ViewTutorialElementPathResolver::Resolve(stepView, elementPathToHighlight.elementPath);
    if (found == nullptr) return;
    foundElement_ = found;
    const int layer = stepView->ViewGameObject()->layer();
    Engine::Camera* camera = nullptr;
    for (auto* candidate : Engine::Camera::allCameras()) {
        if (candidate->DrawsLayer(layer)) {
            camera = candidate;
            break;
        }
    }
    if (camera == nullptr) return;
    // Canvases take the screen's size when they are drawn or raycast: one never drawn yet (a view
    // shown this frame, or a headless loop) has its rectangles at zero, and so would the outline.
    if (auto* canvas = found->gameObject()->GetComponentInParent<Engine::UI::Canvas>())
        canvas->rootCanvas()->UpdateRoot();
    uiCamera_ = camera;
    // One unit beyond the near plane, so the mesh is not clipped: a near plane at 0.3 gives 1.3.
    quadDepth_ = camera->nearClipPlane() + 1;
    // The mask pass draws a traced mesh through a camera that sees its layer, and a view's camera
    // sees only the view's own layer: it sees the highlights while this highlight lives.
    const int highlightLayer = Engine::RenderLayers::NameToLayer(HighlightLayerName);
    // Remembers whether the layer was missing from the camera's mask, so that OnDisable removes
    // the bit only if this highlight added it.
    addedHighlightLayer_ = !camera->DrawsLayer(highlightLayer);
    if (addedHighlightLayer_) camera->SetCullingMask(camera->cullingMask() | (1 << highlightLayer));
    auto* object = Engine::GameObject::Create(HighlightNamePrefix + found->gameObject()->name());
    object->SetLayer(highlightLayer);
    highlightMaterial_ = std::make_shared<Engine::Material>(Engine::Shader::Find(DefaultSpriteShader));
    highlightMaterial_->SetColor(Engine::Color(1, 1, 1, 1));
    highlightMesh_ = std::make_shared<Engine::Mesh>();
    highlightMesh_->SetName(HighlightMeshName);
    object->AddComponent<Engine::MeshFilter>()->SetMesh(highlightMesh_);
    object->AddComponent<Engine::MeshRenderer>()->SetMaterial(highlightMaterial_);
    highlightObject_ = object;
    // Comes last because it needs the element, the camera, the depth and the mesh set above.
    RebuildMesh();
}

void CanvasElementHighlight::Update() {
    if (foundElement_.get() && highlightObject_.get() && uiCamera_.get()) RebuildMesh();
}

void CanvasElementHighlight::OnDisable() {
    if (auto* camera = uiCamera_.get(); camera != nullptr && addedHighlightLayer_) {
        const int highlightLayer = Engine::RenderLayers::NameToLayer(HighlightLayerName);
        camera->SetCullingMask(camera->cullingMask() & ~(1 << highlightLayer));
    }
    // Cleared so that a repeated OnDisable leaves the camera's mask alone.
    addedHighlightLayer_ = false;
    if (auto* object = highlightObject_.get()) Engine::Object::Destroy(object);
    // With this reference null, Update stops rebuilding, although the element and camera
    // references are kept.
    highlightObject_ = nullptr;
    highlightMaterial_.reset();
    highlightMesh_.reset();
}

// Goes through screen space and replaces just the depth, so the point covers the same spot on
// screen but lies on the highlight's plane. Without a camera the point comes back unchanged.
Vector3 CanvasElementHighlight::WorldToHighlightPlane(Vector3 worldPos) const {
    auto* camera = uiCamera_.get();
    if (camera == nullptr) return worldPos;
    Vector3 screen = camera->WorldToScreenPoint(worldPos);
    screen.z = quadDepth_;
    return camera->ScreenToWorldPoint(screen);
}

void CanvasElementHighlight::RebuildMesh() {
    auto* element = foundElement_.get();
    // This method is public, so it has its own guard for calls before a setup or after OnDisable.
    if (element == nullptr || !highlightMesh_) return;
    BuildHighlightMesh(
        *element, [this](Vector3 p) { return WorldToHighlightPlane(p); }, scratch_);
    // Old triangles refer to old vertices, so both are cleared before the new vertices go in, and
    // the triangles follow the vertices they index.
    highlightMesh_->Clear();
    highlightMesh_->CopyVertices(scratch_.vertices);
    highlightMesh_->CopyTriangles(scratch_.triangles);
}

} // namespace KorvaneModules::ViewTutorials
