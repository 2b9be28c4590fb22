#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "game/games_hub/GameId.h"

#include <map>
#include <memory>

namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace KorvaneModules::GamesHub {
class IGameRegistry;
class ISelectedGameProvider;
namespace GameCore {
class GameContentAvailability;
}
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::Lifetime {

// A game core's own set-up when it becomes the selected game, and tear-down when it stops being it.
class IGameContentActivator {
public:
    virtual ~IGameContentActivator() = default;
    virtual GamesHub::GameId GameId() const = 0;
    virtual Fibers::Routine ActivateAsync() = 0;
    virtual Fibers::Routine DeactivateAsync() = 0;
};

class IGameContentActivationRegistry {
public:
    virtual ~IGameContentActivationRegistry() = default;
    virtual void Register(std::shared_ptr<IGameContentActivator> activator) = 0;
    virtual std::shared_ptr<IGameContentActivator> TryGet(const GamesHub::GameId& gameId) const = 0;
};

// Several activators of one game run together: activation in the order of registration,
// deactivation in the reverse order.
class GameContentActivationRegistry final : public IGameContentActivationRegistry {
public:
    class CompositeGameContentActivator final : public IGameContentActivator {
    public:
        CompositeGameContentActivator(GamesHub::GameId gameId, std::shared_ptr<IGameContentActivator> first,
                                      std::shared_ptr<IGameContentActivator> second)
            : gameId_(std::move(gameId)), first_(std::move(first)), second_(std::move(second)) {}
        GamesHub::GameId GameId() const override { return gameId_; }
        Fibers::Routine ActivateAsync() override;
        Fibers::Routine DeactivateAsync() override;

    private:
        GamesHub::GameId gameId_;
        std::shared_ptr<IGameContentActivator> first_;
        std::shared_ptr<IGameContentActivator> second_;
    };

    void Register(std::shared_ptr<IGameContentActivator> activator) override;
    std::shared_ptr<IGameContentActivator> TryGet(const GamesHub::GameId& gameId) const override;

private:
    std::map<GamesHub::GameId, std::shared_ptr<IGameContentActivator>> activatorsByGame_;
};

// Registers the start-up task "GameContentActivation": the selected game's content is fetched
// when missing and the game is activated.
class GameContentActivationSystemComposer : public SystemComposition::ISystemComposer {
public:
    GameContentActivationSystemComposer(
        std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
        std::shared_ptr<IGameRegistry> gameRegistry,
        std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
        std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader);

    static constexpr const char* TaskId = "GameContentActivation";

    std::shared_ptr<IGameContentActivationRegistry> activationRegistry;

    // The task's routine; it holds what it needs, not the composer.
    static Fibers::Routine
    ActivateSelectedGame(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                         std::shared_ptr<IGameRegistry> gameRegistry,
                         std::shared_ptr<GameCore::GameContentAvailability> contentAvailability,
                         std::shared_ptr<IGameContentActivationRegistry> activationRegistry);
};

} // namespace KorvaneModules::GamesHub::Lifetime
