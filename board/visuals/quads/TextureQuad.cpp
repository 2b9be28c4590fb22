/*
 * Builds flat textured rectangles as meshes and pulses an object's scale. In both quad classes the
 * setters store a value and call Rebuild, which brings material, sorting and mesh in line with the
 * fields and does nothing without a MeshRenderer. One quad is handed its texture and can tile or
 * slice it; the other loads it from a resource path and draws it plain. Both put the origin at the
 * top left with y running down to negative values. The pulsator works on its own, from a scale
 * saved when it begins.
 */
#include "board/visuals/quads/TextureQuad.h"

#include "base/random/EngineRandom.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace {

constexpr const char* DefaultShader = "Sprites/Default";

struct Fitted {
    float w, h, ox, oy;
};

// Returns the drawn size and the offset that centres it in the requested size. A square texture in
// 200 by 100 has r = 1 and q = 2, so it becomes 100 by 100 with ox = 50. A 2:1 texture in 100 by
// 100 becomes 100 by 50 with oy = 25. Without a usable texture the full size is kept.
Fitted Fit(Engine::Vector2 size, bool keepAspect, const Engine::Texture2D* texture) {
    Fitted f{size.x, size.y, 0.0f, 0.0f};
    if (!keepAspect || texture == nullptr || texture->height() <= 0) return f;
    const float r = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    // A height of 0 or less would break the division, so the box counts as square then.
    const float q = size.y <= 0.0f ? 1.0f : size.x / size.y;
    if (r > q) {
        f.w = size.x;
        f.h = size.x / r;
    } else {
        f.w = size.y * r;
        f.h = size.y;
    }
    f.ox = (size.x - f.w) / 2.0f;
    f.oy = (size.y - f.h) / 2.0f;
    return f;
}

// Top right, bottom right, bottom left, top left, mirrored as asked.
std::vector<Engine::Vector2> PlainUVs(bool mirrorX, bool mirrorY) {
    std::vector<Engine::Vector2> uv{{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // Swapping the left and right corners flips the picture while the vertices stay put, so the
    // triangles keep facing the same way. The two flips can be combined.
    if (mirrorX) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    if (mirrorY) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    return uv;
}

// Expects four UVs in the corner order of PlainUVs, which the vertices below follow. The two
// triangles share the diagonal from top right to bottom left.
void FillPlain(Engine::Mesh& mesh, const Fitted& f, std::vector<Engine::Vector2> uv, Engine::Color color) {
    // The mesh is reused and may hold a sliced layout with many more vertices and a second UV set,
    // so it is emptied first.
    mesh.Clear();
    mesh.SetVertices(
        {{f.ox + f.w, -f.oy, 0}, {f.ox + f.w, -f.oy - f.h, 0}, {f.ox, -f.oy - f.h, 0}, {f.ox, -f.oy, 0}});
    mesh.SetUVs(0, std::move(uv));
    mesh.SetColors({color, color, color, color});
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
    mesh.RecalculateBounds();
}

std::shared_ptr<Engine::Mesh> NewMesh(const char* name) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName(name);
    mesh->MarkDynamic();
    return mesh;
}

std::shared_ptr<Engine::Material> NewMaterial(std::shared_ptr<Engine::Shader> shader) {
    auto material = std::make_shared<Engine::Material>(std::move(shader));
    // The sprite shader draws with a tint.
    material->SetColor(Engine::Color::white);
    return material;
}

// The repeat count of a middle band: 1 unless tiling gives a finite count of at least 1.
int RepeatCount(float length, float unit, bool tile) {
    // Written as a negated comparison so that a NaN unit is turned away as well.
    if (!tile || !(unit > 0.0f)) return 1;
    // Rounds up, so tiles shrink to fit and are never cut: a length of 100 with a unit of 30 gives
    // 4 tiles of 25.
    const float ratio = std::ceil(length / unit);
    if (!std::isfinite(ratio) || ratio < 1.0f) return 1;
    return static_cast<int>(ratio);
}

} // namespace

