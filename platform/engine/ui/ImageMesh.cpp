/*
 * Builds the vertices and triangles of an image from its rectangle, sprite and type.
 * OnPopulateMesh clears the mesh, then tries the sliced, tiled and filled cases in turn, each of
 * which returns once it has drawn. An image that meets none of their conditions, such as a tiled
 * one with no sprite, ends as a single stretched quad. Positions come from the RectTransform and
 * texture coordinates from the effective sprite, or the whole 0 to 1 range without one.
 */
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::UI {
namespace {

// A point on the rectangle's edge in the direction `angle` (radians, 0 = up, clockwise) from its centre.
Vector2 EdgePoint(Rect r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    // Distance along the ray to the vertical sides; sy is the same for the horizontal ones, and
    // the nearer hit wins. In a 200 by 100 rectangle at 45 degrees, sx is about 141 and sy about
    // 71, so the point lies 50 right and 50 up, on the top edge. A ray parallel to a pair of sides
    // gets 1e30 instead of a division by almost zero, so the other pair decides.
    const float sx = std::abs(dx) > 1e-6f ? (r.width / 2) / std::abs(dx) : 1e30f;
    const float sy = std::abs(dy) > 1e-6f ? (r.height / 2) / std::abs(dy) : 1e30f;
    const float s = std::min(sx, sy);
    return {c.x + dx * s, c.y + dy * s};
}

// More tiles than this would cost more than they show: the tiles grow instead.
constexpr float kMaxTiles = 4096.0f;

// `quv` packs the minimum u and v in x and y, and the maximum in z and w. Indices are offset by
// the vertex count on entry, so quads can be appended one after another to the same mesh.
void AddQuad(VertexHelper& vh, Rect q, Vector4 quv, Color32 color) {
    const int start = vh.currentVertCount();
    vh.AddVert({q.xMin(), q.yMin(), 0.0f}, color, {quv.x, quv.y, 0, 0});
    vh.AddVert({q.xMin(), q.yMax(), 0.0f}, color, {quv.x, quv.w, 0, 0});
    vh.AddVert({q.xMax(), q.yMax(), 0.0f}, color, {quv.z, quv.w, 0, 0});
    vh.AddVert({q.xMax(), q.yMin(), 0.0f}, color, {quv.z, quv.y, 0, 0});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start, start + 2, start + 3);
}

} // namespace

std::shared_ptr<Texture2D> Image::mainTexture() const {
    return overrideSprite() ? overrideSprite()->texture() : nullptr;
}

