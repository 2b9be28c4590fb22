#pragma once

#include "platform/engine/core/Signal.h"

namespace KorvaneModules::FeatureManager {

// Features hear when a resolution of their prerequisites is about to start.
class IFeaturePrerequisitesEventsInvoker {
public:
    virtual ~IFeaturePrerequisitesEventsInvoker() = default;
    virtual void InvokeWillStartPrerequisitesResolving() = 0;
};

class FeaturePrerequisitesEvents final : public IFeaturePrerequisitesEventsInvoker {
public:
    Engine::Signal<>& WillStartPrerequisitesResolving() { return willStart_; }
    void InvokeWillStartPrerequisitesResolving() override { willStart_.Raise(); }

private:
    Engine::Signal<> willStart_;
};

} // namespace KorvaneModules::FeatureManager
