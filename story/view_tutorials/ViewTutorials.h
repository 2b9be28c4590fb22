#pragma once

#include "core/di/SystemComposition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::Tutorials {

class IViewTutorial {
public:
    virtual ~IViewTutorial() = default;
    virtual std::string Id() const = 0;
};

class ITutorials {
public:
    virtual ~ITutorials() = default;
    // The tutorial that runs now, or none.
    virtual std::shared_ptr<IViewTutorial> RunningTutorial() const = 0;
    virtual void TryToRunAllTutorials() = 0;
};

// Something that decides when the tutorials get a chance to start.
class IViewTutorialTrigger {
public:
    virtual ~IViewTutorialTrigger() = default;
    virtual void Initialize(std::function<void()> onTriggeredAction) = 0;
    virtual void Dispose() = 0;
};

class IViewTutorialTriggerRegistry {
public:
    virtual ~IViewTutorialTriggerRegistry() = default;
    virtual void Register(std::shared_ptr<IViewTutorialTrigger> trigger) = 0;
};

// The tutorials as they stand until their content ships: none is ever due.
class NoViewTutorials final : public ITutorials {
public:
    std::shared_ptr<IViewTutorial> RunningTutorial() const override { return nullptr; }
    void TryToRunAllTutorials() override { ++runRequests_; }
    int RunRequests() const { return runRequests_; }

private:
    int runRequests_ = 0;
};

// Initialises every trigger with a callback that asks the tutorials to run what can run now.
class ViewTutorialTriggerRegistry final : public IViewTutorialTriggerRegistry {
public:
    explicit ViewTutorialTriggerRegistry(std::shared_ptr<ITutorials> tutorials)
        : tutorials_(std::move(tutorials)) {}
    void Register(std::shared_ptr<IViewTutorialTrigger> trigger) override;

private:
    std::shared_ptr<ITutorials> tutorials_;
    std::vector<std::shared_ptr<IViewTutorialTrigger>> triggers_;
};

class ViewTutorialsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    ViewTutorialsSystemComposer();
    std::shared_ptr<ITutorials> tutorials;
    std::shared_ptr<IViewTutorialTriggerRegistry> viewTutorialTriggerRegistry;
};

void RegisterViewTutorialsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Tutorials
