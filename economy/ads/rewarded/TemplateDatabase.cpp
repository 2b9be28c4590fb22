/*
 * Reads template lists from JSON resources and gives the header's class templates their plain
 * functions for loading, instantiating, destroying and logging. Keeping these here spares the
 * header the engine's resource and logging includes. A list that cannot be used is logged and
 * returned as null, which the getter's Load takes as a failed database.
 */
#include "economy/ads/rewarded/TemplateDatabase.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "economy/ads/rewarded/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace KorvaneModules::RewardedVideoAds {

using KorvaneLogging::Log;
using RewardedVideoAdsViews::RewardedVideoAdsLogCategory;

std::shared_ptr<TemplateList> TemplateList::FromResource(Engine::ResourceFile file) {
    auto root = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* object = root ? root->AsObject() : nullptr;
    const JSON::Value* templates = object != nullptr ? object->Find("templates") : nullptr;
    // A missing list rejects the whole file, while a bad entry is only skipped: a list of "a", 5
    // and "b" gives "a" and "b" plus one logged error. An empty list is valid and matches no
    // context.
    if (templates == nullptr || templates->AsArray() == nullptr) {
        Log::Error(RewardedVideoAdsLogCategory::Instance(),
                   [&] { return file.path + " is not a template database: it needs a \"templates\" list"; });
        return nullptr;
    }
    auto list = std::make_shared<TemplateList>();
    for (const JSON::Value& entry : *templates->AsArray()) {
        if (entry.AsString() != nullptr)
            list->templates.push_back(*entry.AsString());
        else
            Log::Error(RewardedVideoAdsLogCategory::Instance(),
                       [&] { return file.path + ": a template entry that is not a path"; });
    }
    return list;
}

// Path and result are taken by value so that they last across the yields. The asset may be null,
// which the caller must test.
Fibers::Routine
LoadTemplateList(std::string resourcePath,
                 std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<TemplateList>>> result) {
    auto request = Engine::Resources::LoadAsync<TemplateList>(resourcePath);
    while (!request->isDone())
        co_yield nullptr;
    result->value = request->asset();
}

namespace TemplateDatabaseDetail {

Engine::GameObject* LoadTemplate(const std::string& path) {
    return Engine::ObjectTemplates::Load(path);
}

Engine::GameObject* Instantiate(const std::string& path) {
    // An unknown path gives null, which TryCreateInstance handles like a template of the wrong
    // type.
    if (!Engine::ObjectTemplates::Contains(path)) return nullptr;
    return Engine::Object::Instantiate(path);
}

void Destroy(Engine::GameObject* object) {
    if (object != nullptr) Engine::Object::Destroy(object);
}

void LogLoadFailed(const std::string& resourcePath) {
    Log::Error(RewardedVideoAdsLogCategory::Instance(),
               [&] { return "The rewarded ads template database " + resourcePath + " could not be loaded"; });
}

void LogWrongType(const std::string& templatePath, const char* expected) {
    Log::Error(RewardedVideoAdsLogCategory::Instance(), [&] {
        int status = 0;
        // The demangler allocates its result with malloc, so free must release it. If it fails,
        // the raw type name is logged.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(expected, nullptr, nullptr, &status), std::free);
        return "The rewarded ads template " + templatePath + " holds no " +
               std::string(status == 0 && demangled ? demangled.get() : expected);
    });
}

} // namespace TemplateDatabaseDetail

} // namespace KorvaneModules::RewardedVideoAds
