/*
 * Turns a material's named shader into an ordinary texture computed on the CPU, so a draw command
 * needs only a texture and UVs to show it. Apply picks the look by shader name: the two SDF looks
 * build a texture for the mesh's UV bounds and rewrite the command's UVs, while everything else
 * goes through TextureFor and changes the texture alone. Finished textures are kept in two static
 * maps and one static slot inside the highlight overlay, none of them locked, so calls belong on
 * one thread. Entries hold their inputs weakly and their results strongly, and both maps purge
 * entries with dead inputs before a lookup.
 */
#include "platform/engine/backend/MaterialLooks.h"

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Engine::MaterialLooks {
namespace {

// Limit for each of the two maps. A full map is emptied whole before the next insert, and textures
// already handed out live on through their shared pointers.
constexpr std::size_t kMaxCached = 128;

// Identifies a gradient by address and revision, so editing its texels in place also makes a new
// key. The default value stands for no gradient.
struct LutRef {
    const Texture2D* texture = nullptr;
    std::uint64_t revision = 0;
    auto operator<=>(const LutRef&) const = default;
};

// Everything the gradient look depends on. The addresses are bare and keep nothing alive; the weak
// pointers in Cached tell whether they still mean the same textures.
struct Key {
    const Texture2D* source;
    std::uint64_t sourceRevision;
    LutRef a;
    LutRef b;
    int blend; // in 1/64 steps, so an animated blend reuses a few textures
    // Also in 1/64 steps, wrapped to 0..63.
    int phase;
    auto operator<=>(const Key&) const = default;
};

// The weak pointers let the inputs die while their result is cached, which is the signal to drop
// the entry.
struct Cached {
    std::weak_ptr<Texture2D> source;
    std::weak_ptr<Texture2D> lutA;
    std::weak_ptr<Texture2D> lutB;
    std::shared_ptr<Texture2D> result;
};

std::map<Key, Cached>& Cache() {
    static std::map<Key, Cached> cache;
    return cache;
}

LutRef RefOf(const std::shared_ptr<Texture2D>& t) {
    return t ? LutRef{t.get(), t->revision()} : LutRef{};
}

// Reads the gradient's first row only, blending the two nearest texels. With 5 texels and t = 0.6,
// x is 2.4, so texel 2 is mixed 40% towards texel 3. At t = 1 both indices are the last texel. A
// gradient without a full first row gives white.
Color Sample(const Texture2D& lut, float t) {
    const auto& texels = lut.texels();
    const int w = lut.width();
    if (texels.size() < static_cast<std::size_t>(w) || w <= 0) return Color::white;
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(w - 1);
    const int i0 = static_cast<int>(std::floor(x));
    const int i1 = std::min(w - 1, i0 + 1);
    return Color::Lerp(texels[static_cast<std::size_t>(i0)], texels[static_cast<std::size_t>(i1)],
                       x - static_cast<float>(i0));
}

} // namespace

// The darkening outside the tutorial highlights: black, opaque by "_Darkness" (0.7 unset) where the
// highlights mask is clear, and clear where the mask is opaque. Without a mask it darkens everything.
std::shared_ptr<Texture2D> HighlightOverlayTexture(const Material& material) {
    const float darkness =
        std::clamp(material.HasProperty("_Darkness") ? material.GetFloat("_Darkness") : 0.7f, 0.0f, 1.0f);
    const std::shared_ptr<Texture2D> mask =
        Shader::GetGlobalTexture(HighlightConstants::HighlightsTextureName);
    struct Last {
        std::weak_ptr<Texture2D> mask;
        std::uint64_t revision = 0;
        float darkness = -1.0f;
        std::shared_ptr<Texture2D> result;
    };
    // One slot is enough while the mask and darkness stay the same from call to call. It holds the
    // mask weakly, so the slot never prolongs the mask's life.
    static Last last;
    const bool hasMask = IsAlive(mask);
    // Neither pointer ordering before the other means both share one owner, which is tested
    // without locking the weak pointer. For the case without a mask, the stored pointer is empty,
    // which counts as expired, and the stored revision is 0.
    if (last.result && last.darkness == darkness &&
        (hasMask ? (!last.mask.owner_before(mask) && !mask.owner_before(last.mask) &&
                    last.revision == mask->revision())
                 : last.mask.expired() && last.revision == 0))
        return last.result;
    // One texel per mask texel; without a mask the darkening is uniform, so a single texel does.
    const int width = hasMask ? mask->width() : 1;
    const int height = hasMask ? mask->height() : 1;
    auto out = std::make_shared<Texture2D>(width, height);
    out->SetName("TutorialHighlightOverlay");
    out->SetWrapMode(TextureWrapMode::Clamp);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float full = darkness * 255.0f;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Mask alpha is how far the overlay is open. With darkness 0.8, full is 204, and a mask
        // alpha of 51 (0.2 open) gives an overlay alpha of 163.
        const float open = hasMask ? static_cast<float>(mask->texels()[i].a) / 255.0f : 0.0f;
        pixels[i] = Color32(0, 0, 0, static_cast<std::uint8_t>(std::lround(full * (1.0f - open))));
    }
    out->SetPixels32(pixels);
    out->Apply(false);
    last = {hasMask ? mask : nullptr, hasMask ? mask->revision() : 0, darkness, out};
    return out;
}

