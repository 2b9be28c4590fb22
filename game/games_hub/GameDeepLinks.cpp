/*
 * Turns the "game" parameter of a deep link into a game choice, both at launch and while the app
 * is running. At launch the initial game source reads the retriever's link and returns the id
 * without checking that it is registered. While the app runs, the engine's event passes through
 * the notifier to the resume switcher, which filters it by boot and session state and by the
 * registry before asking for a switch.
 */
#include "game/games_hub/GameDeepLinks.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GameSwitching.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/loop/Application.h"
#include "services/deep_links/DeepLink.h"

namespace KorvaneModules::GamesHub::Lifetime {

std::optional<GameId> DeepLinkInitialGameSource::TryGetInitialGame() {
    // A missing retriever counts as having no link.
    if (!deepLinkRetriever_ || !deepLinkRetriever_->HasDeepLink()) return std::nullopt;
    return TryGetGameId(deepLinkRetriever_->GetUrl());
}

// Shared by the launch and resume paths, so both read a link alike. The query "game=abc" gives the
// id "abc"; "game=" gives none.
std::optional<GameId> DeepLinkInitialGameSource::TryGetGameId(const std::string& url) {
    if (url.empty()) return std::nullopt;
    const DeepLinks::DeepLink link(url);
    if (!link.IsAbsolute()) return std::nullopt;
    const std::string* value = link.GetParameters().TryGetValue(GameParameterKey);
    if (value == nullptr || value->empty()) return std::nullopt;
    return GameId(*value);
}

DeepLinkInitialGameSourceSystemComposer::DeepLinkInitialGameSourceSystemComposer()
    : initialGameSource(std::make_shared<DeepLinkInitialGameSource>(
          std::make_shared<DeepLinks::CommandLineDeepLinkRetriever>())) {}

// The handler captures this, so the object must stay at its address while subscribed. The
// subscription is declared after the signal and is therefore destroyed before it.
EngineDeepLinkActivatedNotifier::EngineDeepLinkActivatedNotifier()
    : engineSubscription_(Engine::Application::deepLinkActivated().Subscribe(
          [this](const std::string& url) { deepLinkActivated_.Raise(url); })) {}

GameDeepLinkResumeSwitcher::GameDeepLinkResumeSwitcher(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IDeepLinkActivatedNotifier> deepLinkActivatedNotifier,
    std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<IGameSwitcher> gameSwitcher)
    : notifier_(std::move(deepLinkActivatedNotifier)), gameRegistry_(std::move(gameRegistry)),
      gameSwitcher_(std::move(gameSwitcher)) {
    using Data = std::shared_ptr<LevelAbstractions::ILevelSessionData>;
    // Set once and never cleared: links that arrive before boot completes are ignored here.
    subscriptions_.push_back(lifeCycleEvents->BootCompleted().Subscribe([this] { hasBooted_ = true; }));
    subscriptions_.push_back(
        levelSessionEvents->AddSessionStarted([this](const Data&) { inLevelSession_ = true; }));
    subscriptions_.push_back(
        levelSessionEvents->AddSessionEnded([this](const Data&) { inLevelSession_ = false; }));
    // An abandoned session clears the flag as well; if no session end followed, links would
    // otherwise stay blocked.
    subscriptions_.push_back(
        levelSessionEvents->AddAbandonedPreAttempt([this](const Data&) { inLevelSession_ = false; }));
    // Uses the member because the constructor parameter has already been moved from and is null by
    // now.
    subscriptions_.push_back(notifier_->DeepLinkActivated().Subscribe(
        [this](const std::string& url) { OnDeepLinkActivated(url); }));
}

void GameDeepLinkResumeSwitcher::OnDeepLinkActivated(const std::string& url) {
    if (!hasBooted_ || inLevelSession_) return;
    const auto gameId = DeepLinkInitialGameSource::TryGetGameId(url);
    // The parser checks only the text, so an id that is not registered is dropped here and never
    // reaches the switcher.
    if (!gameId || !gameRegistry_->TryGet(*gameId)) return;
    gameSwitcher_->Switch(*gameId);
}

// The notifier is handed to the switcher alone, whose reference keeps it and its engine
// subscription alive.
GameDeepLinkResumeSystemComposer::GameDeepLinkResumeSystemComposer(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IGameRegistry> gameRegistry, std::shared_ptr<IGameSwitcher> gameSwitcher)
    : resumeSwitcher(std::make_shared<GameDeepLinkResumeSwitcher>(
          std::move(lifeCycleEvents), std::move(levelSessionEvents),
          std::make_shared<EngineDeepLinkActivatedNotifier>(), std::move(gameRegistry),
          std::move(gameSwitcher))) {}

} // namespace KorvaneModules::GamesHub::Lifetime
