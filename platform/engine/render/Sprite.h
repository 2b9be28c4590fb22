#pragma once

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Bounds.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D;
struct ResourceFile;

// A region of a texture drawn as a quad: `pixelsPerUnit` texels make one world unit, and the
// pivot (in texels from the region's bottom-left) sits at the owner's position.
// A texture that travels with a sprite under a name its shaders know (a distance field, a mask).
struct SecondarySpriteTexture {
    std::string name;
    std::shared_ptr<Texture2D> texture;
};

class Sprite {
public:
    // `pivot` is normalised within `rect` (0.5, 0.5 is the centre). `border` (left, bottom,
    // right, top, in texels) is what a sliced image keeps unstretched.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // In texels from the region's bottom-left corner.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // The quad in the sprite's local space (world units, pivot at the origin).
    Bounds bounds() const;
    // Texture coordinates of the region's corners: (uMin, vMin, uMax, vMax).
    Vector4 uvRect() const;
    // The same, inset by the border: the UV rectangle a sliced image stretches.
    Vector4 innerUV() const;

    int GetSecondaryTextureCount() const { return static_cast<int>(secondaryTextures_.size()); }
    // Copies up to `out.size()` entries into `out`; answers how many it copied.
    int GetSecondaryTextures(std::span<SecondarySpriteTexture> out) const;
    void SetSecondaryTextures(std::vector<SecondarySpriteTexture> textures) {
        secondaryTextures_ = std::move(textures);
    }
    // The custom outlines of the sprite's visible shape, in sprite units (pivot at the origin);
    // placeholders carry a rectangle or a rounded outline so tutorials can trace them.
    int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes_.size()); }
    const std::vector<Vector2>& GetPhysicsShape(int index) const {
        return physicsShapes_.at(static_cast<std::size_t>(index));
    }
    void OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes) {
        physicsShapes_ = std::move(shapes);
    }

    // Made for a name that was not found; drawn as the placeholder checker.
    bool isPlaceholder() const { return placeholder_; }

    static constexpr std::array<std::string_view, 1> Extensions{".png"};
    // The whole image as one sprite, pivot at the centre, 100 texels per unit.
    static std::shared_ptr<Sprite> FromResource(ResourceFile file);
    // A placeholder sprite standing in for `name` (one world unit square).
    static std::shared_ptr<Sprite> Placeholder(const std::string& name);
    // The sprite at `path` under the resources, or, logged, the placeholder.
    static std::shared_ptr<Sprite> LoadOrPlaceholder(const std::string& path);

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
    bool placeholder_ = false;
    std::vector<SecondarySpriteTexture> secondaryTextures_;
    std::vector<std::vector<Vector2>> physicsShapes_;
};

} // namespace Engine