std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Texture2D>& texture, const Material& material) {
    // The overlay depends only on the material and the global mask; the texture passed in is
    // ignored.
    if (material.shader() && (material.shader()->name() == HighlightOverlayShaderName ||
                              material.shader()->name() == FadeableHighlightOverlayShaderName))
        return HighlightOverlayTexture(material);
    // The common path: any other shader gets its own texture back, null included.
    if (!material.shader() || material.shader()->name() != "UI/LumaToGradient") return texture;
    const std::shared_ptr<Texture2D> source =
        texture && texture->IsAlive() ? texture : Texture2D::whiteTexture();
    std::shared_ptr<Texture2D> lutA = material.GetTexture("_GradientTex");
    // Without a living gradient there is nothing to look up, so the plain image is shown.
    if (!IsAlive(lutA)) return source;
    const bool blend = material.IsKeywordEnabled("LUMA_GRADIENT_BLEND");
    std::shared_ptr<Texture2D> lutB = blend ? material.GetTexture("_GradientTexB") : nullptr;
    if (!IsAlive(lutB)) lutB = nullptr;
    // Zero without a second gradient, so a leftover blend value does not split the cache.
    const float blendT = lutB ? std::clamp(material.GetFloat("_GradientBlend"), 0.0f, 1.0f) : 0.0f;
    const float phase =
        material.IsKeywordEnabled("LUMA_GRADIENT_PHASE") ? material.GetFloat("_GradientPhase") : 0.0f;
    // Only the phase's fraction counts: 1.25 becomes 16 and -0.25 becomes 48. A fraction that
    // rounds up to 64 is a full turn, which the modulo brings back to 0.
    const Key key{source.get(),
                  source->revision(),
                  RefOf(lutA),
                  RefOf(lutB),
                  static_cast<int>(std::lround(blendT * 64.0f)),
                  static_cast<int>(std::lround((phase - std::floor(phase)) * 64.0f)) % 64};
    auto& cache = Cache();
    // Must run before the lookup: a new texture may be allocated at a dead one's address and would
    // otherwise match its key. The second gradient is tested only when the key has one, since an
    // empty weak pointer always reads as expired.
    std::erase_if(cache, [](const auto& entry) {
        return entry.second.source.expired() || entry.second.lutA.expired() ||
               (entry.first.b.texture != nullptr && entry.second.lutB.expired());
    });
    if (auto it = cache.find(key); it != cache.end()) return it->second.result;
    if (cache.size() >= kMaxCached) cache.clear();

    auto out = std::make_shared<Texture2D>(source->width(), source->height());
    out->SetName(source->name() + " (gradient)");
    out->SetFilterMode(source->filterMode());
    out->SetWrapMode(source->wrapMode());
    const auto& in = source->texels();
    std::vector<Color32> pixels(in.size());
    // Phase and blend are taken back from the key, not from the material, so the pixels match the
    // key whichever value within the step came first.
    const float phaseT = static_cast<float>(key.phase) / 64.0f;
    const float mix = static_cast<float>(key.blend) / 64.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Color c = in[i];
        float t = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        // Wraps past the gradient's end: 0.75 with phase 0.5 becomes 0.25. Skipped at phase 0,
        // where wrapping would send pure white from the end of the gradient to its start.
        if (phaseT > 0.0f) t = t + phaseT - std::floor(t + phaseT);
        Color g = Sample(*lutA, t);
        if (lutB) g = Color::Lerp(g, Sample(*lutB, t), mix);
        // The gradient's alpha scales the image's alpha, so the sprite keeps its silhouette.
        g.a *= c.a;
        pixels[i] = Color32(g);
    }
    out->SetPixels32(pixels);
    out->Apply();
    cache[key] = {source, lutA, lutB ? std::weak_ptr<Texture2D>(lutB) : std::weak_ptr<Texture2D>(), out};
    return out;
}

