#include "platform/engine/backend/DrawList.h"

#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/backend/GuiDraw.h"
#include "platform/engine/backend/MaterialLooks.h"
#include "platform/engine/backend/RichTextDraw.h"
#include "platform/engine/backend/ScreenMask.h"
#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshMask.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

namespace Engine {
namespace {

using UI::Canvas;
using UI::RenderMode;

// What a component is to the world's drawing.
enum class WorldKind : std::uint8_t {
    None,
    Mask,
    Sprite,
    Mesh,
    Line,
    ParticleRenderer,
    OtherRenderer,
    Skeleton,
    Particles,
    Camera
};

// A component that may draw, met on the walk over the scene: the walk is made once a frame and
// each camera's pass picks from it what it draws, in the walk's order.
struct WorldEntry {
    GameObject* go;
    Component* component;
    WorldKind kind;
    int layer;
    float depth;
};

struct WorldItem {
    int layerValue;
    int order;
    float depth;
    int index;
    DrawCommand command;
    SpriteMaskInteraction mask = SpriteMaskInteraction::None;
};

template <class T> T TakeSpare(std::vector<T>& spares) {
    if (spares.empty()) return T();
    T spare = std::move(spares.back());
    spares.pop_back();
    return spare;
}

} // namespace

// Everything a frame's drawing keeps from one frame to the next: the room lists gave back, and the
// lists each frame empties and fills again.
struct FrameRoom {
    static constexpr std::size_t kMost = 16384;
    // What the lists built here gave back.
    std::vector<DrawCommand> commands;
    std::vector<std::vector<DrawCommand>> lists;
    std::vector<std::string> strings;
    std::vector<std::vector<DrawTextRun>> runLines;
    // What each component class is to the world's drawing, worked out once: one look-up for each
    // component of each frame where the casts took up to six.
    std::unordered_map<const std::type_info*, WorldKind> kinds;
    // The frame's own lists.
    std::vector<UI::UIDrawEntry> uiOrder;
    UI::DrawOrderScratch uiOrderRoom;
    std::vector<Camera*> cameras;
    std::vector<Camera*> bases;
    std::vector<Camera*> stacked;
    std::vector<Camera*> passes;
    std::vector<WorldEntry> entries;
    std::vector<WorldItem> items;
    ScreenMask masks;
    std::vector<HighlightTriangle> triangles;
    // One renderer's at a time.
    std::vector<Vector3> points;
    std::vector<DrawCommand> slots;
    UI::VertexHelper vertexHelper;
    Mesh trails;

    // The frame's lists, empty with their room kept.
    void BeginFrame() {
        uiOrder.clear();
        cameras.clear();
        bases.clear();
        stacked.clear();
        passes.clear();
        entries.clear();
        items.clear();
        masks.Clear();
        triangles.clear();
        points.clear();
        slots.clear();
    }

    // A text that fits inside a string itself is not worth keeping.
    void GiveString(std::string&& text) {
        if (text.capacity() <= 15 || strings.size() >= kMost) return;
        text.clear();
        strings.push_back(std::move(text));
    }

    void Recycle(DrawCommand&& command) {
        if (commands.size() >= kMost) return;
        DrawCommand c = std::move(command);
        // In the reverse of the order a label's lines take them: line by line, its text, then its runs.
        for (std::size_t i = std::max(c.lines.size(), c.runs.size()); i-- > 0;) {
            if (i < c.runs.size()) {
                std::vector<DrawTextRun>& runs = c.runs[i];
                for (auto run = runs.rbegin(); run != runs.rend(); ++run)
                    GiveString(std::move(run->text));
                runs.clear();
                if (runs.capacity() > 0 && runLines.size() < kMost) runLines.push_back(std::move(runs));
            }
            if (i < c.lines.size()) GiveString(std::move(c.lines[i]));
        }
        c.lines.clear();
        c.runs.clear();
        for (auto part = c.parts.rbegin(); part != c.parts.rend(); ++part)
            Recycle(std::move(*part));
        c.parts.clear();
        c.kind = DrawCommand::Kind::Geometry;
        c.source.clear();
        c.texture.reset();
        c.vertices.clear();
        c.indices.clear();
        c.fontSize = 0.0f;
        c.lineHeight = 0.0f;
        c.hAlign = DrawCommand::HAlign::Left;
        c.vAlign = DrawCommand::VAlign::Top;
        c.color = Color::white;
        c.rect = Rect();
        c.clip.reset();
        c.ambient = false;
        c.covers = false;
        commands.push_back(std::move(c));
    }

