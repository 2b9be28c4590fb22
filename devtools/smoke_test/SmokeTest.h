#pragma once

#include "core/fibers/Fiber.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class ITopViewGetter;
class IViewPresenter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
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

// Dismisses one kind of view the run meets.
class ISmokeTestHandler {
public:
    virtual ~ISmokeTestHandler() = default;
};

class ISmokeTest {
public:
    virtual ~ISmokeTest() = default;
    virtual bool IsRunning() const = 0;
    virtual bool ShouldSkipPlacements() const = 0;
    virtual void Start(bool skipPlacements) = 0;
    virtual void Stop() = 0;
    virtual void RegisterHandler(std::shared_ptr<ISmokeTestHandler> handler) = 0;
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
    void RegisterHandler(std::shared_ptr<ISmokeTestHandler> handler) override;
    std::int32_t LevelsCompleted() const override { return levelsCompleted_; }

private:
    Fibers::Routine RunLoop();

    std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents_;
    std::shared_ptr<ISmokeTestConfiguration> configuration_;
    std::vector<std::shared_ptr<ISmokeTestHandler>> handlers_;
    Fibers::Fiber runLoop_;
    bool skipPlacements_ = false;
    std::int32_t levelsCompleted_ = 0;
};

} // namespace KorvaneModules::SmokeTest