namespace {

// Generated looks, by a text key of everything they depend on.
struct Generated {
    // When this texture dies the entry goes at the next Recall.
    std::weak_ptr<Texture2D> source;
    std::shared_ptr<Texture2D> texture;
};
std::map<std::string, Generated>& GeneratedCache() {
    static std::map<std::string, Generated> cache;
    return cache;
}

// Stores a finished look and returns it; the entry lasts no longer than `source`.
std::shared_ptr<Texture2D> Remember(std::string key, const std::shared_ptr<Texture2D>& source,
                                    std::shared_ptr<Texture2D> texture) {
    auto& cache = GeneratedCache();
    if (cache.size() >= kMaxCached) cache.clear();
    cache[std::move(key)] = {source, texture};
    return texture;
}

// Null on a miss. Dead entries are purged first because the image keys contain an address that may
// be reused.
std::shared_ptr<Texture2D> Recall(const std::string& key) {
    auto& cache = GeneratedCache();
    std::erase_if(cache, [](const auto& e) { return e.second.source.expired(); });
    const auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second.texture;
}

// Numbers are written with six decimals, so values that differ by less share a key. The comma
// keeps neighbours apart: 1 and 2.5 give "1.000000,2.500000,".
std::string KeyOf(std::initializer_list<float> values) {
    std::string key;
    for (float v : values)
        key += std::to_string(v) + ",";
    return key;
}

struct UvBounds {
    // Starts inside out, so the first vertex sets all four bounds.
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
};

// An empty mesh would leave the bounds inside out; both looks return before calling this without
// vertices.
UvBounds BoundsOf(const UI::VertexHelper& mesh) {
    UvBounds b;
    for (const auto& v : mesh.vertices()) {
        b.u0 = std::min(b.u0, v.uv0.x);
        b.v0 = std::min(b.v0, v.uv0.y);
        b.u1 = std::max(b.u1, v.uv0.x);
        b.v1 = std::max(b.v1, v.uv0.y);
    }
    return b;
}

// The mesh's UVs spread over 0..1 of a texture made for its UV bounds.
void RemapUvs(DrawCommand& cmd, const UI::VertexHelper& mesh, const UvBounds& b) {
    // A mesh with no extent along an axis divides by 1 instead of 0, and all its UVs there become
    // 0.
    const float du = b.u1 - b.u0 > 0.0f ? b.u1 - b.u0 : 1.0f;
    const float dv = b.v1 - b.v0 > 0.0f ? b.v1 - b.v0 : 1.0f;
    const auto& vertices = mesh.vertices();
    for (std::size_t i = 0; i < cmd.vertices.size() && i < vertices.size(); ++i)
        cmd.vertices[i].uv = {(vertices[i].uv0.x - b.u0) / du, (vertices[i].uv0.y - b.v0) / dv};
}

// Stands for a whole ramp by its middle texel: row 2 of an atlas 256 wide reads index 640. A
// negative row or a missing atlas gives a transparent colour, so that part is not drawn.
Color RampMiddle(const Material& material, float row) {
    const auto atlas = material.GetTexture("_RampAtlas");
    if (row < 0.0f || !IsAlive(atlas)) return Color(0, 0, 0, 0);
    const int y = std::clamp(static_cast<int>(row), 0, atlas->height() - 1);
    const auto& texels = atlas->texels();
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas->width()) +
                           static_cast<std::size_t>(atlas->width() / 2);
    return at < texels.size() ? Color(texels[at]) : Color::white;
}

