/*
 * Collects the stripping tags found under an object and registers the package's types. The
 * retriever searches a hierarchy for the concrete tag components and hands them out as interface
 * pointers. Registration runs in two parts: component types go to the engine's own table, while
 * the retriever and its composer go to the reflection registry passed in.
 */
#include "core/instantiator/InstantiatorStripping.h"

#include "base/reflection/TypeRegistry.h"
#include "core/instantiator/EmbeddedPrefabs.h"
#include "core/instantiator/Instantiator.h"
#include "core/instantiator/InstantiatorTraits.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"

namespace KorvaneModules::InstantiatorStripping {

using namespace ViewAssetBundles;

std::vector<INestedInstantiatorTag*>
InstantiatorTagRetriever::GetNestedInstantiators(Engine::GameObject& gameObject) {
    auto found = gameObject.GetComponentsInChildren<NestedInstantiatorLinkingTag>(true);
    // The range constructor upcasts each component pointer to its tag interface. The pointers own
    // nothing, since the components belong to the searched hierarchy.
    return {found.begin(), found.end()};
}

std::vector<IStrippedInstantiatorTag*>
InstantiatorTagRetriever::GetStrippedInstantiators(Engine::GameObject& gameObject) {
    auto found = gameObject.GetComponentsInChildren<StrippedInstantiatorPrefabTag>(true);
    return {found.begin(), found.end()};
}

} // namespace KorvaneModules::InstantiatorStripping

void RegisterInstantiatorTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // These names are written out by hand, not derived from the C++ types, so renaming a class
    // leaves its registered name as it was.
    Engine::ComponentTypes::Register<Instantiator>("Instantiator");
    Engine::ComponentTypes::Register<InstantiatorTraits>("InstantiatorTraits");
    Engine::ComponentTypes::Register<EmbeddedPrefabs>("EmbeddedPrefabs");
    Engine::ComponentTypes::Register<ViewAssetBundles::StrippedInstantiatorPrefabTag>(
        "KorvaneModules.ViewAssetBundles.StrippedInstantiatorPrefabTag");
    Engine::ComponentTypes::Register<ViewAssetBundles::NestedInstantiatorLinkingTag>(
        "KorvaneModules.ViewAssetBundles.NestedInstantiatorLinkingTag");

    auto assembly = registry.Assembly("com.zarozudidado.instantiator");
    assembly.Interface<ViewAssetBundles::IInstantiatorTagRetriever>(
        "KorvaneModules.ViewAssetBundles.IInstantiatorTagRetriever");
    assembly
        .Class<InstantiatorStripping::InstantiatorTagRetriever>(
            "KorvaneModules.InstantiatorStripping.InstantiatorTagRetriever")
        .Implements<ViewAssetBundles::IInstantiatorTagRetriever>()
        .Constructor<>();
    // The field is exposed by name through a member pointer. Each composer builds its own
    // retriever on construction and holds it in a const pointer, so it cannot be swapped
    // afterwards.
    assembly
        .Class<InstantiatorStripping::InstantiatorStrippingSystemComposer>(
            "KorvaneModules.InstantiatorStripping.InstantiatorStrippingSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("instantiatorTagRetriever",
               &InstantiatorStripping::InstantiatorStrippingSystemComposer::instantiatorTagRetriever);
}
