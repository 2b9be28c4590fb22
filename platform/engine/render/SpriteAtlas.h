#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Sprite;

// Sprites packed together, found by name.
class SpriteAtlas {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    void Add(std::shared_ptr<Sprite> sprite);
    // The sprite of that name (a "(Clone)" suffix is ignored); an unknown name logs a warning
    // and gives a placeholder so the screen still shows where it is missing.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    bool CanBindTo(const Sprite& sprite) const;
    std::vector<std::shared_ptr<Sprite>> GetSprites() const { return sprites_; }

private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

} // namespace Engine
