#pragma once

#include "platform/engine/core/GameObject.h"

#include <typeinfo>

namespace KorvaneModules::RewardedVideoAds {

template <class Base>
template <class T>
Fibers::Routine
TemplateDatabase<Base>::TryCreateInstance(std::string context,
                                          std::shared_ptr<Fibers::EnumeratorResult<T*>> result) {
    result->value = nullptr;
    const std::string* chosen = nullptr;
    for (const std::string& path : templates_) {
        Engine::GameObject* root = TemplateDatabaseDetail::LoadTemplate(path);
        const Base* base = root != nullptr ? root->GetComponent<Base>() : nullptr;
        if (base != nullptr && base->SupportsContext(context)) {
            chosen = &path;
            break;
        }
    }
    if (chosen == nullptr) co_return;
    const std::string path = *chosen;
    // Instantiation completes on the frame after it is asked for.
    co_yield nullptr;
    Engine::GameObject* instance = TemplateDatabaseDetail::Instantiate(path);
    T* typed = instance != nullptr ? instance->GetComponent<T>() : nullptr;
    if (typed == nullptr) {
        TemplateDatabaseDetail::LogWrongType(path, typeid(T).name());
        TemplateDatabaseDetail::Destroy(instance);
        co_return;
    }
    result->value = typed;
}

template <class Base> Fibers::Routine TemplateDatabaseGetter<Base>::Load() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TemplateList>>>();
    co_yield LoadTemplateList(resourcePath_, result);
    if (result->value == nullptr) {
        TemplateDatabaseDetail::LogLoadFailed(resourcePath_);
        co_return;
    }
    database_ = std::make_shared<TemplateDatabase<Base>>(resourcePath_, result->value->templates);
}

} // namespace KorvaneModules::RewardedVideoAds
