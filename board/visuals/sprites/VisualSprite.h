/*
 * Keeps what a sprite renderer should show: a named entry of a shared collection or a directly set
 * sprite, plus a tint and a material index. Apply is the common path to the renderer, and Awake,
 * OnEnable and UpdateGeometry all go through it.
 */
#pragma once

#include "board/visuals/sprites/SpriteCollection.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class SpriteRenderer;
} // namespace Engine

// Shows the sprite of a collection by name on the sprite renderer beside it; without a collection,
// the sprite set on it, which it shows again whenever it is enabled.
class VisualSprite : public Engine::ScriptBehaviour {
public:
    VisualSprite() = default;
    // Copies the settings but leaves renderer_ null, so that the copy does not hold on to the
    // renderer of the object it came from.
    VisualSprite(const VisualSprite& other)
        : ScriptBehaviour(other), spriteCollection_(other.spriteCollection_), spriteName_(other.spriteName_),
          color_(other.color_), materialOptions_(other.materialOptions_),
          currentMaterialIndex_(other.currentMaterialIndex_), sprite_(other.sprite_) {}

    Engine::SpriteRenderer* Renderer() const;
    const std::shared_ptr<const SpriteCollection>& Collection() const { return spriteCollection_; }
    void SetCollection(std::shared_ptr<const SpriteCollection> collection);
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(const std::string& name);
    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color color);
    float Alpha() const { return color_.a; }
    // Keeps red, green and blue and goes through SetColor, so a fade takes the same path as a
    // tint: (1, 0.5, 0, 1) with alpha 0.25 becomes (1, 0.5, 0, 0.25).
    void SetAlpha(float alpha) { SetColor(Engine::Color(color_.r, color_.g, color_.b, alpha)); }
    std::shared_ptr<Engine::Sprite> Sprite() const;
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    int MaterialIndex() const { return currentMaterialIndex_; }
    void SetMaterialIndex(int index);
    // Stores the list without calling Apply, and leaves currentMaterialIndex_ as it was.
    void SetMaterialOptions(std::vector<std::shared_ptr<Engine::Material>> options) {
        materialOptions_ = std::move(options);
    }

    void Apply();
    std::shared_ptr<Engine::Sprite> ResolveCurrent() const;
    void UpdateGeometry() { Apply(); }

protected:
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }

private:
    std::shared_ptr<const SpriteCollection> spriteCollection_;
    std::string spriteName_;
    Engine::Color color_ = Engine::Color::white;
    std::vector<std::shared_ptr<Engine::Material>> materialOptions_;
    int currentMaterialIndex_ = 0;
    std::shared_ptr<Engine::Sprite> sprite_;
    // A non-owning pointer, mutable so that const methods can write it.
    mutable Engine::SpriteRenderer* renderer_ = nullptr;
};
