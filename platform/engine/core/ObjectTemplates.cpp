#include "platform/engine/core/ObjectTemplates.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Context.h"

#include <exception>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace Engine {
namespace {

struct Entry {
    ObjectTemplates::Builder builder;
    std::shared_ptr<GameObject> asset;
};

// The current context's templates. Boards on other threads register and build templates as they
// are assembled, so reads share the lock. Builders run outside it: they may register or load other
// templates.
struct Templates {
    std::shared_mutex mutex;
    std::map<std::string, Entry> registry;
};

std::map<std::string, Entry>& Registry() {
    return System::Context::Get<Templates>().registry;
}

std::shared_mutex& RegistryMutex() {
    return System::Context::Get<Templates>().mutex;
}

std::string TemplateLastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void ObjectTemplates::Register(const std::string& path, Builder builder) {
    // The replaced entry (its asset too) is freed outside the lock.
    Entry previous{std::move(builder), nullptr};
    std::lock_guard lock(RegistryMutex());
    std::swap(Registry()[path], previous);
}

bool ObjectTemplates::RegisterIfAbsent(const std::string& path, Builder builder) {
    {
        // Each board's assembly registers its templates again: most find them there.
        std::shared_lock lock(RegistryMutex());
        if (Registry().contains(path)) return false;
    }
    std::lock_guard lock(RegistryMutex());
    return Registry().try_emplace(path, Entry{std::move(builder), nullptr}).second;
}

bool ObjectTemplates::Contains(const std::string& path) {
    std::shared_lock lock(RegistryMutex());
    return Registry().contains(path);
}

ObjectTemplates::Builder ObjectTemplates::BuilderOf(const std::string& path) {
    std::shared_lock lock(RegistryMutex());
    auto it = Registry().find(path);
    return it != Registry().end() ? it->second.builder : Builder{};
}

std::vector<std::string> ObjectTemplates::Paths() {
    std::shared_lock lock(RegistryMutex());
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Registry())
        paths.push_back(path);
    return paths;
}

void ObjectTemplates::Clear() {
    std::map<std::string, Entry> cleared;
    std::lock_guard lock(RegistryMutex());
    cleared.swap(Registry());
}

std::shared_ptr<GameObject> ObjectTemplates::Build(const std::string& path) {
    // Copied: a builder may register templates, which could move the entry.
    const Builder builder = BuilderOf(path);
    if (!builder) return nullptr;
    auto root = GameObject::Make(TemplateLastSegment(path), GameObject::Residence::Building);
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Debug::LogError("Object template \"" + path + "\" failed while building: " + e.what());
    }
    root->templatePath_ = path;
    return root;
}

GameObject* ObjectTemplates::Load(const std::string& path) {
    bool known = false;
    {
        std::shared_lock lock(RegistryMutex());
        auto it = Registry().find(path);
        if (it != Registry().end() && it->second.asset) return it->second.asset.get();
        known = it != Registry().end();
    }
    if (!known) {
        Debug::LogWarning("Unknown object template \"" + path + "\"");
        return nullptr;
    }
    auto asset = Build(path);
    if (!asset) return nullptr;
    asset->residence_ = GameObject::Residence::Asset;
    std::lock_guard lock(RegistryMutex());
    // Another thread may have built it meanwhile: the first one kept stays.
    auto& entry = Registry()[path];
    if (!entry.asset) entry.asset = std::move(asset);
    return entry.asset.get();
}

} // namespace Engine
