#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Fiber.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "game/level_session/IRetryLevel.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace Client::EocTournament {
class INextLevelProxyGetter;
}
namespace KorvaneModules::GamesHub {
class IEocLoopConfiguration;
}
namespace KorvaneModules::HomeScreenActions {
class IHomeScreenActionsRunnerHandler;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelProxy;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::LevelSessionRunner {
class ILevelSessionRunnerFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::SimpleViews {
class ISimpleViewController;
}

namespace Client::LevelSessionClient {

// A level played in place of the next main level once every main level is done, while its
// source has one (the end-of-content levels are one such source).
class INextLevelSource {
public:
    virtual ~INextLevelSource() = default;
    // None when the source has no level to play now.
    virtual std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> TryGet() = 0;
};

class INextLevelSourceRegistry {
public:
    virtual ~INextLevelSourceRegistry() = default;
    virtual void Register(std::shared_ptr<INextLevelSource> source) = 0;
};

// Asks its sources in registration order; the first level given wins.
class NextLevelSources final : public INextLevelSourceRegistry {
public:
    void Register(std::shared_ptr<INextLevelSource> source) override {
        if (source) sources_.push_back(std::move(source));
    }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> TryGet();

private:
    std::vector<std::shared_ptr<INextLevelSource>> sources_;
};

class MainRetryLevels final : public IRetryLevel {
public:
    bool ShouldRetry() const override { return shouldRetry_; }
    bool IsRetryAttempt() const override { return isRetryAttempt_; }
    void SetToRetry() override { shouldRetry_ = true; }
    void SetAsRetryAttempt() override { isRetryAttempt_ = true; }
    void Clear() override { shouldRetry_ = isRetryAttempt_ = false; }

private:
    bool shouldRetry_ = false;
    bool isRetryAttempt_ = false;
};

// Whether a session's play flow failed this run (the failure was logged and the session ended).
class ILevelSessionFailures {
public:
    virtual ~ILevelSessionFailures() = default;
    virtual bool HasFailedSession() const = 0;
};

// Runs one level session at a time on its own fiber, and repeats it while a retry is asked for.
class LevelSessionStarter final : public ILevelSessionStarter, public ILevelSessionFailures {
public:
    static constexpr const char* AlreadyRunningError = "Level session is already running.";

    LevelSessionStarter(
        std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelSessionRunnerFactory>
            levelSessionRunnerFactory,
        std::shared_ptr<EocTournament::INextLevelProxyGetter> nextLevelProxyGetter,
        std::shared_ptr<IRetryLevel> retryLevel,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<SimpleViews::ISimpleViewController> noMoreLevelsViewController,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
        std::shared_ptr<NextLevelSources> endOfContentSources = nullptr);

    bool IsLevelSessionRunning() const override { return !levelSessionFiber_.IsTerminated(); }
    void TryStartLevelSession() override;
    bool HasFailedSession() const override { return hasFailedSession_; }

private:
    Fibers::Routine RunLevelSession();
    Fibers::Routine RunGuarded(Fibers::Routine session);

    std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelSessionRunnerFactory>
        levelSessionRunnerFactory_;
    std::shared_ptr<EocTournament::INextLevelProxyGetter> nextLevelProxyGetter_;
    std::shared_ptr<IRetryLevel> retryLevel_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<SimpleViews::ISimpleViewController> noMoreLevelsViewController_;
    std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration_;
    std::shared_ptr<NextLevelSources> endOfContentSources_;
    bool hasFailedSession_ = false;
    // Steps one session's routine, so that a failure inside it ends only the session.
    Fibers::Fiber sessionStepper_{Fibers::FiberBucket::Manual};
    // Last: its routine reads the members above.
    Fibers::Fiber levelSessionFiber_{Fibers::FiberBucket::Update};
};

class IPlayButtonClickStateReader {
public:
    virtual ~IPlayButtonClickStateReader() = default;
    virtual bool HasPendingClick() const = 0;
};
class IPlayButtonClickStateWriter {
public:
    virtual ~IPlayButtonClickStateWriter() = default;
    virtual void SetHasPendingClick(bool value) = 0;
};
class IPendingClickInvalidator {
public:
    virtual ~IPendingClickInvalidator() = default;
    virtual void InvalidatePendingClick() = 0;
};

class PlayButtonClickState final : public IPlayButtonClickStateReader,
                                   public IPlayButtonClickStateWriter,
                                   public IPendingClickInvalidator {
public:
    bool HasPendingClick() const override { return hasPendingClick_; }
    void SetHasPendingClick(bool value) override { hasPendingClick_ = value; }
    void InvalidatePendingClick() override { hasPendingClick_ = false; }

private:
    bool hasPendingClick_ = false;
};

struct PlayButtonVisualData {
    bool IsInfiniteMode = false;
};

// A Play button of any screen; its template calls PlayButtonClicked.
class PlayButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    PlayButton() = default;

    // Template settings.
    std::vector<Engine::Ref<Engine::GameObject>> normalVisuals;
    std::vector<Engine::Ref<Engine::GameObject>> infiniteVisuals;

    Engine::Signal<>& OnPlayButtonClicked() { return onPlayButtonClicked_; }
    void PlayButtonClicked() { onPlayButtonClicked_.Raise(); }
    void Refresh(PlayButtonVisualData data);

private:
    Engine::Signal<> onPlayButtonClicked_;
};

class IPlayButtonHandler {
public:
    virtual ~IPlayButtonHandler() = default;
    virtual void OnPlayButtonClicked() = 0;
};

// Serves every Play button: a tap during a home-screen action that cannot be cut short is held
// back until that action completes.
class PlayButtonHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<PlayButton>,
      public IPlayButtonHandler {
public:
    PlayButtonHandler(std::shared_ptr<ILevelSessionStarter> levelSessionStarter,
                      std::shared_ptr<IPlayButtonClickStateWriter> playButtonClickStateWriter,
                      std::shared_ptr<IPlayButtonClickStateReader> playButtonClickStateReader,
                      std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsRunnerHandler>
                          homeScreenActionsRunnerHandler);

    void InitializeComponent(PlayButton* component) override;
    void TeardownComponent(PlayButton* component) override;
    void OnPlayButtonClicked() override;

private:
    void CheckPlayButtonClicked();

    std::shared_ptr<ILevelSessionStarter> levelSessionStarter_;
    std::shared_ptr<IPlayButtonClickStateWriter> writer_;
    std::shared_ptr<IPlayButtonClickStateReader> reader_;
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsRunnerHandler>
        homeScreenActionsRunnerHandler_;
    Engine::Subscription actionCompleted_;
    std::vector<std::pair<PlayButton*, Engine::Subscription>> buttons_;
};

} // namespace Client::LevelSessionClient
