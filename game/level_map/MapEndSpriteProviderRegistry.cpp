/*
 * Keeps map-end picture providers in registration order and answers requests from them.
 */
#include "game/level_map/MapEndSpriteProviderRegistry.h"

#include "platform/engine/render/Sprite.h"

namespace Client::MainMap {

void MapEndSpriteProviderRegistry::Register(std::shared_ptr<IMapEndSpriteProvider> provider) {
    if (provider != nullptr) providers_.push_back(std::move(provider));
}

bool MapEndSpriteProviderRegistry::TryGetMapEndSprite(std::shared_ptr<Engine::Sprite>& sprite) {
    for (const auto& provider : providers_) {
        if (!provider->CanProvide()) continue;
        sprite = provider->GetMapEndSprite();
        // A provider that can provide but returns no picture ends the search with false; later
        // ones are not asked.
        return sprite != nullptr;
    }
    sprite = nullptr;
    return false;
}

} // namespace Client::MainMap
