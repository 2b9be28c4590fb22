#include "platform/engine/core/ObjectTemplates.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"

#include <exception>
#include <map>

namespace Engine {
namespace {

struct Entry {
    ObjectTemplates::Builder builder;
    std::shared_ptr<GameObject> asset;
};

std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void ObjectTemplates::Register(const std::string& path, Builder builder) {
    Registry()[path] = Entry{std::move(builder), nullptr};
}

bool ObjectTemplates::Contains(const std::string& path) {
    return Registry().contains(path);
}

ObjectTemplates::Builder ObjectTemplates::BuilderOf(const std::string& path) {
    auto it = Registry().find(path);
    return it != Registry().end() ? it->second.builder : Builder{};
}

std::vector<std::string> ObjectTemplates::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Registry())
        paths.push_back(path);
    return paths;
}

void ObjectTemplates::Clear() {
    Registry().clear();
}

std::shared_ptr<GameObject> ObjectTemplates::Build(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end() || !it->second.builder) return nullptr;
    // Copied: a builder may register templates, which could move the entry.
    const Builder builder = it->second.builder;
    auto root = GameObject::Make(LastSegment(path), GameObject::Residence::Building);
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Debug::LogError("Object template \"" + path + "\" failed while building: " + e.what());
    }
    root->templatePath_ = path;
    return root;
}

GameObject* ObjectTemplates::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Debug::LogWarning("Unknown object template \"" + path + "\"");
        return nullptr;
    }
    if (!it->second.asset) {
        auto asset = Build(path);
        asset->residence_ = GameObject::Residence::Asset;
        Registry()[path].asset = std::move(asset);
        it = Registry().find(path);
    }
    return it->second.asset.get();
}

} // namespace Engine