// Also used by ResourceQuad, so both classes tint through the same shader property.
const std::string& TextureQuad::ColorPropertyName() {
    static const std::string name = "_Color";
    return name;
}

// The mesh and the runtime material are left out, so a copy makes its own in its first Rebuild and
// does not draw into the original's. The texture and materialOverride are shared.
TextureQuad::TextureQuad(const TextureQuad& other)
    : ScriptBehaviour(other), texture(other.texture), materialOverride(other.materialOverride),
      mKeepCenteredOnSizeChange(other.mKeepCenteredOnSizeChange), mTileSlicedCenter(other.mTileSlicedCenter),
      mSliceCenterSize(other.mSliceCenterSize), sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder), mColor_(other.mColor_), mSize_(other.mSize_), tiling_(other.tiling_),
      mRepeatSize_(other.mRepeatSize_), mRepeatOffset_(other.mRepeatOffset_),
      mKeepAspect_(other.mKeepAspect_), mMirrorX_(other.mMirrorX_), mMirrorY_(other.mMirrorY_),
      mSliced_(other.mSliced_), mSliceBorder_(other.mSliceBorder_), mSliceUVBorder_(other.mSliceUVBorder_) {}

// Like the setters after it, this rebuilds at once without comparing values, so several changes in
// a row cost several rebuilds.
void TextureQuad::SetColor(Engine::Color color) {
    mColor_ = color;
    Rebuild();
}
void TextureQuad::SetAlpha(float alpha) {
    mColor_.a = alpha;
    Rebuild();
}
void TextureQuad::SetTiling(TileMode mode) {
    tiling_ = mode;
    Rebuild();
}
void TextureQuad::SetRepeatSize(Engine::Vector2 size) {
    mRepeatSize_ = size;
    Rebuild();
}
void TextureQuad::SetRepeatOffset(Engine::Vector2 offset) {
    mRepeatOffset_ = offset;
    Rebuild();
}
void TextureQuad::SetKeepAspect(bool value) {
    mKeepAspect_ = value;
    Rebuild();
}
void TextureQuad::SetMirrorX(bool value) {
    mMirrorX_ = value;
    Rebuild();
}
void TextureQuad::SetMirrorY(bool value) {
    mMirrorY_ = value;
    Rebuild();
}
void TextureQuad::SetSliced(bool value) {
    mSliced_ = value;
    Rebuild();
}
void TextureQuad::SetSliceBorder(Engine::Vector4 border) {
    mSliceBorder_ = border;
    Rebuild();
}
void TextureQuad::SetSliceUVBorder(Engine::Vector4 border) {
    mSliceUVBorder_ = border;
    Rebuild();
}

void TextureQuad::SetSize(Engine::Vector2 newSize) {
    const Engine::Vector2 old = mSize_;
    const float dx = newSize.x - old.x;
    const float dy = newSize.y - old.y;
    // Compares squared distance, so changes shorter than about 0.00001 are dropped and mSize_
    // keeps its old value.
    if (dx * dx + dy * dy < 1e-10f) return;
    if (mKeepCenteredOnSizeChange) {
        Engine::Transform* t = transform();
        // The origin is the top left corner, so growth would move the centre right and down.
        // Growing by 10 by 4 shifts the position by (-5, 2), turned by the local rotation, and the
        // centre stays where it was.
        t->SetLocalPosition(t->localPosition() +
                            t->localRotation() * Engine::Vector3(dx * -0.5f, dy * 0.5f, 0.0f));
    }
    mSize_ = newSize;
    Rebuild();
}

