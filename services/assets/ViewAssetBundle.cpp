/*
 * Turns an engine bundle into an in-memory map from short names to template paths or data assets,
 * then answers loads from that map. Data assets are built by readers looked up by the "type" in
 * their JSON, so readers must be registered before FromEngineBundle runs.
 */
#include "services/assets/ViewAssetBundle.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::AssetModels {

namespace {

// A function-local static is built on first use, so readers may register during static
// initialisation in any order.
std::map<std::string, ViewAssetBundle::DataAssetReader>& Readers() {
    static std::map<std::string, ViewAssetBundle::DataAssetReader> readers;
    return readers;
}

// The last slash and last dot decide: "ui/shop.v2.prefab" gives "shop.v2" and ".prefab". Dots in
// folder names do not count.
std::pair<std::string, std::string> SplitExtension(const std::string& assetName) {
    const auto slash = assetName.find_last_of('/');
    const std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot == std::string::npos) return {file, ""};
    return {file.substr(0, dot), file.substr(dot)};
}

} // namespace

void InMemoryAssetRequest::Advance() {
    // The asset is stored before Complete, so whoever sees the request done can read it. An
    // unknown name completes with null.
    asset_ = bundle_->LoadAsset(name_);
    Complete();
}

void ViewAssetBundle::AddTemplate(const std::string& name, std::string templatePath) {
    entries_[name] = std::move(templatePath);
}

void ViewAssetBundle::AddAsset(const std::string& name, std::shared_ptr<Engine::Object> asset) {
    entries_[name] = std::move(asset);
}

Engine::Object* ViewAssetBundle::LoadAsset(const std::string& name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // The path is resolved at each load, so a template registered after the bundle was built is
    // still found.
    if (const auto* path = std::get_if<std::string>(&it->second)) {
        return Engine::ObjectTemplates::Contains(*path) ? Engine::ObjectTemplates::Load(*path) : nullptr;
    }
    // The raw pointer does not extend the asset's life; the entry keeps its own share.
    return std::get<std::shared_ptr<Engine::Object>>(it->second).get();
}

std::shared_ptr<ViewAssetBundleRequest> ViewAssetBundle::LoadAssetAsync(const std::string& name) {
    // The bundle must be owned by a shared_ptr, otherwise shared_from_this throws.
    return std::make_shared<InMemoryAssetRequest>(shared_from_this(), name);
}

void ViewAssetBundle::RegisterDataAssetReader(const std::string& type, DataAssetReader reader) {
    // Registering a type again replaces its reader.
    Readers()[type] = std::move(reader);
}

namespace {

const ViewAssetBundle::DataAssetReader* ReaderFor(const std::string& json) {
    const auto doc = JSON::JsonText::Read(json);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* type = root != nullptr ? root->Find("type") : nullptr;
    const std::string* typeName = type != nullptr ? type->AsString() : nullptr;
    const auto reader = typeName != nullptr ? Readers().find(*typeName) : Readers().end();
    // Map nodes do not move, so this pointer survives later registrations of other types.
    return reader == Readers().end() ? nullptr : &reader->second;
}

} // namespace

bool ViewAssetBundle::HasDataAssetReader(const std::string& json) {
    return ReaderFor(json) != nullptr;
}

std::shared_ptr<DataAsset> ViewAssetBundle::ReadDataAsset(const std::string& json) {
    const auto* reader = ReaderFor(json);
    return reader != nullptr ? (*reader)(json) : nullptr;
}

std::shared_ptr<ViewAssetBundle> ViewAssetBundle::FromEngineBundle(const Engine::AssetBundle& bundle) {
    auto result = std::make_shared<ViewAssetBundle>();
    for (const std::string& assetName : bundle.GetAllAssetNames()) {
        // Folders are dropped from the key, so "a/x.asset" and "b/x.prefab" share "x" and the
        // later one stays.
        const auto [name, extension] = SplitExtension(assetName);
        const auto text = bundle.LoadAssetText(assetName);
        if (!text) continue;
        if (extension == ".prefab") {
            result->AddTemplate(name, *text);
            continue;
        }
        if (extension != ".asset") continue;
        if (auto asset = ReadDataAsset(*text)) {
            // Null has two causes. A reader that refused the text has logged it already, so only
            // an unknown type is logged here.
            result->AddAsset(name, std::move(asset));
        } else if (!HasDataAssetReader(*text)) {
            KorvaneLogging::Log::Error(AssetDelivery::Logging::LogCategory::Instance(), [&] {
                return bundle.name() + ": " + assetName + " names no known data asset type";
            });
        }
    }
    return result;
}

std::string AssetNameWithoutExtension(const std::string& subPathWithExtension) {
    return SplitExtension(subPathWithExtension).first;
}

} // namespace KorvaneModules::AssetModels
