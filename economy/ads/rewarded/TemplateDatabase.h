#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {
struct ResourceFile;
} // namespace Engine

// The rewarded-ad screens' template databases: data assets listing object templates, each of
// which declares the placement contexts it supports.
namespace KorvaneModules::RewardedVideoAds {

// Stored as JSON: {"templates": ["path of an object template", ...]}, in lookup order.
class TemplateList {
public:
    static constexpr std::string_view Extensions[] = {".json"};
    static std::shared_ptr<TemplateList> FromResource(Engine::ResourceFile file);

    std::vector<std::string> templates;
};

// The templates whose root component derives `Base` (which answers `SupportsContext`). Instances
// come from the first template, in list order, that supports the context.
template <class Base> class TemplateDatabase {
public:
    TemplateDatabase(std::string resourcePath, std::vector<std::string> templates)
        : resourcePath_(std::move(resourcePath)), templates_(std::move(templates)) {}

    // Sets the result to null, then to the new instance when a template supports the context; an
    // instance that is not a `T` is logged as the template's error and destroyed.
    template <class T>
    Fibers::Routine TryCreateInstance(std::string context,
                                      std::shared_ptr<Fibers::EnumeratorResult<T*>> result);

    const std::vector<std::string>& Templates() const { return templates_; }

private:
    std::string resourcePath_;
    std::vector<std::string> templates_;
};

// Reads a database from the app's resources: a missing or malformed one loads as null.
Fibers::Routine
LoadTemplateList(std::string resourcePath,
                 std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<TemplateList>>> result);

// Holds a database from the end of its boot task on; null before, or when loading failed.
template <class Base> class TemplateDatabaseGetter {
public:
    explicit TemplateDatabaseGetter(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}
    std::shared_ptr<TemplateDatabase<Base>> Get() const { return database_; }
    Fibers::Routine Load();
    const std::string& ResourcePath() const { return resourcePath_; }

private:
    std::string resourcePath_;
    std::shared_ptr<TemplateDatabase<Base>> database_;
};

namespace TemplateDatabaseDetail {
// The template's root object, loaded as an asset; null (logged) when unknown.
Engine::GameObject* LoadTemplate(const std::string& path);
Engine::GameObject* Instantiate(const std::string& path);
void Destroy(Engine::GameObject* object);
void LogLoadFailed(const std::string& resourcePath);
void LogWrongType(const std::string& templatePath, const char* expected);
} // namespace TemplateDatabaseDetail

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
