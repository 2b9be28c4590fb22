#pragma once

#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::ViewFramework {
class IView;
}

namespace BrisevaleGameboardGameCore {

// One kind of view the automated smoke test knows how to get past.
class IViewSmokeTestHandler {
public:
    virtual ~IViewSmokeTestHandler() = default;
    virtual bool CanHandle(const KorvaneModules::ViewFramework::IView& view) const = 0;
    virtual Fibers::Routine Handle(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) = 0;
};

// Where the smoke test's view handlers are registered.
class IViewSmokeTestHandlerRegistry {
public:
    virtual ~IViewSmokeTestHandlerRegistry() = default;
    virtual void RegisterHandler(std::shared_ptr<IViewSmokeTestHandler> handler) = 0;
};

// Wins the level on the board view, half a second after the smoke test meets it.
class BrisevaleGameboardGameCoreViewSmokeTestHandler final : public IViewSmokeTestHandler {
public:
    static constexpr float WaitSeconds = 0.5f;

    bool CanHandle(const KorvaneModules::ViewFramework::IView& view) const override;
    Fibers::Routine Handle(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
};

} // namespace BrisevaleGameboardGameCore
