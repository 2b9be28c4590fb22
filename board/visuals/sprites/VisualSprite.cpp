/*
 * Keeps a sprite's look (collection, name, colour, material) and pushes it to the SpriteRenderer
 * on the same object. Setters store their value first, so it is kept even when there is no
 * renderer yet.
 */
#include "board/visuals/sprites/VisualSprite.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

// Only a found renderer is cached; a miss is looked up again on the next call.
Engine::SpriteRenderer* VisualSprite::Renderer() const {
    if (renderer_ == nullptr && gameObject() != nullptr)
        renderer_ = gameObject()->GetComponent<Engine::SpriteRenderer>();
    return renderer_;
}

void VisualSprite::SetCollection(std::shared_ptr<const SpriteCollection> collection) {
    if (collection == spriteCollection_) return;
    spriteCollection_ = std::move(collection);
    Apply();
}

void VisualSprite::SetSpriteName(const std::string& name) {
    if (name == spriteName_) return;
    spriteName_ = name;
    Apply();
}

void VisualSprite::SetColor(Engine::Color color) {
    color_ = color;
    if (auto* renderer = Renderer()) renderer->SetColor(color);
}

std::shared_ptr<Engine::Sprite> VisualSprite::Sprite() const {
    auto* renderer = Renderer();
    return renderer ? renderer->sprite() : nullptr;
}

void VisualSprite::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    sprite_ = sprite;
    if (auto* renderer = Renderer()) renderer->SetSprite(std::move(sprite));
}

void VisualSprite::SetMaterialIndex(int index) {
    currentMaterialIndex_ = index;
    // With 3 options, index 3 is remembered but leaves the renderer's material as it was.
    if (index < 0 || index >= static_cast<int>(materialOptions_.size()) || !materialOptions_[index]) return;
    if (auto* renderer = Renderer()) renderer->SetSharedMaterial(materialOptions_[index]);
}

void VisualSprite::Apply() {
    auto* renderer = Renderer();
    if (renderer == nullptr) return;
    renderer->SetColor(color_);
    renderer->SetSprite(ResolveCurrent());
}

// With a collection set, an unknown name gives no sprite at all; sprite_ is used only when there
// is no collection.
std::shared_ptr<Engine::Sprite> VisualSprite::ResolveCurrent() const {
    return spriteCollection_ ? spriteCollection_->Get(spriteName_) : sprite_;
}
