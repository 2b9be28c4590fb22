#include "platform/engine/backend/DrawList.h"

#include "platform/engine/backend/MaterialLooks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace Engine {
namespace {

using UI::Canvas;
using UI::RenderMode;

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector2 ToScreen(const Camera& camera, Vector3 world) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

void AddQuad(DrawCommand& cmd, const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color) {
    const int base = static_cast<int>(cmd.vertices.size());
    for (int i = 0; i < 4; ++i)
        cmd.vertices.push_back({p[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        cmd.indices.push_back(base + i);
}

Color MaterialColor(const Renderer& r) {
    Color c = r.sharedMaterial() ? r.sharedMaterial()->color() : Color::white;
    if (r.propertyBlock().HasColor("_Color")) c = r.propertyBlock().GetColor("_Color");
    return c;
}

std::optional<DrawCommand> SpriteCommand(const SpriteRenderer& sr, const Camera& camera) {
    const auto& sprite = sr.sprite();
    if (!sprite) return std::nullopt;
    DrawCommand cmd;
    cmd.source = sr.gameObject()->name();
    cmd.texture = sprite->texture();
    const Bounds b = sprite->bounds();
    Vector3 lo = b.min();
    Vector3 hi = b.max();
    if (sr.drawMode() != SpriteDrawMode::Simple) {
        const Vector2 size = sr.size();
        const Vector2 pivot{sprite->pivot().x / sprite->rect().width,
                            sprite->pivot().y / sprite->rect().height};
        lo = {-pivot.x * size.x, -pivot.y * size.y, 0.0f};
        hi = {lo.x + size.x, lo.y + size.y, 0.0f};
    }
    if (sr.flipX()) std::swap(lo.x, hi.x);
    if (sr.flipY()) std::swap(lo.y, hi.y);
    const Transform* t = sr.transform();
    const Vector2 p[4] = {ToScreen(camera, t->TransformPoint({lo.x, lo.y, 0})),
                          ToScreen(camera, t->TransformPoint({lo.x, hi.y, 0})),
                          ToScreen(camera, t->TransformPoint({hi.x, hi.y, 0})),
                          ToScreen(camera, t->TransformPoint({hi.x, lo.y, 0}))};
    const Vector4 uv = sprite->uvRect();
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    AddQuad(cmd, p, uvs, Mul(sr.color(), MaterialColor(sr)));
    return cmd;
}

std::optional<DrawCommand> MeshCommand(const MeshRenderer& mr, const Camera& camera) {
    const auto* filter = mr.GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) return std::nullopt;
    const Mesh& mesh = *filter->sharedMesh();
    DrawCommand cmd;
    cmd.source = mr.gameObject()->name();
    const auto material = mr.sharedMaterial();
    cmd.texture = mr.propertyBlock().HasTexture("_MainTex") ? mr.propertyBlock().GetTexture("_MainTex")
                                                            : (material ? material->mainTexture() : nullptr);
    const Color tint = MaterialColor(mr);
    const Transform* t = mr.transform();
    const auto& verts = mesh.vertices();
    for (std::size_t i = 0; i < verts.size(); ++i) {
        DrawVertex v;
        v.position = ToScreen(camera, t->TransformPoint(verts[i]));
        v.color = Mul(i < mesh.colors().size() ? mesh.colors()[i] : Color::white, tint);
        v.uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2();
        cmd.vertices.push_back(v);
    }
    cmd.indices = mesh.triangles();
    if (cmd.indices.empty()) return std::nullopt;
    return cmd;
}

std::optional<DrawCommand> LineCommand(const LineRenderer& lr, const Camera& camera) {
    const auto points = lr.WorldPositions();
    if (points.size() < 2) return std::nullopt;
    DrawCommand cmd;
    cmd.source = lr.gameObject()->name();
    const std::size_t segments = lr.loop() ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[(i + 1) % points.size()];
        const float ta = static_cast<float>(i) / static_cast<float>(segments);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float wa = Mathf::Lerp(lr.startWidth(), lr.endWidth(), ta) * lr.widthMultiplier() / 2;
        const float wb = Mathf::Lerp(lr.startWidth(), lr.endWidth(), tb) * lr.widthMultiplier() / 2;
        Vector3 dir = b - a;
        const float len = dir.magnitude();
        if (len <= 0.0f) continue;
        const Vector3 n{-dir.y / len, dir.x / len, 0.0f};
        const Vector2 p[4] = {ToScreen(camera, a - n * wa), ToScreen(camera, a + n * wa),
                              ToScreen(camera, b + n * wb), ToScreen(camera, b - n * wb)};
        const Vector2 uv[4] = {{ta, 0}, {ta, 1}, {tb, 1}, {tb, 0}};
        const Color ca = Color::Lerp(lr.startColor(), lr.endColor(), ta);
        const Color cb = Color::Lerp(lr.startColor(), lr.endColor(), tb);
        const int base = static_cast<int>(cmd.vertices.size());
        for (int k = 0; k < 4; ++k)
            cmd.vertices.push_back({p[k], k < 2 ? ca : cb, uv[k]});
        for (int k : {0, 1, 2, 0, 2, 3})
            cmd.indices.push_back(base + k);
    }
    return cmd;
}

std::optional<DrawCommand> ParticleCommand(const ParticleSystem& ps, const Camera& camera) {
    if (ps.particleCount() == 0) return std::nullopt;
    DrawCommand cmd;
    cmd.source = ps.gameObject()->name();
    for (const Particle& p : ps.GetParticles()) {
        const float h = p.startSize / 2;
        const Vector2 q[4] = {ToScreen(camera, p.position + Vector3(-h, -h, 0)),
                              ToScreen(camera, p.position + Vector3(-h, h, 0)),
                              ToScreen(camera, p.position + Vector3(h, h, 0)),
                              ToScreen(camera, p.position + Vector3(h, -h, 0))};
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        AddQuad(cmd, q, uv, p.startColor);
    }
    return cmd;
}

struct WorldItem {
    int layerValue;
    int order;
    float depth;
    int index;
    DrawCommand command;
};

void CollectWorld(GameObject& go, const Camera& camera, int& index, std::vector<WorldItem>& out) {
    if (!go.activeInHierarchy()) return;
    if (camera.DrawsLayer(go.layer())) {
        const float depth = go.transform()->position().z;
        for (const auto& c : go.components()) {
            std::optional<DrawCommand> cmd;
            int layerValue = 0;
            int order = 0;
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r != nullptr && r->enabled()) {
                layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
                order = r->sortingOrder();
                if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) cmd = SpriteCommand(*sr, camera);
                if (auto* mr = dynamic_cast<MeshRenderer*>(r)) cmd = MeshCommand(*mr, camera);
                if (auto* lr = dynamic_cast<LineRenderer*>(r)) cmd = LineCommand(*lr, camera);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps != nullptr && ps->enabled()) {
                cmd = ParticleCommand(*ps, camera);
            }
            if (cmd) out.push_back({layerValue, order, depth, index++, std::move(*cmd)});
        }
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i)
        CollectWorld(*t->GetChild(i)->gameObject(), camera, index, out);
}

