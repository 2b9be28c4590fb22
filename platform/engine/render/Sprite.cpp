#include "platform/engine/render/Sprite.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture");
        texture = Texture2D::Placeholder();
        sprite->placeholder_ = true;
    }
    // Written as a negated test so that NaN is refused along with zero and negatives; bounds
    // divides by this value.
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite.Create: pixels per unit must be positive");
        pixelsPerUnit = 100.0f;
    }
    sprite->name_ = texture->name();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    // Stored in texels from here on: a centred pivot in a 64 by 32 region becomes (32, 16).
    sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

Bounds Sprite::bounds() const {
    const Vector3 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f};
    // The box is offset so the pivot falls on the origin: a 200 by 100 region at 100 per unit with
    // its pivot in the bottom-left corner has size (2, 1) and centre (1, 0.5).
    const Vector3 center{(rect_.width / 2 - pivot_.x) / pixelsPerUnit_,
                         (rect_.height / 2 - pivot_.y) / pixelsPerUnit_, 0.0f};
    return Bounds(center, size);
}

Vector4 Sprite::uvRect() const {
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    return {rect_.xMin() / w, rect_.yMin() / h, rect_.xMax() / w, rect_.yMax() / h};
}

Vector4 Sprite::innerUV() const {
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    // In a texture 100 texels wide, a region from 0 to 50 with borders of 10 left and 5 right
    // spans u from 0.1 to 0.45.
    return {(rect_.xMin() + border_.x) / w, (rect_.yMin() + border_.y) / h, (rect_.xMax() - border_.z) / w,
            (rect_.yMax() - border_.w) / h};
}

int Sprite::GetSecondaryTextures(std::span<SecondarySpriteTexture> out) const {
    const std::size_t n = std::min(out.size(), secondaryTextures_.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = secondaryTextures_[i];
    return static_cast<int>(n);
}

std::shared_ptr<Sprite> Sprite::FromResource(ResourceFile file) {
    auto texture = Texture2D::FromResource(file);
    if (!texture) return nullptr;
    // Measured before the texture is moved into Create, after which the local pointer is empty.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto sprite = Create(std::move(texture), whole);
    sprite->SetName(file.name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name) {
    // Eight texels at eight per unit make the one-unit square that the outline below traces.
    auto sprite = Create(Texture2D::Placeholder(), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8.0f);
    sprite->name_ = name;
    sprite->placeholder_ = true;
    // Its whole square is visible.
    sprite->physicsShapes_ = {{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadOrPlaceholder(const std::string& path) {
    if (auto sprite = Resources::Load<Sprite>(path)) return sprite;
    Debug::LogWarning("Sprite \"" + path + "\" not found: drawing a placeholder");
    return Placeholder(path);
}

} // namespace Engine