void SdfShapeLook(DrawCommand& cmd, const Material& material, const UI::VertexHelper& mesh) {
    if (mesh.vertices().empty()) return;
    const UvBounds b = BoundsOf(mesh);
    // The first vertex speaks for the whole mesh. The shape's half width and half height are read
    // here, in the same units as uv0, whose origin is the shape's centre.
    const Vector4 half4 = mesh.vertices().front().uv1;
    const Vector4 geo = material.GetVector("_Geo");
    const Color fill =
        geo.y > 0.0f ? RampMiddle(material, material.GetVector("_FillP").z) : Color(0, 0, 0, 0);
    const Color stroke =
        geo.z > 0.0f ? RampMiddle(material, material.GetVector("_StrokeP").z) : Color(0, 0, 0, 0);
    // About one texel per UV unit. A shape 300 units wide gets 256 texels and is stretched by the
    // remapped UVs.
    const int w = std::clamp(static_cast<int>(b.u1 - b.u0), 8, 256);
    const int h = std::clamp(static_cast<int>(b.v1 - b.v0), 8, 256);
    const std::string key =
        "shape:" + KeyOf({b.u0, b.v0, b.u1, b.v1, half4.x, half4.y, geo.x, geo.w, fill.r, fill.g, fill.b,
                          fill.a, stroke.r, stroke.g, stroke.b, stroke.a});
    auto texture = Recall(key);
    if (!texture) {
        texture = std::make_shared<Texture2D>(w, h);
        texture->SetName("SdfShape look");
        const float hx = half4.x;
        const float hy = half4.y;
        // A corner radius cannot exceed the shorter half side.
        const float r = std::clamp(geo.x, 0.0f, std::min(hx, hy));
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                // Sampled at texel centres, hence the half.
                const float px =
                    b.u0 + (static_cast<float>(i) + 0.5f) / static_cast<float>(w) * (b.u1 - b.u0);
                const float py =
                    b.v0 + (static_cast<float>(j) + 0.5f) / static_cast<float>(h) * (b.v1 - b.v0);
                // Signed distance to the rounded rectangle, negative inside. With half sizes 50
                // and 20 and radius 10, the centre gives -20, while the point (48, 18) gives about
                // 1.3 and lies outside the rounded corner.
                const float qx = std::abs(px) - hx + r;
                const float qy = std::abs(py) - hy + r;
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
                // The stroke is an inner band `geo.w` wide: at width 3, a distance of -2 is stroke
                // and -5 is fill.
                Color c = (geo.z > 0.0f && d > -geo.w) ? stroke : fill;
                // Softens the edge over one unit: alpha is full at -0.5, half at 0 and gone at
                // 0.5.
                c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
                pixels[static_cast<std::size_t>(j * w + i)] = Color32(c);
            }
        }
        texture->SetPixels32(pixels);
        texture->Apply();
        // A shape has no source image, so the white texture serves as the one whose lifetime the
        // entry follows.
        Remember(key, Texture2D::whiteTexture(), texture);
    }
    cmd.texture = texture;
    RemapUvs(cmd, mesh, b);
}

