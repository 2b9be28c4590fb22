#pragma once

#include "platform/engine/core/Signal.h"

#include <functional>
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

// Sprites that name their atlas by tag are bound late: a request goes to every listener, and the
// one that owns the tag answers through the callback.
class SpriteAtlasManager {
public:
    using AtlasAnswer = std::function<void(SpriteAtlas*)>;
    static Signal<const std::string&, const AtlasAnswer&>& AtlasRequested() {
        static Signal<const std::string&, const AtlasAnswer&> requested;
        return requested;
    }
    static void RequestAtlas(const std::string& tag, const AtlasAnswer& answer) {
        AtlasRequested().Raise(tag, answer);
    }
};

} // namespace Engine
