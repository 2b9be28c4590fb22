#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
struct ResourceFile;
} // namespace Engine

namespace Engine::UI {

// The named sprites that a rich-text label's sprite tags draw ("<sprite name="X">"). A data
// asset: {"sprites": [{"name": "X", "image": "resource/path/of/the/png"}]}.
class SpriteAsset {
public:
    explicit SpriteAsset(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void Add(std::shared_ptr<Sprite> sprite);
    // The first sprite of that name, or nothing.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Unreadable text, or entries without a name, are logged and left out.
    static std::shared_ptr<SpriteAsset> FromResource(ResourceFile file);

    // Searched after a label's own asset; loaded once from "RichText/DefaultSpriteAsset".
    static std::shared_ptr<SpriteAsset> defaultSpriteAsset();

private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

} // namespace Engine::UI