std::shared_ptr<Engine::Material> TextureQuad::Material() const {
    auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

// Does not rebuild, so tint and texture reach the new material at the next Rebuild. A set
// materialOverride takes its place again then, and after a null material a default one is made.
void TextureQuad::SetMaterial(std::shared_ptr<Engine::Material> material) {
    if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(material);
    runtimeMaterial_ = std::move(material);
}

void TextureQuad::SetTexture(std::shared_ptr<Engine::Texture2D> value) {
    texture = std::move(value);
    if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>()) EnsureMaterial(*renderer);
    // Passes on a null texture too, which Rebuild does not, so this is the step that clears the
    // old picture.
    if (runtimeMaterial_) runtimeMaterial_->SetMainTexture(texture);
    Rebuild();
}

// Leaves runtimeMaterial_ non-null, which Rebuild relies on. An override wins over a material set
// earlier, and the default one is made only when there is neither.
void TextureQuad::EnsureMaterial(Engine::MeshRenderer& renderer) {
    if (materialOverride) {
        if (renderer.sharedMaterial() != materialOverride) renderer.SetSharedMaterial(materialOverride);
        runtimeMaterial_ = materialOverride;
    } else if (!runtimeMaterial_) {
        runtimeMaterial_ = NewMaterial(Engine::Shader::Find(DefaultShader));
        renderer.SetSharedMaterial(runtimeMaterial_);
    }
}

void TextureQuad::Rebuild() {
    auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr) return;
    EnsureMaterial(*renderer);
    if (texture) runtimeMaterial_->SetMainTexture(texture);
    // The wrap mode is set on the texture itself, so it also affects other users of that texture.
    if (auto main = runtimeMaterial_->mainTexture())
        main->SetWrapMode(tiling_ == TileMode::Tile ? Engine::TextureWrapMode::Repeat
                                                    : Engine::TextureWrapMode::Clamp);
    // An override's shader need not have the tint property; the vertex colours carry mColor_ in
    // either case.
    if (runtimeMaterial_->HasProperty(ColorPropertyName()))
        runtimeMaterial_->SetColor(ColorPropertyName(), mColor_);
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(sortingOrder);
    BuildMesh();
    if (auto* filter = gameObject()->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh_);
}

// Slicing is used when it is switched on and the border is not practically zero. That path does
// not use the repeat and mirror settings.
void TextureQuad::BuildMesh() {
    if (!mesh_) mesh_ = NewMesh("TextureQuad");
    const Fitted f = Fit(mSize_, mKeepAspect_, texture.get());
    const Engine::Vector4 b = mSliceBorder_;
    if (mSliced_ && b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w >= 1e-10f) {
        BuildSlicedMesh(f.w, f.h, f.ox, f.oy);
        return;
    }
    const bool tiles = tiling_ == TileMode::Tile && mRepeatSize_.x != 0.0f && mRepeatSize_.y != 0.0f;
    // Gives the number of repeats along each axis: a size of 200 by 100 with a repeat size of 50
    // by 50 gives UVs up to 4 and 2. The offset is added even when nothing tiles.
    const Engine::Vector2 a = tiles ? Engine::Vector2(mSize_.x / mRepeatSize_.x, mSize_.y / mRepeatSize_.y)
                                    : Engine::Vector2(1.0f, 1.0f);
    std::vector<Engine::Vector2> uv = PlainUVs(mMirrorX_, mMirrorY_);
    for (Engine::Vector2& c : uv)
        c = Engine::Vector2(a.x * c.x + mRepeatOffset_.x, a.y * c.y + mRepeatOffset_.y);
    FillPlain(*mesh_, f, std::move(uv), mColor_);
}

