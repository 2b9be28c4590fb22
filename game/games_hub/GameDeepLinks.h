#pragma once

#include "core/di/SystemComposition.h"
#include "game/games_hub/GameId.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::DeepLinks {
class IDeepLinkRetriever;
}

namespace KorvaneModules::GamesHub {
class IGameRegistry;
}

namespace KorvaneModules::GamesHub::Lifetime {

class IGameSwitcher;

// The game named by the link that opened the app: its "game" query parameter.
class DeepLinkInitialGameSource final : public IInitialGameSelectionSource {
public:
    static constexpr const char* GameParameterKey = "game";

    explicit DeepLinkInitialGameSource(std::shared_ptr<DeepLinks::IDeepLinkRetriever> deepLinkRetriever)
        : deepLinkRetriever_(std::move(deepLinkRetriever)) {}

    // The link is read, not consumed.
    std::optional<GameId> TryGetInitialGame() override;
    // None for an empty or relative link, or one without a non-empty "game" value; whether the
    // game is registered is for the caller to ask.
    static std::optional<GameId> TryGetGameId(const std::string& url);

private:
    std::shared_ptr<DeepLinks::IDeepLinkRetriever> deepLinkRetriever_;
};

class DeepLinkInitialGameSourceSystemComposer : public SystemComposition::ISystemComposer {
public:
    DeepLinkInitialGameSourceSystemComposer();

    std::shared_ptr<IInitialGameSelectionSource> initialGameSource;
};

class IDeepLinkActivatedNotifier {
public:
    virtual ~IDeepLinkActivatedNotifier() = default;
    virtual Engine::Signal<const std::string&>& DeepLinkActivated() = 0;
};

// Passes on the engine's event for a link that opened the already running app.
class EngineDeepLinkActivatedNotifier final : public IDeepLinkActivatedNotifier {
public:
    EngineDeepLinkActivatedNotifier();
    Engine::Signal<const std::string&>& DeepLinkActivated() override { return deepLinkActivated_; }

private:
    Engine::Signal<const std::string&> deepLinkActivated_;
    Engine::Subscription engineSubscription_;
};

// Switches to the game a link names when the running app is opened through it on the home
// screens after start-up; other links, and links during a level session, are dropped.
class GameDeepLinkResumeSwitcher {
public:
    GameDeepLinkResumeSwitcher(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IDeepLinkActivatedNotifier> deepLinkActivatedNotifier,
        std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<IGameSwitcher> gameSwitcher);

private:
    void OnDeepLinkActivated(const std::string& url);

    std::shared_ptr<IDeepLinkActivatedNotifier> notifier_;
    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<IGameSwitcher> gameSwitcher_;
    bool hasBooted_ = false;
    bool inLevelSession_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

class GameDeepLinkResumeSystemComposer : public SystemComposition::ISystemComposer {
public:
    GameDeepLinkResumeSystemComposer(
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<IGameSwitcher> gameSwitcher);

    std::shared_ptr<GameDeepLinkResumeSwitcher> resumeSwitcher;
};

} // namespace KorvaneModules::GamesHub::Lifetime
