#pragma once

#include "platform/engine/core/Forward.h"

#include <string>
#include <vector>

namespace KorvaneModules::ViewAssetBundles {

// The instantiator on this tag's object lost its template when the view was stripped for a
// build; the view bundle loader puts it back from the path.
class IStrippedInstantiatorTag {
public:
    virtual ~IStrippedInstantiatorTag() = default;
    virtual std::string GetPrefabPath() const = 0;
    virtual Engine::GameObject* GetGameObject() const = 0;
};

// An instantiator whose template holds further tags, to be followed into that template.
class INestedInstantiatorTag {
public:
    virtual ~INestedInstantiatorTag() = default;
    virtual Engine::GameObject* GetGameObject() const = 0;
};

class IInstantiatorTagRetriever {
public:
    virtual ~IInstantiatorTagRetriever() = default;
    virtual std::vector<INestedInstantiatorTag*> GetNestedInstantiators(Engine::GameObject& gameObject) = 0;
    virtual std::vector<IStrippedInstantiatorTag*>
    GetStrippedInstantiators(Engine::GameObject& gameObject) = 0;
};

} // namespace KorvaneModules::ViewAssetBundles