    void GiveCommands(std::vector<DrawCommand>& given) {
        // Backwards, so that the next list takes them in this one's order: a frame like the one
        // before finds each command's room where that frame's needed it.
        for (auto command = given.rbegin(); command != given.rend(); ++command)
            Recycle(std::move(*command));
        given.clear();
        if (given.capacity() > 0 && lists.size() < 4) lists.push_back(std::move(given));
    }
};

namespace {

// Stable, without the scratch buffer std::stable_sort allocates: for the few cameras of a frame.
template <class T, class Less> void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t k = i; k > 0 && less(items[k], items[k - 1]); --k)
            std::swap(items[k], items[k - 1]);
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A camera with its world and pixel rectangles worked out once, not for every point (the world
// one climbs the camera's parents): the arithmetic of Camera::WorldToScreenPoint, to the bit.
struct CameraView {
    CameraView(const Camera& c) : camera(c), world(c.WorldRect()), pixels(c.pixelRect()) {} // NOLINT
    const Camera& camera;
    Rect world;
    Rect pixels;
};

Vector2 ToScreen(const CameraView& view, Vector3 at) {
    const Rect& w = view.world;
    const Vector2 viewport = w.width == 0.0f || w.height == 0.0f
                                 ? Vector2(0.0f, 0.0f)
                                 : Vector2((at.x - w.x) / w.width, (at.y - w.y) / w.height);
    const Rect& px = view.pixels;
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height};
}

// Points of `t`'s space in the world: the steps of Transform::TransformPoint, a level at a time
// for all of them, so that the parents are climbed once.
void TransformPoints(const Transform* t, Vector3* points, std::size_t count) {
    for (; t != nullptr; t = t->parent()) {
        const Quaternion rotation = t->localRotation();
        const Vector3 scale = t->localScale();
        const Vector3 position = t->localPosition();
        // Most levels neither turn nor scale: the same sums without the products by one and zero.
        if (rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f &&
            scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) {
            for (std::size_t i = 0; i < count; ++i)
                points[i] = points[i] + position;
            continue;
        }
        for (std::size_t i = 0; i < count; ++i)
            points[i] = rotation * Vector3::Scale(scale, points[i]) + position;
    }
}

void AddQuad(DrawCommand& cmd, const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color) {
    const int base = static_cast<int>(cmd.vertices.size());
    for (int i = 0; i < 4; ++i)
        cmd.vertices.push_back({p[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        cmd.indices.push_back(base + i);
}

// A command built and then left out gives its room back.
std::nullopt_t Dropped(FrameScratch& scratch, DrawCommand& cmd) {
    scratch.Recycle(std::move(cmd));
    return std::nullopt;
}

Color MaterialColor(const Renderer& r) {
    Color c = r.sharedMaterial() ? r.sharedMaterial()->color() : Color::white;
    if (r.propertyBlock().HasColor("_Color")) c = r.propertyBlock().GetColor("_Color");
    return c;
}

template <class Project>
std::optional<DrawCommand> SpriteCommandWith(FrameScratch& scratch, const SpriteRenderer& sr,
                                             Project project) {
    const auto& sprite = sr.sprite();
    if (!sprite) return std::nullopt;
    DrawCommand cmd = scratch.NewCommand();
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
    Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    TransformPoints(sr.transform(), corners, 4);
    const Vector2 p[4] = {project(corners[0]), project(corners[1]), project(corners[2]), project(corners[3])};
    const Vector4 uv = sprite->uvRect();
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    AddQuad(cmd, p, uvs, Mul(sr.color(), MaterialColor(sr)));
    return cmd;
}

std::optional<DrawCommand> SpriteCommand(FrameScratch& scratch, const SpriteRenderer& sr,
                                         const CameraView& camera) {
    return SpriteCommandWith(scratch, sr, [&camera](Vector3 world) { return ToScreen(camera, world); });
}

// What the highlights pass owns is drawn into its mask only.
bool InHighlightsOnly(int layer) {
    return HighlightsRenderFeature::Default().DrawsLayer(layer);
}

std::optional<DrawCommand> MeshCommand(FrameScratch& scratch, const MeshRenderer& mr,
                                       const CameraView& camera) {
    const auto* filter = mr.GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) return std::nullopt;
    const Mesh& mesh = *filter->sharedMesh();
    DrawCommand cmd = scratch.NewCommand();
    cmd.source = mr.gameObject()->name();
    const auto material = mr.sharedMaterial();
    cmd.texture = mr.propertyBlock().HasTexture("_MainTex") ? mr.propertyBlock().GetTexture("_MainTex")
                                                            : (material ? material->mainTexture() : nullptr);
    const Color tint = MaterialColor(mr);
    const auto& verts = mesh.vertices();
    std::vector<Vector3>& world = scratch.room().points;
    world.assign(verts.begin(), verts.end());
    TransformPoints(mr.transform(), world.data(), world.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        DrawVertex v;
        v.position = ToScreen(camera, world[i]);
        v.color = Mul(i < mesh.colors().size() ? mesh.colors()[i] : Color::white, tint);
        v.uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2();
        cmd.vertices.push_back(v);
    }
    cmd.indices = mesh.GetTriangles(0);
    if (cmd.indices.empty()) return Dropped(scratch, cmd);
    return cmd;
}

std::optional<DrawCommand> LineCommand(FrameScratch& scratch, const LineRenderer& lr,
                                       const CameraView& camera) {
    const auto points = lr.WorldPositions();
    if (points.size() < 2) return std::nullopt;
    DrawCommand cmd = scratch.NewCommand();
    cmd.source = lr.gameObject()->name();
    const std::size_t segments = lr.loop() ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[(i + 1) % points.size()];
        const float ta = static_cast<float>(i) / static_cast<float>(segments);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float wa = lr.WidthAt(ta) / 2;
        const float wb = lr.WidthAt(tb) / 2;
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

// The renderer's trail ribbons, as strips behind the particles.
void AddTrails(FrameRoom& room, DrawCommand& cmd, const ParticleSystemRenderer& renderer,
               const Transform* space, const CameraView& camera) {
    Mesh& trails = room.trails;
    renderer.BakeTrailsMesh(trails, camera.camera, false);
    const auto& vertices = trails.vertices();
    if (vertices.empty()) return;
    const auto& colors = trails.colors();
    const auto& uvs = trails.uv();
    const int base = static_cast<int>(cmd.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 at = space ? space->TransformPoint(vertices[i]) : vertices[i];
        cmd.vertices.push_back({ToScreen(camera, at), i < colors.size() ? colors[i] : Color::white,
                                i < uvs.size() ? uvs[i] : Vector2()});
    }
    for (int index : trails.GetTriangles(0))
        cmd.indices.push_back(base + index);
}

std::optional<DrawCommand> ParticleCommand(FrameScratch& scratch, const ParticleSystem& ps,
                                           const ParticleSystemRenderer* renderer, const CameraView& camera) {
    if (ps.particleCount() == 0) return std::nullopt;
    DrawCommand cmd = scratch.NewCommand();
    cmd.source = ps.gameObject()->name();
    const Transform* space = ps.SimulationTransform();
    if (renderer != nullptr && ps.trails().enabled) AddTrails(scratch.room(), cmd, *renderer, space, camera);
    const bool perAxis = ps.main().startSize3D;
    const auto& particles = ps.GetParticles();
    std::vector<Vector3>& positions = scratch.room().points;
    positions.clear();
    for (const Particle& p : particles)
        positions.push_back(p.position);
    TransformPoints(space, positions.data(), positions.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vector3 at = positions[i];
        // A negative width mirrors the quad; rotation turns it about the view axis.
        const float hx = (perAxis ? p.startSize3D.x : p.startSize) / 2;
        const float hy = (perAxis ? p.startSize3D.y : p.startSize) / 2;
        const float r = p.rotation * Mathf::Deg2Rad;
        const float c = std::cos(r);
        const float s = std::sin(r);
        auto corner = [&](float x, float y) {
            return ToScreen(camera, at + Vector3(x * c - y * s, x * s + y * c, 0));
        };
        const Vector2 q[4] = {corner(-hx, -hy), corner(-hx, hy), corner(hx, hy), corner(hx, -hy)};
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        AddQuad(cmd, q, uv, p.startColor);
    }
    return cmd;
}

// Each slot's attachment, by name, as the atlas sprite of that name at its bone's world pose. A
// switched-off skeleton still draws its last pose.
void SkeletonCommands(FrameScratch& scratch, Skeletal::SkeletonAnimation& skeleton, const CameraView& camera,
                      std::vector<DrawCommand>& commands) {
    const auto& asset = skeleton.skeletonDataAsset();
    if (!asset || !asset->Atlas() || !skeleton.IsValid()) return;
    const Transform* t = skeleton.transform();
    for (const Skeletal::Slot& slot : skeleton.Skeleton().Slots()) {
        if (slot.AttachmentName.empty()) continue;
        const auto sprite = asset->Atlas()->GetSprite(slot.AttachmentName);
        if (!sprite) continue;
        DrawCommand& cmd = commands.emplace_back(scratch.NewCommand());
        cmd.source.assign(skeleton.gameObject()->name()).append("/").append(slot.Data().Name);
        cmd.texture = sprite->texture();
        const Bounds b = sprite->bounds();
        const Vector3 lo = b.min();
        const Vector3 hi = b.max();
        const Skeletal::Bone& bone = slot.GetBone();
        const auto local = [&](float x, float y) {
            const Vector2 w = bone.LocalToWorld({x, y});
            return Vector3{w.x, w.y, 0.0f};
        };
        Vector3 corners[4] = {local(lo.x, lo.y), local(lo.x, hi.y), local(hi.x, hi.y), local(hi.x, lo.y)};
        TransformPoints(t, corners, 4);
        const Vector2 p[4] = {ToScreen(camera, corners[0]), ToScreen(camera, corners[1]),
                              ToScreen(camera, corners[2]), ToScreen(camera, corners[3])};
        const Vector4 uv = sprite->uvRect();
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        AddQuad(cmd, p, uvs, slot.SlotColor);
    }
}

// A depth that is not a number sorts as 0: the sort needs an order among all of them.
float SortDepth(float z) {
    return std::isnan(z) ? 0.0f : z;
}

// A mask's mesh, in the camera's screen pixels.
void AddMask(const MeshMask& mask, const CameraView& camera, ScreenMask& out) {
    const auto mesh = mask.sharedMesh();
    if (!mesh) return;
    const Transform* t = mask.transform();
    const auto& verts = mesh->vertices();
    const std::vector<int>& triangles = mesh->GetTriangles(0);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 p[3];
        for (std::size_t k = 0; k < 3; ++k)
            p[k] = ToScreen(camera, t->TransformPoint(verts.at(static_cast<std::size_t>(triangles[i + k]))));
        out.AddTriangle(p[0], p[1], p[2]);
    }
}

WorldKind WorldKindOf(FrameRoom& room, Component& component) {
    auto& kinds = room.kinds;
    const std::type_info* type = &typeid(component);
    if (const auto it = kinds.find(type); it != kinds.end()) return it->second;
    Component* c = &component;
    WorldKind kind = WorldKind::None;
    if (ComponentCasts::As<MeshMask>(c) != nullptr) {
        kind = WorldKind::Mask;
    } else if (auto* r = ComponentCasts::As<Renderer>(c)) {
        // The renderer classes are final: the first that matches is the one.
        kind = ComponentCasts::As<SpriteRenderer>(r)           ? WorldKind::Sprite
               : ComponentCasts::As<MeshRenderer>(r)           ? WorldKind::Mesh
               : ComponentCasts::As<LineRenderer>(r)           ? WorldKind::Line
               : ComponentCasts::As<ParticleSystemRenderer>(r) ? WorldKind::ParticleRenderer
                                                               : WorldKind::OtherRenderer;
    } else if (ComponentCasts::As<Skeletal::SkeletonAnimation>(c) != nullptr) {
        kind = WorldKind::Skeleton;
    } else if (ComponentCasts::As<ParticleSystem>(c) != nullptr) {
        kind = WorldKind::Particles;
    } else if (ComponentCasts::As<Camera>(c) != nullptr) {
        kind = WorldKind::Camera;
    }
    kinds.emplace(type, kind);
    return kind;
}

// The same walk finds the enabled cameras, in scene order, as Camera::allCameras does.
// `underActive`: the parent is active in the hierarchy, so the object is when it is itself (the
// walk comes from the roots and need not climb back up at every object).
void CollectWorldEntries(FrameRoom& room, GameObject& go, std::vector<WorldEntry>& out,
                         std::vector<Camera*>& cameras, bool underActive = false) {
    if (underActive ? !(go.IsAlive() && go.activeSelf()) : !go.activeInHierarchy()) return;
    const int layer = go.layer();
    const bool drawn = !InHighlightsOnly(layer);
    std::optional<float> depth;
    for (const auto& c : go.components()) {
        const WorldKind kind = WorldKindOf(room, *c);
        if (kind == WorldKind::None) continue;
        if (kind == WorldKind::Camera) {
            if (auto* camera = static_cast<Camera*>(c.get()); camera->enabled()) cameras.push_back(camera);
            continue;
        }
        if (!drawn) continue;
        if (!depth) depth = SortDepth(go.transform()->position().z);
        out.push_back({&go, c.get(), kind, layer, *depth});
    }
    for (const auto& child : go.children())
        CollectWorldEntries(room, *child, out, cameras, true);
}

// What `camera` draws of the walk's entries, as items to sort, and the masks it cuts with.
void CollectWorld(FrameScratch& scratch, const std::vector<WorldEntry>& entries, const CameraView& camera,
                  int& index, std::vector<WorldItem>& out, ScreenMask& masks) {
    for (const WorldEntry& entry : entries) {
        if (!camera.camera.DrawsLayer(entry.layer)) continue;
        GameObject& go = *entry.go;
        Component* c = entry.component;
        const WorldKind kind = entry.kind;
        const float depth = entry.depth;
        std::optional<DrawCommand> cmd;
        int layerValue = 0;
        int order = 0;
        SpriteMaskInteraction mask = SpriteMaskInteraction::None;
        bool ambient = false;
        if (kind == WorldKind::Mask) {
            if (auto* m = static_cast<MeshMask*>(c); m->enabled()) AddMask(*m, camera, masks);
        } else if (kind <= WorldKind::OtherRenderer) {
            auto* r = static_cast<Renderer*>(c);
            if (!r->enabled()) continue;
            layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID());
            order = r->sortingOrder();
            mask = r->maskInteraction();
            ambient = r->ambientMotion();
            if (kind == WorldKind::Sprite) {
                cmd = SpriteCommand(scratch, *static_cast<SpriteRenderer*>(r), camera);
            } else if (kind == WorldKind::Mesh) {
                cmd = MeshCommand(scratch, *static_cast<MeshRenderer*>(r), camera);
            } else if (kind == WorldKind::Line) {
                cmd = LineCommand(scratch, *static_cast<LineRenderer*>(r), camera);
            } else if (kind == WorldKind::ParticleRenderer) {
                // A particle system draws where its renderer's sorting layer and order put it.
                if (const auto* ps = go.GetComponent<ParticleSystem>(); ps != nullptr && ps->enabled())
                    cmd = ParticleCommand(scratch, *ps, static_cast<ParticleSystemRenderer*>(r), camera);
            }
        } else if (kind == WorldKind::Skeleton) {
            auto* skeleton = ComponentCasts::As<Skeletal::SkeletonAnimation>(c);
            // Slots draw in their order, after one another at the skeleton's depth.
            std::vector<DrawCommand>& slots = scratch.room().slots;
            slots.clear();
            SkeletonCommands(scratch, *skeleton, camera, slots);
            for (DrawCommand& slot : slots)
                out.push_back({0, 0, depth, index++, std::move(slot), skeleton->maskInteraction});
        } else if (auto* ps = static_cast<ParticleSystem*>(c); ps->enabled()) {
            // Without a renderer of its own it draws in the default place; with one, the renderer
            // draws it, and a disabled renderer hands the particles to whoever bakes them (a
            // canvas graphic).
            if (go.GetComponent<ParticleSystemRenderer>() == nullptr)
                cmd = ParticleCommand(scratch, *ps, nullptr, camera);
        }
        if (!cmd) continue;
        cmd->ambient = ambient;
        out.push_back({layerValue, order, depth, index++, std::move(*cmd), mask});
    }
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

// A rectangular mask's padding is in the mask's own units; on screen it scales with the rectangle.
Rect Padded(Rect screen, const UI::RectTransform& rect, Vector4 padding) {
    const Rect local = rect.rect();
    const float sx = local.width > 0 ? screen.width / local.width : 0.0f;
    const float sy = local.height > 0 ? screen.height / local.height : 0.0f;
    const float xMin = screen.xMin() + padding.x * sx;
    const float yMin = screen.yMin() + padding.y * sy;
    const float xMax = std::max(screen.xMax() - padding.z * sx, xMin);
    const float yMax = std::max(screen.yMax() - padding.w * sy, yMin);
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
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
        Rect r = *ScreenRectOf(*rt, root);
        if (rectMask != nullptr && rectMask->enabled()) r = Padded(r, *rt, rectMask->padding());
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

// The graphic's own mesh (local units of its rectangle) in screen pixels; a graphic that asks to
// draw turned goes through its transform, the others fill their upright box on screen.
void CustomMeshGeometry(FrameRoom& room, DrawCommand& cmd, UI::Graphic& g, const UI::RectTransform& rt,
                        Rect r, const Canvas& root) {
    UI::VertexHelper& vh = room.vertexHelper;
    vh.Clear();
    g.FillMesh(vh);
    const auto material = g.materialForRendering();
    const Rect local = rt.rect();
    const float sx = local.width != 0.0f ? r.width / local.width : 1.0f;
    const float sy = local.height != 0.0f ? r.height / local.height : 1.0f;
    const Quaternion turn = rt.transform()->rotation();
    const bool turned = g.DrawsTurned() && std::abs(std::abs(turn.w) - 1.0f) > 1e-6f;
    if (turned) rt.SyncUp();
    const float groupAlpha = UI::CanvasGroup::EffectOn(g.gameObject()).alpha;
    for (const auto& v : vh.vertices()) {
        Color c = v.color;
        c.a *= groupAlpha;
        const Vector2 at =
            turned ? root.CanvasWorldToScreen(rt.transform()->TransformPoint(v.position))
                   : Vector2{r.x + (v.position.x - local.x) * sx, r.y + (v.position.y - local.y) * sy};
        cmd.vertices.push_back({at, c, {v.uv0.x, v.uv0.y}});
    }
    const int count = vh.currentVertCount();
    for (int i : vh.indices()) {
        if (i < 0 || i >= count) break; // a broken mesh draws what came before it
        cmd.indices.push_back(i);
    }
    if (material) MaterialLooks::Apply(cmd, *material, vh);
}

// The story dialog's picture clip: what lies under either mask is cut away. Each mask's map sends a
// world point to its normalised square; the top mask covers v >= 0 of its square and the bottom
// one v <= 1, so the picture is the quad cut by those two lines (the squares reach past it).
inline constexpr const char* MediaClipShaderName = "UI/StoryDialog/Media Clip";

void MediaClipGeometry(DrawCommand& cmd, const UI::RawImage& raw, const UI::RectTransform& rt,
                       const Canvas& root, const Material& material, Color color) {
    struct Point {
        Vector3 world;
        Vector2 uv;
    };
    rt.SyncUp();
    const auto corners = rt.GetWorldCorners();
    const Rect u = raw.uvRect();
    std::vector<Point> polygon{{corners[0], {u.xMin(), u.yMin()}},
                               {corners[1], {u.xMin(), u.yMax()}},
                               {corners[2], {u.xMax(), u.yMax()}},
                               {corners[3], {u.xMax(), u.yMin()}}};
    // Keeps the part where side(p) >= 0.
    const auto cut = [&polygon](auto side) {
        std::vector<Point> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            const float sa = side(a.world), sb = side(b.world);
            if (sa >= 0) kept.push_back(a);
            if ((sa >= 0) != (sb >= 0)) {
                const float t = sa / (sa - sb);
                kept.push_back({a.world + (b.world - a.world) * t, a.uv + (b.uv - a.uv) * t});
            }
        }
        polygon = std::move(kept);
    };
    const auto v = [](Vector4 map, Vector3 p) { return map.x * p.x + map.y * p.y + map.z; };
    const Vector4 top = material.GetVector("_TopMaskMapV");
    const Vector4 bottom = material.GetVector("_BottomMaskMapV");
    if (top != Vector4(0, 0, 0, 0)) cut([&](Vector3 p) { return -v(top, p); });
    if (bottom != Vector4(0, 0, 0, 0)) cut([&](Vector3 p) { return v(bottom, p) - 1.0f; });
    if (polygon.size() < 3) return;
    const int start = static_cast<int>(cmd.vertices.size());
    for (const Point& p : polygon)
        cmd.vertices.push_back({root.CanvasWorldToScreen(p.world), color, p.uv});
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        cmd.indices.push_back(start);
        cmd.indices.push_back(start + i);
        cmd.indices.push_back(start + i + 1);
    }
}

std::optional<DrawCommand> GraphicCommand(FrameScratch& scratch, const UI::UIDrawEntry& entry) {
    UI::Graphic& g = *entry.graphic;
    if (const auto* mask = g.GetComponent<UI::Mask>(); mask && mask->enabled() && !mask->showMaskGraphic())
        return std::nullopt;
    const Canvas& root = *entry.rootCanvas;
    const auto* rt = g.gameObject()->GetComponent<UI::RectTransform>();
    if (rt == nullptr) return std::nullopt;
    const Rect r = *ScreenRectOf(*rt, root);
    const Color color = g.DrawnColor();
    if (color.a <= 0.0f) return std::nullopt;
    DrawCommand cmd = scratch.NewCommand();
    cmd.source = g.gameObject()->name();
    cmd.ambient = g.ambientMotion();
    cmd.covers = g.coversBelow();
    cmd.clip = g.maskable() ? ClipFor(g, root) : std::nullopt;
    if (g.HasCustomMesh() && ComponentCasts::As<UI::Text>(&g) == nullptr) {
        cmd.texture = g.mainTexture();
        CustomMeshGeometry(scratch.room(), cmd, g, *rt, r, root);
    } else if (const auto* raw = ComponentCasts::As<UI::RawImage>(&g)) {
        cmd.texture = raw->texture();
        if (const auto& m = g.material(); m && m->shader() && m->shader()->name() == MediaClipShaderName) {
            MediaClipGeometry(cmd, *raw, *rt, root, *m, color);
            return cmd;
        }
        const Rect u = raw->uvRect();
        const Vector2 p[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const Vector2 uv[4] = {
            {u.xMin(), u.yMin()}, {u.xMin(), u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.yMin()}};
        AddQuad(cmd, p, uv, color);
    } else if (const auto* text = ComponentCasts::As<UI::Text>(&g)) {
        cmd.kind = DrawCommand::Kind::Text;
        FrameRoom& room = scratch.room();
        // Text is drawn upright: its size follows the label's own height on screen, the length of
        // its left edge, not the height of the box around it, which a turned label makes larger.
        const auto corners = rt->GetWorldCorners();
        const float edge =
            (root.CanvasWorldToScreen(corners[1]) - root.CanvasWorldToScreen(corners[0])).magnitude();
        const float scale = rt->rect().height > 0.0f ? edge / rt->rect().height : 1.0f;
        for (const auto& line : text->WrappedRuns()) {
            std::size_t length = 0;
            for (const auto& run : line)
                length += run.text.size();
            std::string plain = length > 15 ? TakeSpare(room.strings) : std::string();
            auto& runs = cmd.runs.emplace_back(TakeSpare(room.runLines));
            for (const auto& run : line) {
                plain += run.text;
                // A tag's colour replaces the label's; fading (the label's alpha) still applies.
                const Color c = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
                DrawTextRun& drawn = runs.emplace_back();
                if (run.text.size() > 15) drawn.text = TakeSpare(room.strings);
                drawn.text.assign(run.text);
                drawn.color = c;
                drawn.fontSize = static_cast<float>(run.fontSize) * scale;
                drawn.bold = run.bold;
                drawn.italic = run.italic;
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
        // A label shrunk to nothing (a button put away by scaling it to 0) draws nothing: the
        // renderer's smallest font would still show it as a dot.
        if (text->text().empty() || !(cmd.fontSize >= 0.5f)) return Dropped(scratch, cmd);
    } else if (const auto* label = ComponentCasts::As<UI::RichTextLabel>(&g)) {
        // An empty geometry command that carries the label's glyphs and sprites.
        const float fade = g.color().a > 0.0f ? color.a / g.color().a : 1.0f;
        RichTextDrawCommands(*label, r, fade, cmd.parts, scratch);
        if (cmd.parts.empty()) return Dropped(scratch, cmd);
    } else {
        return Dropped(scratch, cmd);
    }
    if (cmd.kind == DrawCommand::Kind::Geometry && !g.HasCustomMesh()) {
        if (const auto material = g.materialForRendering()) {
            cmd.texture = MaterialLooks::TextureFor(cmd.texture, *material);
        }
    }
    return cmd;
}

void AddTriangles(const DrawCommand& cmd, std::vector<HighlightTriangle>& out) {
    if (cmd.kind != DrawCommand::Kind::Geometry) return;
    for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
        HighlightTriangle& triangle = out.emplace_back();
        for (std::size_t k = 0; k < 3; ++k) {
            const DrawVertex& v = cmd.vertices.at(static_cast<std::size_t>(cmd.indices[i + k]));
            triangle.position[k] = v.position;
            triangle.uv[k] = v.uv;
        }
        // One colour per triangle: the pass draws masks, not gradients.
        triangle.color = cmd.vertices.at(static_cast<std::size_t>(cmd.indices[i])).color;
        triangle.texture = cmd.texture;
    }
}

// Sprites on the highlight layers: those under a canvas where the canvas puts them on screen,
// the others through the first camera that draws their layer.
void CollectHighlightSprites(FrameScratch& scratch, GameObject& go, const HighlightsRenderFeature& highlights,
                             const std::vector<Camera*>& cameras, std::vector<HighlightTriangle>& out) {
    if (!go.activeInHierarchy()) return;
    if (highlights.DrawsLayer(go.layer())) {
        for (const auto* sr : go.GetComponents<SpriteRenderer>()) {
            if (!sr->enabled()) continue;
            std::optional<DrawCommand> cmd;
            if (const Canvas* canvas = go.GetComponentInParent<Canvas>()) {
                const Canvas* root = canvas->rootCanvas();
                cmd = SpriteCommandWith(scratch, *sr,
                                        [root](Vector3 world) { return root->CanvasWorldToScreen(world); });
            } else {
                const auto camera =
                    std::ranges::find_if(cameras, [&](const Camera* c) { return c->DrawsLayer(go.layer()); });
                if (camera != cameras.end()) cmd = SpriteCommand(scratch, *sr, **camera);
            }
            if (cmd) {
                AddTriangles(*cmd, out);
                scratch.Recycle(std::move(*cmd));
            }
        }
        // Meshes traced around view elements, drawn through the camera of their layer.
        for (const auto* mr : go.GetComponents<MeshRenderer>()) {
            if (!mr->enabled()) continue;
            const auto camera =
                std::ranges::find_if(cameras, [&](const Camera* c) { return c->DrawsLayer(go.layer()); });
            if (camera == cameras.end()) continue;
            if (auto cmd = MeshCommand(scratch, *mr, **camera)) {
                AddTriangles(*cmd, out);
                scratch.Recycle(std::move(*cmd));
            }
        }
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i)
        CollectHighlightSprites(scratch, *t->GetChild(i)->gameObject(), highlights, cameras, out);
}

// The highlights pass: everything on its layers, sprites and canvas graphics, into the mask
// that overlay shaders read.
void RenderHighlights(FrameScratch& scratch, HighlightsRenderPass& pass, const std::vector<Camera*>& cameras,
                      const std::vector<UI::UIDrawEntry>& uiOrder) {
    const HighlightsRenderFeature& highlights = HighlightsRenderFeature::Default();
    std::vector<HighlightTriangle>& triangles = scratch.room().triangles;
    triangles.clear();
    for (const auto& root : Scene::RootObjects())
        CollectHighlightSprites(scratch, *root, highlights, cameras, triangles);
    for (const auto& entry : uiOrder) {
        if (!highlights.DrawsLayer(entry.graphic->gameObject()->layer())) continue;
        if (auto cmd = GraphicCommand(scratch, entry)) {
            AddTriangles(*cmd, triangles);
            scratch.Recycle(std::move(*cmd));
        }
    }
    // Most frames highlight what the frame before did (often nothing): its mask serves again.
    if (pass.RepublishMaskOf(triangles)) return;
    pass.OnCameraSetup();
    pass.Execute(triangles);
}

void FlattenParts(FrameRoom& room, DrawList& list) {
    const bool any =
        std::ranges::any_of(list.commands, [](const DrawCommand& c) { return !c.parts.empty(); });
    if (!any) return;
    std::vector<DrawCommand> flat = TakeSpare(room.lists);
    flat.reserve(list.commands.size());
    for (DrawCommand& c : list.commands) {
        const std::optional<Rect> clip = c.clip;
        const std::size_t head = flat.size();
        flat.push_back(std::move(c));
        // The parts move out one by one and leave their room with the command.
        for (std::size_t k = 0; k < flat[head].parts.size(); ++k) {
            DrawCommand part = std::move(flat[head].parts[k]);
            if (!part.clip) part.clip = clip;
            flat.push_back(std::move(part));
        }
        flat[head].parts.clear();
    }
    list.commands.swap(flat);
    room.GiveCommands(flat);
}

} // namespace

FrameScratch::FrameScratch() : room_(std::make_shared<FrameRoom>()) {}

FrameScratch::~FrameScratch() = default;

DrawCommand FrameScratch::NewCommand() {
    return TakeSpare(room_->commands);
}

void FrameScratch::Recycle(DrawCommand&& command) {
    room_->Recycle(std::move(command));
}

namespace {
// A list gives its commands back to the room it was built in while that lives; after, they are
// simply freed.
void GiveBack(const std::weak_ptr<FrameRoom>& room, std::vector<DrawCommand>& commands) {
    if (commands.empty() && commands.capacity() == 0) return;
    if (const std::shared_ptr<FrameRoom> alive = room.lock()) alive->GiveCommands(commands);
}
} // namespace

DrawList& DrawList::operator=(DrawList&& other) noexcept {
    if (this != &other) {
        GiveBack(room_, commands);
        commands = std::move(other.commands);
        other.commands.clear();
        room_ = std::move(other.room_);
    }
    return *this;
}

DrawList::~DrawList() {
    GiveBack(room_, commands);
}

DrawList DrawList::Build(FrameScratch& scratch) {
    FrameRoom& room = *scratch.room_;
    room.BeginFrame();
    DrawList list;
    list.room_ = scratch.room_;
    list.commands = TakeSpare(room.lists);
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    auto& uiOrder = room.uiOrder;
    auto& bases = room.bases;
    auto& stacked = room.stacked;
    auto& passes = room.passes;
    auto& items = room.items;
    auto& masks = room.masks;
    auto& cameras = room.cameras;
    auto& entries = room.entries;
    UI::CollectGraphicsInDrawOrder(uiOrder, room.uiOrderRoom);

    // One walk over the scene a frame: the cameras, and what their passes may draw.
    for (const auto& root : Scene::RootObjects())
        CollectWorldEntries(room, *root, entries, cameras);
    for (Camera* c : cameras) {
        if (c->renderType() == CameraRenderType::Base) bases.push_back(c);
    }
    InsertionSort(bases, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    HighlightsRenderPass* highlightsPass = HighlightsRenderFeature::Default().AddRenderPasses();
    if (highlightsPass != nullptr) {
        // A view's camera is an overlay on the stack: the mask looks through those too, in drawing order.
        stacked.clear();
        for (Camera* base : bases) {
            stacked.push_back(base);
            for (const auto& overlay : base->cameraStack()) {
                if (Camera* o = overlay.get(); o != nullptr && o->isActiveAndEnabled()) stacked.push_back(o);
            }
        }
        RenderHighlights(scratch, *highlightsPass, stacked, uiOrder);
    }
    if (bases.empty()) {
        DrawCommand& clear = list.commands.emplace_back(scratch.NewCommand());
        clear.kind = DrawCommand::Kind::Clear;
        clear.color = Color::black;
        clear.rect = screen;
    }
    for (Camera* base : bases) {
        passes.clear();
        passes.push_back(base);
        for (const auto& overlay : base->cameraStack()) {
            if (Camera* o = overlay.get(); o != nullptr && o->isActiveAndEnabled()) passes.push_back(o);
        }
        for (Camera* camera : passes) {
            if (camera == base && base->clearFlags() == CameraClearFlags::SolidColor) {
                DrawCommand clear = scratch.NewCommand();
                clear.kind = DrawCommand::Kind::Clear;
                clear.source = camera->gameObject()->name();
                clear.color = camera->backgroundColor().WithAlpha(1.0f);
                clear.rect = camera->pixelRect();
                list.commands.push_back(std::move(clear));
            }
            items.clear();
            masks.Clear();
            int index = 0;
            const CameraView view(*camera);
            CollectWorld(scratch, entries, view, index, items, masks);
            // Canvases drawn by this camera sort among its renderers by their sorting layer and order.
            for (const auto& entry : uiOrder) {
                if (entry.rootCanvas->renderMode() == RenderMode::ScreenSpaceOverlay ||
                    entry.rootCanvas->worldCamera() != camera ||
                    !camera->DrawsLayer(entry.graphic->gameObject()->layer()) ||
                    InHighlightsOnly(entry.graphic->gameObject()->layer())) {
                    continue;
                }
                if (auto cmd = GraphicCommand(scratch, entry)) {
                    items.push_back({entry.sortingLayerValue, entry.sortingOrder,
                                     SortDepth(entry.rootCanvas->transform()->position().z), index++,
                                     std::move(*cmd)});
                }
            }
            // The index sets apart items that tie otherwise: the order is the stable one.
            std::ranges::sort(items, [](const WorldItem& a, const WorldItem& b) {
                // Further away (larger z, the camera looks down +z) draws first.
                return std::tie(a.layerValue, a.order, b.depth, a.index) <
                       std::tie(b.layerValue, b.order, a.depth, b.index);
            });
            for (auto& item : items) {
                if (item.mask != SpriteMaskInteraction::None) {
                    masks.Apply(item.command, item.mask);
                    if (item.command.indices.empty()) {
                        scratch.Recycle(std::move(item.command));
                        continue;
                    }
                }
                if (!item.command.clip) item.command.clip = camera->pixelRect();
                list.commands.push_back(std::move(item.command));
            }
        }
    }
    for (const auto& entry : uiOrder) {
        if (entry.rootCanvas->renderMode() != RenderMode::ScreenSpaceOverlay ||
            InHighlightsOnly(entry.graphic->gameObject()->layer()))
            continue;
        if (auto cmd = GraphicCommand(scratch, entry)) list.commands.push_back(std::move(*cmd));
    }
    if (highlightsPass != nullptr) highlightsPass->OnFinishCameraStackRendering();
    // The immediate-mode GUI draws over everything, as the developer tools it serves expect.
    AppendGuiCommands(GUI::calls(), screen.height, list.commands);
    FlattenParts(room, list);
    return list;
}

DrawList DrawList::Build() {
    FrameScratch scratch;
    DrawList list = Build(scratch);
    // Its commands are plain values: with the room gone they are simply freed.
    list.room_.reset();
    return list;
}

std::vector<std::string> DrawList::Sources() const {
    std::vector<std::string> out;
    for (const auto& c : commands)
        out.push_back(c.source);
    return out;
}

} // namespace Engine
