/*
 * Puts object references back on templates that carry only a project path in their place.
 * InjectDependencies stores the shared collaborators, Build makes a linker from them, and
 * LinkAssets gathers a template with its nested ones and runs each component linker over them. The
 * instantiator linker turns a tag's path into a template through the stripped asset table, which
 * resolves its entries on the first lookup. InjectDependencies has to come before Build, because a
 * linker copies the tag retriever when it is built and doesn't see a later change.
 */
#include "services/view_assets/ViewAssetLinker.h"

#include "base/logging/Log.h"
#include "core/instantiator/Instantiator.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/view_assets/LogCategory.h"

#include <algorithm>

namespace KorvaneModules::ViewAssetBundles {

namespace {

struct LinkerFactoryDependencies {
    std::shared_ptr<IViewAssetLinkerFactoryRepository> factoryRepository;
    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever;
};

// The function-local static is created on the first call, so it doesn't depend on the
// initialization order of other globals. The whole process shares this one set.
LinkerFactoryDependencies& Dependencies() {
    static LinkerFactoryDependencies dependencies;
    return dependencies;
}

// A template asset lives as long as the template registry: the pointer owns nothing.
std::shared_ptr<Engine::Object> TemplateAsset(const std::string& templatePath) {
    // The check comes first so that an unknown path gives null and the caller can report it with
    // the asset's path.
    if (!Engine::ObjectTemplates::Contains(templatePath)) return nullptr;
    // The aliasing constructor with an empty owner gives a pointer that tests as non-null but has
    // a use count of 0, so dropping it never deletes the template.
    return std::shared_ptr<Engine::Object>(std::shared_ptr<Engine::Object>(),
                                           Engine::ObjectTemplates::Load(templatePath));
}

} // namespace

// Const lookups call this, which is why the flag and the map are mutable. It runs once per table,
// so entries added to `assets` after the first lookup are not seen.
void StrippedAssets::EnsureDictionary() const {
    if (built_) return;
    built_ = true;
    for (const AssetListEntry& entry : assets) {
        auto asset = entry.referencedObject;
        // A direct object reference wins; the template path is tried only when there is none.
        if (!asset && !entry.referencedTemplate.empty()) {
            asset = TemplateAsset(entry.referencedTemplate);
            if (!asset) {
                KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [&] {
                    return "StrippedAssets: " + entry.assetPath + " references no known object template " +
                           entry.referencedTemplate;
                });
            }
        }
        // An entry is stored even when its asset is null. Its path still counts as listed, so
        // GetAssetForPath returns null for it instead of raising.
        assetsByPath_[entry.assetPath] = std::move(asset);
    }
}

bool StrippedAssets::ShouldAssetBeStripped(const std::string& assetPath) const {
    EnsureDictionary();
    return assetsByPath_.contains(assetPath);
}

std::shared_ptr<Engine::Object> StrippedAssets::GetAssetForPath(const std::string& assetPath) const {
    EnsureDictionary();
    const auto it = assetsByPath_.find(assetPath);
    if (it == assetsByPath_.end())
        throw System::Exception("Requested object reference not listed in StrippedAssets " + assetPath);
    return it->second;
}

// Text that doesn't parse, a root that isn't an object and a missing or mistyped list all end as a
// null `array`. The caller then gets an empty table, never a null one.
std::shared_ptr<StrippedAssets> StrippedAssets::FromResource(Engine::ResourceFile file) {
    auto table = std::make_shared<StrippedAssets>();
    const auto doc = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* list = root != nullptr ? root->Find("assets") : nullptr;
    const JSON::ArrayList* array = list != nullptr ? list->AsArray() : nullptr;
    if (array == nullptr) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [&] {
            return file.path + " has no \"assets\" list; no stripped reference can be linked";
        });
        return table;
    }
    for (const JSON::Value& item : *array) {
        const JSON::Hashtable* entry = item.AsObject();
        const JSON::Value* path = entry != nullptr ? entry->Find("assetPath") : nullptr;
        // An entry that isn't an object or has no string path is skipped without a message, and
        // the rest are still read.
        if (path == nullptr || path->AsString() == nullptr) continue;
        const JSON::Value* referenced = entry->Find("referencedObject");
        const std::string* templatePath = referenced != nullptr ? referenced->AsString() : nullptr;
        // {"assetPath": "a", "referencedObject": "t"} becomes {nullptr, "a", "t"}. Without a
        // string "referencedObject" the last field is empty, and the path later resolves to null
        // with no error logged.
        table->assets.push_back(
            {nullptr, *path->AsString(), templatePath != nullptr ? *templatePath : std::string()});
    }
    return table;
}

