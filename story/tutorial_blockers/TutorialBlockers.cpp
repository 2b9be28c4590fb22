/*
 * Collects tutorial blockers and works out from them whether tutorials may run. The answer is
 * computed afresh on each query, so a blocker that changes its mind takes effect at once.
 */
#include "story/tutorial_blockers/TutorialBlockers.h"

#include "base/reflection/TypeRegistry.h"

#include <algorithm>

namespace KorvaneModules::Tutorials {

// A null is dropped here because the query calls through the stored pointers unchecked. Duplicates
// are kept.
void TutorialBlockerRegistry::RegisterTutorialBlocker(std::shared_ptr<ITutorialBlocker> blocker) {
    if (blocker != nullptr) blockers_.push_back(std::move(blocker));
}

// With no blockers registered this is false, so tutorials are enabled.
bool TutorialBlockerRegistry::AreTutorialsBlocked() const {
    return std::any_of(
        blockers_.begin(), blockers_.end(),
        [](const std::shared_ptr<ITutorialBlocker>& blocker) { return blocker->ShouldBlockTutorials(); });
}

void RegisterTutorialBlockersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.viewtutorials");
    package.Interface<ITutorialBlocker>("KorvaneModules.Tutorials.ITutorialBlocker");
    package.Interface<ITutorialBlockerRegistry>("KorvaneModules.Tutorials.ITutorialBlockerRegistry");
    package.Interface<ITutorialsEnabledStateReader>("KorvaneModules.Tutorials.ITutorialsEnabledStateReader");
    package.Class<TutorialBlockerRegistry>("KorvaneModules.Tutorials.TutorialBlockerRegistry")
        .Implements<ITutorialBlockerRegistry>()
        .Implements<ITutorialsEnabledStateReader>()
        .Constructor<>();
}

} // namespace KorvaneModules::Tutorials