// Splits the quad into three by three bands, with the border held as left, bottom, right, top.
// Corners keep their border size, and the middle bands stretch or repeat. w and h must not be
// negative, since std::clamp needs its bounds in order.
void TextureQuad::BuildSlicedMesh(float w, float h, float ox, float oy) {
    const float L = std::clamp(mSliceBorder_.x, 0.0f, w / 2.0f);
    const float B = std::clamp(mSliceBorder_.y, 0.0f, h / 2.0f);
    // Left is limited to half the width and right to what remains, so the bands cannot overlap. At
    // a width of 100, borders of 80 and 60 become 50 and 50, and the middle has no width.
    const float R = std::clamp(mSliceBorder_.z, 0.0f, w - L);
    const float T = std::clamp(mSliceBorder_.w, 0.0f, h - B);
    const float xs[4] = {0.0f, L, w - R, w};
    const float ys[4] = {0.0f, T, h - B, h};
    const float us[4] = {0.0f, mSliceUVBorder_.x, 1.0f - mSliceUVBorder_.z, 1.0f};
    // Runs from 1 down to 0 because ys is measured from the top while v grows upwards.
    const float vs[4] = {1.0f, 1.0f - mSliceUVBorder_.w, mSliceUVBorder_.y, 0.0f};
    // A middle band of 80 with a centre size of 30 gives 3 columns, each about 26.7 wide.
    const int cx = RepeatCount(w - R - L, mSliceCenterSize.x, mTileSlicedCenter);
    const int cy = RepeatCount(h - B - T, mSliceCenterSize.y, mTileSlicedCenter);

    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv0;
    std::vector<Engine::Vector2> uv1;
    std::vector<int> triangles;
    const auto add = [&](float x, float y, float u, float v) {
        vertices.emplace_back(ox + x, -y - oy, 0.0f);
        uv0.emplace_back(u, v);
        // The second UV set spans the whole quad from 0 to 1, regardless of slices, with 0
        // standing in where a side has no length.
        uv1.emplace_back(w > 0.0f ? x / w : 0.0f, h > 0.0f ? 1.0f - y / h : 0.0f);
    };
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Only the middle row and column repeat, so edges repeat along their length and
            // corners stay single. With cx = 3 and cy = 2 there are 5 by 4 cells, or 80 vertices.
            const int rows = i == 1 ? cy : 1;
            const int columns = j == 1 ? cx : 1;
            const float cellW = (xs[j + 1] - xs[j]) / static_cast<float>(columns);
            const float cellH = (ys[i + 1] - ys[i]) / static_cast<float>(rows);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    const float x0 = xs[j] + cellW * static_cast<float>(c);
                    const float x1 = x0 + cellW;
                    const float y0 = ys[i] + cellH * static_cast<float>(r);
                    const float y1 = y0 + cellH;
                    // Taken before the four corners are added, so the triangles point at this
                    // cell. Cells do not share vertices, because each repeat starts again at its
                    // band's first UV.
                    const int k = static_cast<int>(vertices.size());
                    add(x0, y0, us[j], vs[i]);
                    add(x1, y0, us[j + 1], vs[i]);
                    add(x1, y1, us[j + 1], vs[i + 1]);
                    add(x0, y1, us[j], vs[i + 1]);
                    triangles.insert(triangles.end(), {k, k + 1, k + 2, k + 2, k + 3, k});
                }
            }
        }
    }
    mesh_->Clear();
    // Has to come before the vertices are moved away, since their count sets the number of
    // colours.
    std::vector<Engine::Color> colors(vertices.size(), mColor_);
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(0, std::move(uv0));
    mesh_->SetUVs(1, std::move(uv1));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles));
    mesh_->RecalculateBounds();
}

void TextureQuad::OnDestroy() {
    mesh_.reset();
    if (runtimeMaterial_ != materialOverride) runtimeMaterial_.reset();
}

// ---- ResourceQuad -----------------------------------------------------------------------------

ResourceQuad::ResourceQuad(const ResourceQuad& other)
    : ScriptBehaviour(other), sortingLayer(other.sortingLayer), sortingOrder(other.sortingOrder),
      mColor_(other.mColor_), mSize_(other.mSize_), mKeepAspect_(other.mKeepAspect_),
      mMirrorX_(other.mMirrorX_), mMirrorY_(other.mMirrorY_),
      textureResourcePath_(other.textureResourcePath_), shader_(other.shader_) {}

