#pragma once

#include "core/fibers/Fiber.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>

namespace KorvaneModules::CanvasViewPresentation {
class ITopViewGetter;
class IViewPresenter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::ViewFramework {
class IView;
}

namespace KorvaneModules::SmokeTest {

// The smoke test's time scale while it runs and the one restored when it stops.
class ISmokeTestConfiguration {
public:
    virtual ~ISmokeTestConfiguration() = default;
    virtual float TimeScale() const = 0;
    virtual float DefaultTimeScale() const = 0;
};

class SmokeTestConfiguration final : public ISmokeTestConfiguration {
public:
    float TimeScale() const override { return timeScale; }
    float DefaultTimeScale() const override { return defaultTimeScale; }

    float timeScale = 2.5f;
    float defaultTimeScale = 1.0f;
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
    virtual void Start(bool skipPlacements) = 0;
    virtual void Stop() = 0;
    // One handler per view class; a later one replaces the earlier.
    virtual void RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) = 0;
    virtual std::int32_t LevelsCompleted() const = 0;
};

// The automated run's state: running while its run-loop fiber lives. The game's hooks only read
// that state; playing the levels is developer tooling's and not part of this build.
class SmokeTest final : public ISmokeTest {
public:
    SmokeTest(std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
              std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
              std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
              std::shared_ptr<ISmokeTestConfiguration> configuration);
    ~SmokeTest() override;

    bool IsRunning() const override { return !runLoop_.IsTerminated(); }
    bool ShouldSkipPlacements() const override { return skipPlacements_; }
    void Start(bool skipPlacements) override;
    void Stop() override;
    void RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) override;
    std::shared_ptr<ISmokeTestViewHandler> HandlerFor(std::type_index viewType) const;
    std::int32_t LevelsCompleted() const override { return levelsCompleted_; }

private:
    Fibers::Routine RunLoop();

    std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    std::shared_ptr<ISmokeTestConfiguration> configuration_;
    std::map<std::type_index, std::shared_ptr<ISmokeTestViewHandler>> handlers_;
    Fibers::Fiber runLoop_;
    bool skipPlacements_ = false;
    std::int32_t levelsCompleted_ = 0;
};

} // namespace KorvaneModules::SmokeTest
