#pragma once

#include <memory>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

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

// View tutorials run only while no registered blocker objects; blockers are asked in registration
// order and the first that blocks decides.
class TutorialBlockerRegistry final : public ITutorialBlockerRegistry {
public:
    void RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> blocker) override;
    bool AreTutorialsBlocked() const;

private:
    std::vector<std::shared_ptr<ITutorialBlocker>> blockers_;
};

void RegisterTutorialBlockersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Tutorials
