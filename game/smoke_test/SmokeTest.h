#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class ITopViewGetter;
class IViewPresenter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionData;
class ILevelSessionEvents;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::ViewFramework {
class IView;
class IDismissableView;
} // namespace KorvaneModules::ViewFramework

namespace KorvaneModules::SmokeTest {

// How fast the run plays and how patient it is with views it cannot handle. Times are seconds of
// game time (scaled).
class ISmokeTestConfiguration {
public:
    virtual ~ISmokeTestConfiguration() = default;
    virtual float UnhandledViewTimeout() const = 0;
    virtual float SmokeTestTimeScale() const = 0;
    virtual float DefaultTimeScale() const = 0;
    virtual float LoopPollInterval() const = 0;
    virtual float ResolvePollInterval() const = 0;
};

class SmokeTestConfiguration final : public ISmokeTestConfiguration {
public:
    float UnhandledViewTimeout() const override { return unhandledViewTimeout_; }
    float SmokeTestTimeScale() const override { return smokeTestTimeScale_; }
    float DefaultTimeScale() const override { return defaultTimeScale_; }
    float LoopPollInterval() const override { return loopPollInterval_; }
    float ResolvePollInterval() const override { return resolvePollInterval_; }
    void SetUnhandledViewTimeout(float value) { unhandledViewTimeout_ = value; }
    void SetSmokeTestTimeScale(float value) { smokeTestTimeScale_ = value; }
    void SetDefaultTimeScale(float value) { defaultTimeScale_ = value; }
    void SetLoopPollInterval(float value) { loopPollInterval_ = value; }
    void SetResolvePollInterval(float value) { resolvePollInterval_ = value; }

private:
    float unhandledViewTimeout_ = 15.0f;
    float smokeTestTimeScale_ = 2.5f;
    float defaultTimeScale_ = 1.0f;
    float loopPollInterval_ = 0.25f;
    float resolvePollInterval_ = 0.5f;
};

// Gets the run past one exact view class it meets on top of the screen.
class ISmokeTestViewHandler {
public:
    virtual ~ISmokeTestViewHandler() = default;
    virtual std::type_index ViewType() const = 0;
    virtual void Init() = 0;
    virtual Fibers::Routine Run(std::shared_ptr<ViewFramework::IView> view) = 0;
};

// A handler for views of class T. Handing it a view of another class is a caller's error.
template <class T> class SmokeTestViewHandler : public ISmokeTestViewHandler {
public:
    std::type_index ViewType() const final { return typeid(T); }
    void Init() override {}
    Fibers::Routine Run(std::shared_ptr<ViewFramework::IView> view) final {
        auto typed = std::dynamic_pointer_cast<T>(std::move(view));
        if (!typed) throw System::InvalidCastException("The smoke test handed a view of another class");
        return HandleView(std::move(typed));
    }

protected:
    SmokeTestViewHandler() = default;
    virtual Fibers::Routine HandleView(std::shared_ptr<T> view) = 0;
};

class ISmokeTest {
public:
    virtual ~ISmokeTest() = default;
    virtual bool IsRunning() const = 0;
    virtual bool ShouldSkipPlacements() const = 0;
    virtual std::int32_t LevelsCompleted() const = 0;
    // One handler per view class; a later one replaces the earlier.
    virtual void RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) = 0;
    virtual void Start(bool skipPlacements) = 0;
    virtual void Stop() = 0;
};

// Plays the game unattended: every quarter second of game time it looks at the top view and
// gets past it (its handler, a dismiss, or waiting and then hiding it by force), and it dismisses
// views left behind others for too long. It runs until stopped; a view it cannot get past never
// holds it up for longer than the time-out.
class SmokeTest final : public ISmokeTest {
public:
    // Seconds of scaled game time; the engine clock unless a test steps its own.
    using GameClock = std::function<float()>;

    SmokeTest(std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
              std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
              std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
              std::shared_ptr<ISmokeTestConfiguration> configuration, GameClock gameClock = {});
    ~SmokeTest() override;

    bool IsRunning() const override { return !fiber_.IsTerminated(); }
    bool ShouldSkipPlacements() const override { return shouldSkipPlacements_; }
    std::int32_t LevelsCompleted() const override { return levelsCompleted_; }
    void RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) override;
    void Start(bool skipPlacements) override;
    void Stop() override;

    std::shared_ptr<ISmokeTestViewHandler> HandlerFor(std::type_index viewType) const;

private:
    struct ShownView {
        ViewFramework::IDismissableView* view;
        ViewFramework::IView* asView;
        // Set when the view is a scene object, to tell a destroyed one from a live one; the owner
        // too when a shared pointer holds it, so the test never reads freed memory.
        Engine::Object* object = nullptr;
        std::weak_ptr<Engine::Object> owner;
        bool hasOwner = false;
        bool IsDestroyed() const;
    };

    Fibers::Routine RunLoop();
    Fibers::Routine DismissTopView(std::shared_ptr<ViewFramework::IView> view, std::string className);
    Fibers::Routine WaitForView(std::shared_ptr<ViewFramework::IView> view, std::string className);
    Fibers::Routine ForceHide(std::shared_ptr<ViewFramework::IView> view);
    void HandleObscuredViews(const ViewFramework::IView* top);
    bool IsTop(const ViewFramework::IView* view) const;
    void Subscribe();
    void Unsubscribe();
    void RestoreTimeScale();
    void OnViewShown(ViewFramework::IView* view);
    void OnViewHidden(ViewFramework::IView* view);
    void OnSessionEnded(const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data);
    float Now() const;
    const ISmokeTestConfiguration& Configuration() const;

    std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    std::shared_ptr<ISmokeTestConfiguration> configuration_;
    GameClock gameClock_;
    std::map<std::type_index, std::shared_ptr<ISmokeTestViewHandler>> handlers_;
    // In the order shown, so each pass dismisses in a stable order.
    std::vector<ShownView> shownDismissableViews_;
    std::unordered_map<const ViewFramework::IDismissableView*, float> obscuredSince_;
    std::vector<const ViewFramework::IDismissableView*> viewsToForget_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    std::int32_t levelsCompleted_ = 0;
    bool shouldSkipPlacements_ = false;
    Engine::Subscription sessionEnded_;
    Engine::Subscription viewShown_;
    Engine::Subscription viewHidden_;
};

} // namespace KorvaneModules::SmokeTest
