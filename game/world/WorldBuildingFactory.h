#pragma once

#include "game/world/WorldBuilding.h"

#include <vector>

namespace KorvaneModules::GameWorld {

// Builds worlds by builder id; the first registered builder of an id wins.
class WorldBuildingFactory final : public IWorldBuildingFactory, public IWorldBuilderRegistry {
public:
    explicit WorldBuildingFactory(std::shared_ptr<IEntityLoader> entityLoader)
        : entityLoader_(std::move(entityLoader)) {}

    void Register(std::shared_ptr<IWorldBuilder> builder) override {
        worldBuilders_.push_back(std::move(builder));
    }
    Engine::Subscription
    SubscribeNewWorldBuild(std::function<void(const std::shared_ptr<IWorldServices>&)> handler) override {
        return NewWorldBuild.Subscribe(std::move(handler));
    }
    // An unknown id fails the routine with "No registered IWorldBuilder found for id: <id>".
    Fibers::Routine
    Build(std::string id, std::shared_ptr<IWorldBuildData> buildData,
          std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IWorldServices>>> result) override;

    const std::shared_ptr<IEntityLoader>& entityLoader() const { return entityLoader_; }

private:
    std::shared_ptr<IEntityLoader> entityLoader_;
    std::vector<std::shared_ptr<IWorldBuilder>> worldBuilders_;
    Engine::Signal<const std::shared_ptr<IWorldServices>&> NewWorldBuild;
};

} // namespace KorvaneModules::GameWorld
