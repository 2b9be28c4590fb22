#include "story/view_tutorials/ViewTutorials.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::Tutorials {

void ViewTutorialTriggerRegistry::Register(std::shared_ptr<IViewTutorialTrigger> trigger) {
    std::weak_ptr<ITutorials> tutorials = tutorials_;
    trigger->Initialize([tutorials] {
        if (auto locked = tutorials.lock()) locked->TryToRunAllTutorials();
    });
    triggers_.push_back(std::move(trigger));
}

ViewTutorialsSystemComposer::ViewTutorialsSystemComposer()
    : tutorials(std::make_shared<NoViewTutorials>()),
      viewTutorialTriggerRegistry(std::make_shared<ViewTutorialTriggerRegistry>(tutorials)) {}

void RegisterViewTutorialsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.viewtutorials");
    package.Interface<ITutorials>("KorvaneModules.Tutorials.ITutorials");
    package.Interface<IViewTutorialTriggerRegistry>("KorvaneModules.Tutorials.IViewTutorialTriggerRegistry");
    package.Class<ViewTutorialsSystemComposer>("KorvaneModules.Tutorials.ViewTutorialsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("tutorials", &ViewTutorialsSystemComposer::tutorials)
        .Field("viewTutorialTriggerRegistry", &ViewTutorialsSystemComposer::viewTutorialTriggerRegistry);
}

} // namespace KorvaneModules::Tutorials
