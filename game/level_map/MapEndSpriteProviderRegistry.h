/*
 * Defines how a game supplies the picture above the topmost level. Providers are registered, then
 * asked in turn when a map area wants its sprite, and the Changed signal tells areas to ask again.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Client::MainMap {

class IMapEndSpriteProvider {
public:
    virtual ~IMapEndSpriteProvider() = default;
    virtual bool CanProvide() = 0;
    virtual std::shared_ptr<Engine::Sprite> GetMapEndSprite() = 0;
};

class IMapEndSpriteProviderRegistry {
public:
    virtual ~IMapEndSpriteProviderRegistry() = default;
    virtual Engine::Signal<>& Changed() = 0;
    // Does not raise Changed by itself, so call NotifyChanged afterwards if existing areas should
    // pick the provider up. A null provider is ignored.
    virtual void Register(std::shared_ptr<IMapEndSpriteProvider> provider) = 0;
    virtual void NotifyChanged() = 0;
    // The picture of the first provider, in registration order, that can provide; true when that
    // picture exists.
    virtual bool TryGetMapEndSprite(std::shared_ptr<Engine::Sprite>& sprite) = 0;
};

class MapEndSpriteProviderRegistry final : public IMapEndSpriteProviderRegistry {
public:
    Engine::Signal<>& Changed() override { return changed_; }
    void Register(std::shared_ptr<IMapEndSpriteProvider> provider) override;
    void NotifyChanged() override { changed_.Raise(); }
    bool TryGetMapEndSprite(std::shared_ptr<Engine::Sprite>& sprite) override;

private:
    // Shares ownership of each provider; registering one twice stores it twice.
    std::vector<std::shared_ptr<IMapEndSpriteProvider>> providers_;
    Engine::Signal<> changed_;
};

} // namespace Client::MainMap