void SdfImageLook(DrawCommand& cmd, const Material& material, const UI::VertexHelper& mesh) {
    const auto source = material.GetTexture("_MainTex");
    // Leaves the command's texture and UVs as they were.
    if (!IsAlive(source) || mesh.vertices().empty()) return;
    const UvBounds b = BoundsOf(mesh);
    const Vector4 outer = mesh.vertices().front().uv1;
    const Color stroke = material.GetColor("_StrokeColor");
    const float unitsPerTexel = std::max(mesh.vertices().front().uv2.x, 0.001f);
    // Stroke width converted to texels: width 3 at 0.5 units per texel reaches 6. The cap of 8
    // bounds the neighbour search below, and a transparent stroke skips it.
    const int reach =
        stroke.a > 0.0f
            ? std::clamp(static_cast<int>(std::lround(material.GetFloat("_StrokeWidth") / unitsPerTexel)), 1,
                         8)
            : 0;
    // Keeps the source's resolution over the mesh's UV range: half of a 128-texel width gives 64.
    const int w = std::clamp(static_cast<int>((b.u1 - b.u0) * static_cast<float>(source->width())), 1, 512);
    const int h = std::clamp(static_cast<int>((b.v1 - b.v0) * static_cast<float>(source->height())), 1, 512);
    const std::string key = "sdf:" + std::to_string(reinterpret_cast<std::uintptr_t>(source.get())) + ":" +
                            std::to_string(source->revision()) + ":" +
                            KeyOf({b.u0, b.v0, b.u1, b.v1, outer.x, outer.y, outer.z, outer.w, stroke.r,
                                   stroke.g, stroke.b, stroke.a, static_cast<float>(reach)});
    auto texture = Recall(key);
    if (!texture) {
        texture = std::make_shared<Texture2D>(w, h);
        texture->SetName(source->name() + " (outline)");
        const auto& in = source->texels();
        auto alphaAt = [&](int i, int j) {
            const float u = b.u0 + (static_cast<float>(i) + 0.5f) / static_cast<float>(w) * (b.u1 - b.u0);
            const float v = b.v0 + (static_cast<float>(j) + 0.5f) / static_cast<float>(h) * (b.v1 - b.v0);
            // UVs beyond the sprite's own rectangle read as clear, so an atlas neighbour neither
            // shows nor gets outlined. This also lets the outline search step past the texture's
            // edges, as positions are turned into UVs before any texel is indexed.
            if (u < outer.x || u > outer.z || v < outer.y || v > outer.w) return Color(0, 0, 0, 0);
            const int x =
                std::clamp(static_cast<int>(u * static_cast<float>(source->width())), 0, source->width() - 1);
            const int y = std::clamp(static_cast<int>(v * static_cast<float>(source->height())), 0,
                                     source->height() - 1);
            return Color(in[static_cast<std::size_t>(y * source->width() + x)]);
        };
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Color c = alphaAt(i, j);
                // Only texels less than half opaque can become outline; the sprite's body keeps
                // its colours.
                if (c.a < 0.5f && reach > 0) {
                    bool near = false;
                    for (int dy = -reach; dy <= reach && !near; ++dy) {
                        for (int dx = -reach; dx <= reach && !near; ++dx) {
                            // The search area is a disc, which rounds the outline's corners: at
                            // reach 2, offset (2, 0) counts and (2, 1) does not.
                            if (dx * dx + dy * dy <= reach * reach && alphaAt(i + dx, j + dy).a >= 0.5f)
                                near = true;
                        }
                    }
                    if (near) c = stroke;
                }
                pixels[static_cast<std::size_t>(j * w + i)] = Color32(c);
            }
        }
        texture->SetPixels32(pixels);
        texture->Apply();
        Remember(key, source, texture);
    }
    cmd.texture = texture;
    RemapUvs(cmd, mesh, b);
}

} // namespace

// The command's vertices must already be filled from `mesh`, since the SDF looks write new UVs
// into them by index.
void Apply(DrawCommand& cmd, const Material& material, const UI::VertexHelper& mesh) {
    // A view of the name: a conditional between it and an empty string would copy it every frame.
    const std::string_view shader = material.shader() ? std::string_view(material.shader()->name()) : "";
    if (shader == "UI/SdfShape") {
        SdfShapeLook(cmd, material, mesh);
    } else if (shader == "UI/SdfImage") {
        SdfImageLook(cmd, material, mesh);
    } else {
        cmd.texture = TextureFor(cmd.texture, material);
    }
}

// Commands that still hold one of these textures keep it alive.
void ClearCache() {
    Cache().clear();
    GeneratedCache().clear();
}

} // namespace Engine::MaterialLooks