void InstantiatorPrefabLinker::LinkReferencesOnObject(Engine::GameObject* sceneObject) {
    if (sceneObject == nullptr) return;
    for (IStrippedInstantiatorTag* tag : instantiatorTagRetriever_->GetStrippedInstantiators(*sceneObject)) {
        // An unlisted path raises here and ends the loop, so the tags after it are not linked.
        const auto asset = strippedAssets_->GetAssetForPath(tag->GetPrefabPath());
        auto* prefab = dynamic_cast<Engine::GameObject*>(asset.get());
        // Only an asset of the wrong type raises. A null asset passes through and sets a null
        // prefab below.
        if (asset && prefab == nullptr)
            throw System::InvalidCastException("Stripped asset " + tag->GetPrefabPath() +
                                               " is not an object template");
        Engine::GameObject* holder = tag->GetGameObject();
        auto* instantiator = holder != nullptr ? holder->GetComponent<::Instantiator>() : nullptr;
        if (instantiator == nullptr) {
            Engine::Debug::LogError("StrippedInstantiatorPrefabTag on a game object with no Instantiator");
            continue;
        }
        instantiator->SetPrefab(prefab);
    }
}

void ViewAssetLinker::FindNestedLinkingTags(Engine::GameObject* sceneObject,
                                            std::vector<Engine::GameObject*>& found) {
    if (sceneObject == nullptr) return;
    // This check also ends cycles: if A creates B and B creates A, the second visit to A returns
    // at once and `found` stays [A, B].
    if (std::find(found.begin(), found.end(), sceneObject) != found.end()) return;
    found.push_back(sceneObject);
    for (INestedInstantiatorTag* tag : instantiatorTagRetriever_->GetNestedInstantiators(*sceneObject)) {
        Engine::GameObject* holder = tag->GetGameObject();
        auto* instantiator = holder != nullptr ? holder->GetComponent<::Instantiator>() : nullptr;
        if (instantiator == nullptr) {
            Engine::Debug::LogError("NestedInstantiatorLinkingTag on a game object with no Instantiator");
            continue;
        }
        // An instantiator whose prefab is null needs no test here, since the call returns on null.
        FindNestedLinkingTags(instantiator->Prefab(), found);
    }
}

void ViewAssetLinker::LinkAssets(Engine::GameObject* prefab) {
    std::vector<Engine::GameObject*> objects;
    // The list is complete before any linker runs, so a prefab that a linker sets during this call
    // is not itself searched for nested templates.
    FindNestedLinkingTags(prefab, objects);
    for (Engine::GameObject* object : objects)
        for (const auto& linker : componentLinkers_)
            linker->LinkReferencesOnObject(object);
}

void ViewAssetLinkerFactory::InjectDependencies(
    std::shared_ptr<IViewAssetLinkerFactoryRepository> factoryRepository,
    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever) {
    Dependencies() = {std::move(factoryRepository), std::move(instantiatorTagRetriever)};
}

std::shared_ptr<IViewAssetLinker> ViewAssetLinkerFactory::Build() {
    const auto& dependencies = Dependencies();
    std::shared_ptr<IStrippedAssets> strippedAssets = StrippedAssets::Instance();
    // Without the table every stripped template path reads as unlisted.
    if (!strippedAssets) strippedAssets = std::make_shared<StrippedAssets>();
    std::vector<std::shared_ptr<IComponentLinker>> linkers{
        std::make_shared<InstantiatorPrefabLinker>(strippedAssets, dependencies.instantiatorTagRetriever)};
    // Without a repository the linker still works, with the instantiator linker alone.
    if (dependencies.factoryRepository) {
        for (const auto& client : dependencies.factoryRepository->GetAll())
            for (auto& linker : client->MakeComponentLinkers(strippedAssets))
                linkers.push_back(std::move(linker));
    }
    return std::make_shared<ViewAssetLinker>(std::move(linkers), dependencies.instantiatorTagRetriever);
}

} // namespace KorvaneModules::ViewAssetBundles
