#pragma once

#include "base/reflection/Forward.h"
#include "core/assets/InstantiatorTags.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Component.h"

#include <memory>
#include <string>

namespace KorvaneModules::ViewAssetBundles {

// The template path removed from the instantiator on this object when the view was stripped.
class StrippedInstantiatorPrefabTag : public Engine::ScriptBehaviour, public IStrippedInstantiatorTag {
public:
    StrippedInstantiatorPrefabTag() = default;
    StrippedInstantiatorPrefabTag(const StrippedInstantiatorPrefabTag& other)
        : Engine::ScriptBehaviour(other), prefabPath(other.prefabPath) {}

    std::string GetPrefabPath() const override { return prefabPath; }
    Engine::GameObject* GetGameObject() const override { return gameObject(); }

    std::string prefabPath;
};

// Marks an instantiator whose template holds further tags.
class NestedInstantiatorLinkingTag : public Engine::ScriptBehaviour, public INestedInstantiatorTag {
public:
    NestedInstantiatorLinkingTag() = default;
    NestedInstantiatorLinkingTag(const NestedInstantiatorLinkingTag& other)
        : Engine::ScriptBehaviour(other) {}

    Engine::GameObject* GetGameObject() const override { return gameObject(); }
};

} // namespace KorvaneModules::ViewAssetBundles

namespace KorvaneModules::InstantiatorStripping {

// Every tag on an object and its descendants, inactive ones included, depth-first.
class InstantiatorTagRetriever : public ViewAssetBundles::IInstantiatorTagRetriever {
public:
    std::vector<ViewAssetBundles::INestedInstantiatorTag*>
    GetNestedInstantiators(Engine::GameObject& gameObject) override;
    std::vector<ViewAssetBundles::IStrippedInstantiatorTag*>
    GetStrippedInstantiators(Engine::GameObject& gameObject) override;
};

class InstantiatorStrippingSystemComposer : public SystemComposition::ISystemComposer {
public:
    InstantiatorStrippingSystemComposer() = default;
    const std::shared_ptr<ViewAssetBundles::IInstantiatorTagRetriever> instantiatorTagRetriever =
        std::make_shared<InstantiatorTagRetriever>();
};

} // namespace KorvaneModules::InstantiatorStripping

// Component types and property tables of the instantiator package, and its composer.
void RegisterInstantiatorTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
