#pragma once

#include "base/reflection/Forward.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Tutorials {

class ITutorialBlocker {
public:
    virtual ~ITutorialBlocker() = default;
    virtual bool ShouldBlockTutorials() = 0;
};

class ITutorialBlockerRegistry {
public:
    virtual ~ITutorialBlockerRegistry() = default;
    virtual void RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> blocker) = 0;
};

class ITutorialsEnabledStateReader {
public:
    virtual ~ITutorialsEnabledStateReader() = default;
    virtual bool IsEnabled() = 0;
};

// View tutorials run only while no registered blocker objects; blockers are asked in registration
// order and the first that blocks decides (later ones are not asked).
class TutorialBlockerRegistry final : public ITutorialBlockerRegistry, public ITutorialsEnabledStateReader {
public:
    void RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> blocker) override;
    bool AreTutorialsBlocked() const;
    bool IsEnabled() override { return !AreTutorialsBlocked(); }

private:
    std::vector<std::shared_ptr<ITutorialBlocker>> blockers_;
};

using TutorialsEnabledState = TutorialBlockerRegistry;

void RegisterTutorialBlockersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Tutorials