bool Image::HasCustomMesh() const {
    return true;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Comes before every early return, so an image with nothing to draw ends up with an empty mesh
    // and not its previous one.
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    // The local hides the method of the same name even inside its own initialiser, so `this->` is
    // required.
    const Color32 color(this->color());
    const auto& sprite = overrideSprite();
    const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
    auto uvAt = [&](Vector2 p) {
        // The lower bound on the divisor keeps a rectangle of zero width or height from dividing
        // by zero.
        return Vector4(Mathf::Lerp(uv.x, uv.z, (p.x - r.x) / std::max(1e-6f, r.width)),
                       Mathf::Lerp(uv.y, uv.w, (p.y - r.y) / std::max(1e-6f, r.height)), 0, 0);
    };
    if (type_ == Type::Sliced && sprite && sprite->border() != Vector4()) {
        const Vector4 b = sprite->border();
        // Scales the borders on screen only; the texture cuts below stay in texels. With a
        // rectangle from 0 to 100, side borders of 10 and a multiplier of 2, xs is 0, 5, 95, 100,
        // while the u cuts still lie 10 texels inside the sprite.
        const float borderScale = 1.0f / pixelsPerUnitMultiplier_;
        const float xs[4] = {r.xMin(), r.xMin() + b.x * borderScale, r.xMax() - b.z * borderScale, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b.y * borderScale, r.yMax() - b.w * borderScale, r.yMax()};
        const Rect sr = sprite->rect();
        const auto tw = static_cast<float>(sprite->texture()->width());
        const auto th = static_cast<float>(sprite->texture()->height());
        const float us[4] = {sr.xMin() / tw, (sr.xMin() + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
        const float vs[4] = {sr.yMin() / th, (sr.yMin() + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Leaves out the middle of the nine cells, so only the frame is drawn.
                if (x == 1 && y == 1 && !fillCenter_) continue;
                AddQuad(vh, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                        {us[x], vs[y], us[x + 1], vs[y + 1]}, color);
            }
        }
        return;
    }
    if (type_ == Type::Tiled && sprite && sprite->rect().width > 0.0f && sprite->rect().height > 0.0f &&
        r.width > 0.0f && r.height > 0.0f) {
        // Tiles at the sprite's own size from the bottom-left corner; the last row and column
        // are cut, not squeezed.
        float tw = sprite->rect().width / pixelsPerUnitMultiplier_;
        float th = sprite->rect().height / pixelsPerUnitMultiplier_;
        // Dividing by a huge multiplier can bring a tile down to zero, which would make the counts
        // below infinite. The negated test also catches NaN.
        if (!(tw > 0.0f) || !(th > 0.0f)) return;
        const float count = (r.width / tw) * (r.height / th);
        if (count > kMaxTiles) {
            // Both sides grow by the square root, so the area ratio drops to the limit and the
            // tile keeps its shape. A 1280 by 1280 rectangle with tiles of 10 gives 16384; the
            // factor is 2, and tiles of 20 give 4096.
            const float grow = std::sqrt(count / kMaxTiles);
            tw *= grow;
            th *= grow;
        }
        // The small subtraction stops rounding noise such as 3.00001 from adding a sliver of a
        // fourth column. A width of 250 with tiles of 100 gives 2.5, hence 3 columns; the last is
        // 50 wide and takes half of the sprite's u range.
        const int columns = std::max(1, static_cast<int>(std::ceil(r.width / tw - 1e-4f)));
        const int rows = std::max(1, static_cast<int>(std::ceil(r.height / th - 1e-4f)));
        for (int y = 0; y < rows; ++y) {
            const float y0 = r.yMin() + th * static_cast<float>(y);
            const float y1 = std::min(r.yMax(), y0 + th);
            for (int x = 0; x < columns; ++x) {
                const float x0 = r.xMin() + tw * static_cast<float>(x);
                const float x1 = std::min(r.xMax(), x0 + tw);
                AddQuad(vh, Rect::MinMaxRect(x0, y0, x1, y1),
                        {uv.x, uv.y, Mathf::Lerp(uv.x, uv.z, (x1 - x0) / tw),
                         Mathf::Lerp(uv.y, uv.w, (y1 - y0) / th)},
                        color);
            }
        }
        return;
    }
    if (type_ == Type::Filled) {
        const float f = fillAmount_;
        // Without this, a zero fill would still emit triangles with no area.
        if (f <= 0.0f) return;
        if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
            Rect q = r;
            const bool fromEnd = fillOrigin_ == 1;
            if (fillMethod_ == FillMethod::Horizontal) {
                // The quad is cropped, and uvAt then picks the matching part of the sprite. At
                // 0.25 of a width of 200 from the right, the quad is the last 50 units and shows u
                // from 0.75 to 1 of the sprite's range.
                q.width = r.width * f;
                if (fromEnd) q.x = r.xMax() - q.width;
            } else {
                q.height = r.height * f;
                if (fromEnd) q.y = r.yMax() - q.height;
            }
            const Vector4 a = uvAt(q.min());
            const Vector4 b = uvAt(q.max());
            AddQuad(vh, q, {a.x, a.y, b.x, b.y}, color);
            return;
        }
        // Radial fills: a fan from the centre (Radial360) sweeping fillAmount of a turn.
        const float turn = fillMethod_ == FillMethod::Radial360   ? 2 * std::numbers::pi_v<float>
                           : fillMethod_ == FillMethod::Radial180 ? std::numbers::pi_v<float>
                                                                  : std::numbers::pi_v<float> / 2;
        // EdgePoint measures angles clockwise, so a negative sweep runs the other way. Radial180
        // at 0.5 covers 90 degrees.
        const float sweep = turn * f * (fillClockwise_ ? 1.0f : -1.0f);
        // Origins 0, 1, 2 and 3 start at up, right, down and left.
        const float start = static_cast<float>(fillOrigin_) * std::numbers::pi_v<float> / 2;
        // Detail follows the amount filled: 0.25 gives 16 steps, and tiny fills are raised to 2.
        const int steps = std::max(2, static_cast<int>(64 * f));
        const int base = vh.currentVertCount();
        const Vector2 centre = r.center();
        vh.AddVert({centre.x, centre.y, 0.0f}, color, uvAt(centre));
        for (int i = 0; i <= steps; ++i) {
            const Vector2 p = EdgePoint(r, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
            vh.AddVert({p.x, p.y, 0.0f}, color, uvAt(p));
            // Edge point i has index base + 1 + i, so each triangle joins the centre to the
            // previous point and this one. The first point has no predecessor and adds none.
            if (i > 0) vh.AddTriangle(base, base + i, base + i + 1);
        }
        return;
    }
    if (preserveAspect_ && sprite && sprite->rect().height > 0.0f && r.height > 0.0f) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        Rect q = r;
        // Shrinks whichever side is too long for the sprite. A square sprite in a 200 by 100
        // rectangle has aspect 1 against 2, so the width becomes 100.
        if (r.width / r.height > aspect) {
            q.width = r.height * aspect;
        } else {
            q.height = r.width / aspect;
        }
        // Resizing kept the corner in place, so the quad is moved back to the middle.
        q.SetCenter(r.center());
        r = q;
    }
    AddQuad(vh, r, uv, color);
}

} // namespace Engine::UI