// ---- UI ----

std::optional<Rect> ScreenRectOf(const UI::RectTransform& rect, const Canvas& root) {
    const auto corners = rect.GetWorldCorners();
    Vector2 lo = root.CanvasWorldToScreen(corners[0]);
    Vector2 hi = lo;
    for (const auto& c : corners) {
        const Vector2 s = root.CanvasWorldToScreen(c);
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

std::optional<Rect> ClipFor(const UI::Graphic& g, const Canvas& root) {
    std::optional<Rect> clip;
    const Transform* t = g.transform()->parent();
    for (; t != nullptr; t = t->parent()) {
        const auto* mask = t->GetComponent<UI::Mask>();
        const auto* rectMask = t->GetComponent<UI::RectMask2D>();
        if (!((mask && mask->enabled()) || (rectMask && rectMask->enabled()))) continue;
        const auto* rt = t->GetComponent<UI::RectTransform>();
        if (rt == nullptr) continue;
        const Rect r = *ScreenRectOf(*rt, root);
        if (!clip) {
            clip = r;
        } else {
            clip = Rect::MinMaxRect(
                std::max(clip->xMin(), r.xMin()), std::max(clip->yMin(), r.yMin()),
                std::min(clip->xMax(), r.xMax()),
                std::max(std::min(clip->yMax(), r.yMax()), std::max(clip->yMin(), r.yMin())));
        }
    }
    return clip;
}

// A point on the rectangle's edge in the direction `angle` (radians, 0 = up, clockwise) from its centre.
Vector2 EdgePoint(Rect r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    const float sx = std::abs(dx) > 1e-6f ? (r.width / 2) / std::abs(dx) : 1e30f;
    const float sy = std::abs(dy) > 1e-6f ? (r.height / 2) / std::abs(dy) : 1e30f;
    const float s = std::min(sx, sy);
    return {c.x + dx * s, c.y + dy * s};
}

// More tiles than this would cost more than they show: the tiles grow instead.
constexpr float kMaxTiles = 4096.0f;

// `scale`: screen pixels per canvas unit.
void ImageGeometry(DrawCommand& cmd, const UI::Image& image, Rect r, Color color, float scale) {
    const auto& sprite = image.overrideSprite();
    Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
    auto uvAt = [&](Vector2 p) {
        return Vector2(Mathf::Lerp(uv.x, uv.z, (p.x - r.x) / std::max(1e-6f, r.width)),
                       Mathf::Lerp(uv.y, uv.w, (p.y - r.y) / std::max(1e-6f, r.height)));
    };
    auto quad = [&](Rect q, Vector4 quv) {
        const Vector2 p[4] = {
            {q.xMin(), q.yMin()}, {q.xMin(), q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.yMin()}};
        const Vector2 u[4] = {{quv.x, quv.y}, {quv.x, quv.w}, {quv.z, quv.w}, {quv.z, quv.y}};
        AddQuad(cmd, p, u, color);
    };
    using Type = UI::Image::Type;
    if (image.type() == Type::Sliced && sprite && sprite->border() != Vector4()) {
        const Vector4 b = sprite->border();
        const float borderScale = 1.0f / image.pixelsPerUnitMultiplier();
        const float xs[4] = {r.xMin(), r.xMin() + b.x * borderScale, r.xMax() - b.z * borderScale, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b.y * borderScale, r.yMax() - b.w * borderScale, r.yMax()};
        const Rect sr = sprite->rect();
        const auto tw = static_cast<float>(sprite->texture()->width());
        const auto th = static_cast<float>(sprite->texture()->height());
        const float us[4] = {sr.xMin() / tw, (sr.xMin() + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
        const float vs[4] = {sr.yMin() / th, (sr.yMin() + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !image.fillCenter()) continue;
                quad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                     {us[x], vs[y], us[x + 1], vs[y + 1]});
            }
        }
        return;
    }
    if (image.type() == Type::Tiled && sprite && sprite->rect().width > 0.0f &&
        sprite->rect().height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        // Tiles at the sprite's own size from the bottom-left corner; the last row and column
        // are cut, not squeezed.
        float tw = sprite->rect().width / image.pixelsPerUnitMultiplier() * scale;
        float th = sprite->rect().height / image.pixelsPerUnitMultiplier() * scale;
        if (!(tw > 0.0f) || !(th > 0.0f)) return;
        const float count = (r.width / tw) * (r.height / th);
        if (count > kMaxTiles) {
            const float grow = std::sqrt(count / kMaxTiles);
            tw *= grow;
            th *= grow;
        }
        const int columns = std::max(1, static_cast<int>(std::ceil(r.width / tw - 1e-4f)));
        const int rows = std::max(1, static_cast<int>(std::ceil(r.height / th - 1e-4f)));
        for (int y = 0; y < rows; ++y) {
            const float y0 = r.yMin() + th * static_cast<float>(y);
            const float y1 = std::min(r.yMax(), y0 + th);
            for (int x = 0; x < columns; ++x) {
                const float x0 = r.xMin() + tw * static_cast<float>(x);
                const float x1 = std::min(r.xMax(), x0 + tw);
                quad(Rect::MinMaxRect(x0, y0, x1, y1), {uv.x, uv.y, Mathf::Lerp(uv.x, uv.z, (x1 - x0) / tw),
                                                        Mathf::Lerp(uv.y, uv.w, (y1 - y0) / th)});
            }
        }
        return;
    }
    if (image.type() == Type::Filled) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        using Method = UI::Image::FillMethod;
        if (image.fillMethod() == Method::Horizontal || image.fillMethod() == Method::Vertical) {
            Rect q = r;
            const bool fromEnd = image.fillOrigin() == 1;
            if (image.fillMethod() == Method::Horizontal) {
                q.width = r.width * f;
                if (fromEnd) q.x = r.xMax() - q.width;
            } else {
                q.height = r.height * f;
                if (fromEnd) q.y = r.yMax() - q.height;
            }
            const Vector2 a = uvAt(q.min());
            const Vector2 b = uvAt(q.max());
            quad(q, {a.x, a.y, b.x, b.y});
            return;
        }
        // Radial fills: a fan from the centre (Radial360) sweeping fillAmount of a turn.
        const float turn = image.fillMethod() == Method::Radial360   ? 2 * std::numbers::pi_v<float>
                           : image.fillMethod() == Method::Radial180 ? std::numbers::pi_v<float>
                                                                     : std::numbers::pi_v<float> / 2;
        const float sweep = turn * f * (image.fillClockwise() ? 1.0f : -1.0f);
        const float start = static_cast<float>(image.fillOrigin()) * std::numbers::pi_v<float> / 2;
        const int steps = std::max(2, static_cast<int>(64 * f));
        const int base = static_cast<int>(cmd.vertices.size());
        cmd.vertices.push_back({r.center(), color, uvAt(r.center())});
        for (int i = 0; i <= steps; ++i) {
            const Vector2 p = EdgePoint(r, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
            cmd.vertices.push_back({p, color, uvAt(p)});
            if (i > 0) {
                cmd.indices.push_back(base);
                cmd.indices.push_back(base + i);
                cmd.indices.push_back(base + i + 1);
            }
        }
        return;
    }
    if (image.preserveAspect() && sprite && sprite->rect().height > 0.0f && r.height > 0.0f) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        Rect q = r;
        if (r.width / r.height > aspect) {
            q.width = r.height * aspect;
        } else {
            q.height = r.width / aspect;
        }
        q.SetCenter(r.center());
        r = q;
    }
    quad(r, uv);
}

// The graphic's own mesh (local units of its rectangle) in screen pixels.
void CustomMeshGeometry(DrawCommand& cmd, UI::Graphic& g, const UI::RectTransform& rt, Rect r) {
    UI::VertexHelper vh;
    g.FillMesh(vh);
    const Rect local = rt.rect();
    const float sx = local.width != 0.0f ? r.width / local.width : 1.0f;
    const float sy = local.height != 0.0f ? r.height / local.height : 1.0f;
    const float groupAlpha = UI::CanvasGroup::EffectOn(g.gameObject()).alpha;
    for (const auto& v : vh.vertices()) {
        Color c = v.color;
        c.a *= groupAlpha;
        cmd.vertices.push_back({{r.x + (v.position.x - local.x) * sx, r.y + (v.position.y - local.y) * sy},
                                c,
                                {v.uv0.x, v.uv0.y}});
    }
    const int count = vh.currentVertCount();
    for (int i : vh.indices()) {
        if (i < 0 || i >= count) return; // a broken mesh draws what came before it
        cmd.indices.push_back(i);
    }
}

std::optional<DrawCommand> GraphicCommand(const UI::UIDrawEntry& entry) {
    UI::Graphic& g = *entry.graphic;
    if (const auto* mask = g.GetComponent<UI::Mask>(); mask && mask->enabled() && !mask->showMaskGraphic())
        return std::nullopt;
    const Canvas& root = *entry.rootCanvas;
    const auto* rt = g.gameObject()->GetComponent<UI::RectTransform>();
    if (rt == nullptr) return std::nullopt;
    const Rect r = *ScreenRectOf(*rt, root);
    const Color color = g.DrawnColor();
    if (color.a <= 0.0f) return std::nullopt;
    DrawCommand cmd;
    cmd.source = g.gameObject()->name();
    cmd.clip = g.maskable() ? ClipFor(g, root) : std::nullopt;
    if (g.HasCustomMesh() && dynamic_cast<const UI::Text*>(&g) == nullptr) {
        if (const auto* image = dynamic_cast<const UI::Image*>(&g); image && image->overrideSprite()) {
            cmd.texture = image->overrideSprite()->texture();
        } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(&g)) {
            cmd.texture = raw->texture();
        }
        CustomMeshGeometry(cmd, g, *rt, r);
    } else if (const auto* image = dynamic_cast<const UI::Image*>(&g)) {
        if (image->overrideSprite()) cmd.texture = image->overrideSprite()->texture();
        ImageGeometry(cmd, *image, r, color, rt->rect().width > 0.0f ? r.width / rt->rect().width : 1.0f);
    } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(&g)) {
        cmd.texture = raw->texture();
        const Rect u = raw->uvRect();
        const Vector2 p[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const Vector2 uv[4] = {
            {u.xMin(), u.yMin()}, {u.xMin(), u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.yMin()}};
        AddQuad(cmd, p, uv, color);
    } else if (const auto* text = dynamic_cast<const UI::Text*>(&g)) {
        cmd.kind = DrawCommand::Kind::Text;
        const float scale = rt->rect().height > 0.0f ? r.height / rt->rect().height : 1.0f;
        for (const auto& line : text->WrappedRuns()) {
            std::string plain;
            auto& runs = cmd.runs.emplace_back();
            for (const auto& run : line) {
                plain += run.text;
                // A tag's colour replaces the label's; fading (the label's alpha) still applies.
                const Color c = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
                runs.push_back({run.text, c, static_cast<float>(run.fontSize) * scale, run.bold, run.italic});
            }
            cmd.lines.push_back(std::move(plain));
        }
        cmd.fontSize = static_cast<float>(text->fontSize()) * scale;
        cmd.lineHeight = cmd.fontSize * UI::Text::kLineHeightPerEm * text->lineSpacing();
        const int a = static_cast<int>(text->alignment());
        cmd.hAlign = static_cast<DrawCommand::HAlign>(a % 3);
        cmd.vAlign = static_cast<DrawCommand::VAlign>(a / 3);
        cmd.color = color;
        cmd.rect = r;
        if (text->text().empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (cmd.kind == DrawCommand::Kind::Geometry) {
        if (const auto material = g.materialForRendering()) {
            cmd.texture = MaterialLooks::TextureFor(cmd.texture, *material);
        }
    }
    return cmd;
}

} // namespace

DrawList DrawList::Build() {
    DrawList list;
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const auto uiOrder = UI::CollectGraphicsInDrawOrder();

    std::vector<Camera*> bases;
    for (Camera* c : Camera::allCameras()) {
        if (c->renderType() == CameraRenderType::Base) bases.push_back(c);
    }
    std::ranges::stable_sort(bases, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    if (bases.empty()) {
        list.commands.push_back(
            {.kind = DrawCommand::Kind::Clear, .source = "", .color = Color::black, .rect = screen});
    }
    for (Camera* base : bases) {
        std::vector<Camera*> passes{base};
        for (const auto& overlay : base->cameraStack()) {
            if (Camera* o = overlay.get(); o != nullptr && o->isActiveAndEnabled()) passes.push_back(o);
        }
        for (Camera* camera : passes) {
            if (camera == base && base->clearFlags() == CameraClearFlags::SolidColor) {
                DrawCommand clear;
                clear.kind = DrawCommand::Kind::Clear;
                clear.source = camera->gameObject()->name();
                clear.color = camera->backgroundColor().WithAlpha(1.0f);
                clear.rect = camera->pixelRect();
                list.commands.push_back(std::move(clear));
            }
            std::vector<WorldItem> items;
            int index = 0;
            for (GameObject* root : Scene::GetRootGameObjects())
                CollectWorld(*root, *camera, index, items);
            // Canvases drawn by this camera sort among its renderers by their sorting layer and order.
            for (const auto& entry : uiOrder) {
                if (entry.rootCanvas->renderMode() == RenderMode::ScreenSpaceOverlay ||
                    entry.rootCanvas->worldCamera() != camera ||
                    !camera->DrawsLayer(entry.graphic->gameObject()->layer())) {
                    continue;
                }
                if (auto cmd = GraphicCommand(entry)) {
                    items.push_back({entry.sortingLayerValue, entry.sortingOrder,
                                     entry.rootCanvas->transform()->position().z, index++, std::move(*cmd)});
                }
            }
            std::ranges::stable_sort(items, [](const WorldItem& a, const WorldItem& b) {
                // Further away (larger z, the camera looks down +z) draws first.
                return std::tie(a.layerValue, a.order, b.depth, a.index) <
                       std::tie(b.layerValue, b.order, a.depth, b.index);
            });
            for (auto& item : items) {
                if (!item.command.clip) item.command.clip = camera->pixelRect();
                list.commands.push_back(std::move(item.command));
            }
        }
    }
    for (const auto& entry : uiOrder) {
        if (entry.rootCanvas->renderMode() != RenderMode::ScreenSpaceOverlay) continue;
        if (auto cmd = GraphicCommand(entry)) list.commands.push_back(std::move(*cmd));
    }
    return list;
}

std::vector<std::string> DrawList::Sources() const {
    std::vector<std::string> out;
    for (const auto& c : commands)
        out.push_back(c.source);
    return out;
}

} // namespace Engine
