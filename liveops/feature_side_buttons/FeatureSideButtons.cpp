#include "liveops/feature_side_buttons/FeatureSideButtons.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace KorvaneModules::FeatureSideButtons {

void FeatureSideButtonsContainers::Register(std::shared_ptr<IFeatureSideButtonFactory> factory) {
    if (factory) factories_.push_back(std::move(factory));
}

void FeatureSideButtonsContainers::Clear(Container& container) {
    for (auto& shown : container.buttons)
        if (shown.instance) shown.factory->DestroyInstance(shown.instance.get());
    container.buttons.clear();
}

void FeatureSideButtonsContainers::RefreshActiveContainers() {
    std::erase_if(containers_, [](const Container& container) { return !container.root; });
    for (auto& container : containers_) {
        Clear(container);
        for (const auto& factory : factories_) {
            if (!factory->CanBeShown()) continue;
            FeatureSideButtonInstance* instance = factory->CreateInstance();
            if (instance == nullptr) continue;
            instance->transform()->SetParent(container.root.get(), false);
            // The screen's camera draws its own layer only: a button left on the template's layer
            // would be laid out and tappable but never drawn.
            GameObjectExtensions::SetLayerRecursively(instance->gameObject(),
                                                      container.root->gameObject()->layer());
            container.buttons.push_back({factory, Engine::Ref<FeatureSideButtonInstance>(instance)});
        }
    }
}

void FeatureSideButtonsContainers::AttachContainer(Engine::Transform* container) {
    if (container == nullptr) return;
    for (const auto& known : containers_)
        if (known.root.get() == container) return;
    containers_.push_back({Engine::Ref<Engine::Transform>(container), {}});
    RefreshActiveContainers();
}

void FeatureSideButtonsContainers::DetachContainer(Engine::Transform* container) {
    for (auto& known : containers_)
        if (known.root.get() == container) Clear(known);
    std::erase_if(containers_, [container](const Container& known) { return known.root.get() == container; });
}

FeatureSideButtonsSystem::FeatureSideButtonsSystem()
    : featureSideButtonsContainers(std::make_shared<FeatureSideButtonsContainers>()),
      featureSideButtonsRegistry(featureSideButtonsContainers),
      featureSideButtonsRefresher(featureSideButtonsContainers),
      featureSideButtonsContainerHost(featureSideButtonsContainers) {}

void RegisterFeatureSideButtonsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.featuresidebuttons");
    assembly.Interface<IFeatureSideButtonsRegistry>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsRegistry");
    assembly.Interface<IFeatureSideButtonsRefresher>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsRefresher");
    assembly.Interface<IFeatureSideButtonsContainers>(
        "KorvaneModules.FeatureSideButtons.IFeatureSideButtonsContainers");
    assembly
        .Class<FeatureSideButtonsContainers>("KorvaneModules.FeatureSideButtons.FeatureSideButtonsContainers")
        .Implements<IFeatureSideButtonsRegistry, IFeatureSideButtonsRefresher,
                    IFeatureSideButtonsContainers>();
    assembly.Class<FeatureSideButtonsSystem>("KorvaneModules.FeatureSideButtons.FeatureSideButtonsSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("featureSideButtonsRegistry", &FeatureSideButtonsSystem::featureSideButtonsRegistry)
        .Field("featureSideButtonsRefresher", &FeatureSideButtonsSystem::featureSideButtonsRefresher)
        .Field("featureSideButtonsContainerHost", &FeatureSideButtonsSystem::featureSideButtonsContainerHost);
}

} // namespace KorvaneModules::FeatureSideButtons
