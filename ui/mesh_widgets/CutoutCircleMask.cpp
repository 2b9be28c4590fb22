/*
 * Draws a rectangle with a circular hole, using a mask texture that is transparent inside a radius
 * and opaque outside. EnsureMask, run from Awake and Update, takes the supplied mask or generates
 * one, and builds a sprite over it. OnPopulateMesh maps the whole mask onto a scaled middle quad
 * and fills the rest of the rect with opaque strips. A generated texture belongs to this
 * component, which destroys it; a supplied one is just referenced.
 */
#include "ui/mesh_widgets/CutoutCircleMask.h"

#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KorvaneModules::KorvaneUI {

// A copy makes its own mask when it needs one.
CutoutCircleMask::CutoutCircleMask(const CutoutCircleMask& other)
    : Graphic(other), holeSize(other.holeSize), centreRadius(other.centreRadius),
      precalculatedCutoutMask(other.precalculatedCutoutMask) {}

std::shared_ptr<Engine::Texture2D> CutoutCircleMask::GenerateMask(int side, float radius) {
    auto texture = std::make_shared<Engine::Texture2D>(side, side);
    texture->SetName("CutoutCircleMask");
    const float c = static_cast<float>(side) / 2.0f;
    std::vector<Engine::Color32> texels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const float dx = c - static_cast<float>(i);
            const float dy = c - static_cast<float>(j);
            // Distance is a fraction of half the side: with side 512 and radius 0.5, texels closer
            // than 128 to the centre are transparent. At a radius up to 1 the left column stays
            // opaque, since dx / c is 1 there, and OnPopulateMesh relies on that.
            const bool opaque = std::sqrt(dx * dx + dy * dy) / c >= radius;
            texels[static_cast<std::size_t>(j) * static_cast<std::size_t>(side) +
                   static_cast<std::size_t>(i)] =
                opaque ? Engine::Color32(255, 255, 255, 255) : Engine::Color32(0, 0, 0, 0);
        }
    }
    texture->SetPixels32(texels);
    texture->Apply();
    return texture;
}

void CutoutCircleMask::EnsureMask() {
    if (precalculatedCutoutMask && maskTexture_ != precalculatedCutoutMask) {
        // Destroy comes before the pointer is replaced, and for a generated texture only, as a
        // supplied one may be shared with copies of this component.
        if (generated_ && maskTexture_) maskTexture_->Destroy();
        generated_ = false;
        maskTexture_ = precalculatedCutoutMask;
        // The sprite was built over the old texture, so it has to be made again below.
        sprite_.reset();
    }
    if (!maskTexture_) {
        // A 1920 by 1080 screen gives a side of 1920; 512 is the floor for small screens.
        const int side = std::max({Engine::Screen::width(), Engine::Screen::height(), 512});
        maskTexture_ = GenerateMask(side, centreRadius);
        generated_ = true;
    }
    if (!sprite_) {
        const auto side = static_cast<float>(maskTexture_->width());
        sprite_ = Engine::Sprite::Create(maskTexture_,
                                         Engine::Rect(0, 0, side, static_cast<float>(maskTexture_->height())),
                                         {0.5f, 0.5f}, 100.0f);
    }
}

std::shared_ptr<Engine::Texture2D> CutoutCircleMask::mainTexture() const {
    return maskTexture_ ? maskTexture_ : Engine::Texture2D::whiteTexture();
}

void CutoutCircleMask::Awake() {
    EnsureMask();
}

void CutoutCircleMask::Update() {
    // Picks up a supplied mask that was assigned or swapped after Awake; with nothing changed the
    // call creates nothing.
    EnsureMask();
}

void CutoutCircleMask::OnDestroy() {
    if (generated_ && maskTexture_) maskTexture_->Destroy();
    maskTexture_.reset();
    sprite_.reset();
}

void CutoutCircleMask::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    const auto* rt = rectTransform();
    if (rt == nullptr) return;
    const Engine::Rect r = rt->rect();
    const Engine::Color32 c(color());
    const float s = holeSize;
    const float x0 = r.x;
    const float y0 = r.y;
    const float x1 = r.x + r.width;
    const float y1 = r.y + r.height;
    auto quad = [&](float ax, float ay, float bx, float by, Engine::Vector4 u0, Engine::Vector4 u1,
                    Engine::Vector4 u2, Engine::Vector4 u3) {
        // Triangle indices count from the vertices already added, since up to five quads share one
        // helper.
        const int start = vh.currentVertCount();
        vh.AddVert({ax, ay, 0.0f}, c, u0);
        vh.AddVert({ax, by, 0.0f}, c, u1);
        vh.AddVert({bx, by, 0.0f}, c, u2);
        vh.AddVert({bx, ay, 0.0f}, c, u3);
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    };
    // Scaling is about the local origin: a rect from -100 to 100 with s = 0.5 gives a middle quad
    // from -50 to 50.
    quad(s * x0, s * y0, s * x1, s * y1, {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0});
    // At 1 the middle quad already covers the rect and the strips would have no area.
    if (s < 1.0f) {
        // The strips read the mask's left edge, which is opaque.
        const Engine::Vector4 bottom{0, 0, 0, 0};
        const Engine::Vector4 top{0, 1, 0, 0};
        quad(x0, y0, s * x0, y1, bottom, top, top, bottom);         // left
        quad(s * x1, y0, x1, y1, bottom, top, top, bottom);         // right
        quad(s * x0, s * y1, s * x1, y1, bottom, top, top, bottom); // top
        quad(s * x0, y0, s * x1, s * y0, bottom, top, top, bottom); // bottom
    }
}

} // namespace KorvaneModules::KorvaneUI