void ResourceQuad::SetColor(Engine::Color color) {
    mColor_ = color;
    Rebuild();
}
void ResourceQuad::SetAlpha(float alpha) {
    mColor_.a = alpha;
    Rebuild();
}
void ResourceQuad::SetSize(Engine::Vector2 size) {
    mSize_ = size;
    Rebuild();
}
void ResourceQuad::SetKeepAspect(bool value) {
    mKeepAspect_ = value;
    Rebuild();
}
void ResourceQuad::SetMirrorX(bool value) {
    mMirrorX_ = value;
    Rebuild();
}
void ResourceQuad::SetMirrorY(bool value) {
    mMirrorY_ = value;
    Rebuild();
}

void ResourceQuad::SetTextureResource(const std::string& path) {
    if (path == textureResourcePath_) return;
    textureResourcePath_ = path;
    Refresh();
}

// A null shader is accepted and makes Rebuild fall back to the default one.
void ResourceQuad::SetShader(std::shared_ptr<Engine::Shader> shader) {
    if (shader == shader_) return;
    shader_ = std::move(shader);
    // The next rebuild makes a material with the new shader.
    material_.reset();
    Rebuild();
}

std::shared_ptr<Engine::Material> ResourceQuad::Material() const {
    auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

void ResourceQuad::Refresh() {
    LoadTexture();
    Rebuild();
}

// An empty path clears the texture, so the quad is then drawn without one.
void ResourceQuad::LoadTexture() {
    loadedTexture_ = textureResourcePath_.empty()
                         ? nullptr
                         : Engine::Resources::Load<Engine::Texture2D>(textureResourcePath_);
}

void ResourceQuad::Rebuild() {
    auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr) return;
    if (!shader_) shader_ = Engine::Shader::Find(DefaultShader);
    if (!material_) {
        material_ = NewMaterial(shader_);
    } else if (material_->shader() != shader_) {
        material_->SetShader(shader_);
    }
    renderer->SetSharedMaterial(material_);
    // Set even when null, so a texture removed by LoadTexture also leaves the material.
    material_->SetMainTexture(loadedTexture_);
    if (material_->HasProperty(TextureQuad::ColorPropertyName()))
        material_->SetColor(TextureQuad::ColorPropertyName(), mColor_);
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(sortingOrder);
    if (!mesh_) mesh_ = NewMesh("ResourceQuad");
    FillPlain(*mesh_, Fit(mSize_, mKeepAspect_, loadedTexture_.get()), PlainUVs(mMirrorX_, mMirrorY_),
              mColor_);
    if (auto* filter = gameObject()->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh_);
}

void ResourceQuad::OnDestroy() {
    mesh_.reset();
    material_.reset();
}

// ---- SimpleScalePulsator ----------------------------------------------------------------------

void SimpleScalePulsator::BeginPulsator(float speed, float scaleMultiplier) {
    originalScale_ = transform()->localScale();
    speed_ = speed;
    scaleMultiplier_ = scaleMultiplier;
    elapsed_ = KorvaneModules::Random::EngineRandom().RangeFloat(0.0f, 1.0f);
    pulsate_ = true;
}

// Writes back the scale saved by BeginPulsator, so it belongs after that call.
void SimpleScalePulsator::StopPulsate() {
    pulsate_ = false;
    transform()->SetLocalScale(originalScale_);
}

void SimpleScalePulsator::Update() {
    if (!pulsate_) return;
    // speed_ counts cycles per second. At speed 2 and 0.125 seconds the sine is 1, so a multiplier
    // of 0.1 gives 1.1 times the saved scale. Working from the saved scale keeps errors from
    // adding up over frames.
    const float s = std::sin(elapsed_ * speed_ * 2.0f * std::numbers::pi_v<float>) * scaleMultiplier_;
    elapsed_ += Engine::Time::deltaTime();
    transform()->SetLocalScale(originalScale_ * (1.0f + s));
}

} // namespace BoardEngine
