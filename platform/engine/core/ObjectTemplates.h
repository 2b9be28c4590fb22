#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Object templates: builder functions registered under the resource path the game loads them by
// ("MainFlow/MainView"). A builder receives the new root (named after the path's last segment)
// and adds components, settings and children; it may instantiate other templates under it.
// Nothing in the tree wakes up until the whole tree is built.
class ObjectTemplates {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registering a path again replaces its builder.
    static void Register(const std::string& path, Builder builder);
    // Registers only when the path is unknown, in one step; false when it was known already.
    static bool RegisterIfAbsent(const std::string& path, Builder builder);
    static bool Contains(const std::string& path);
    // The builder registered under `path`; empty when unknown. Lets a caller wrap a template.
    static Builder BuilderOf(const std::string& path);
    static std::vector<std::string> Paths();
    static void Clear();

    // The template as an asset object: built once, outside the scene, never awake. Instantiate it
    // to get a live copy. Null (logged) for an unknown path.
    static GameObject* Load(const std::string& path);

    // Runs the builder into a fresh root outside the scene; null when unknown.
    static std::shared_ptr<GameObject> Build(const std::string& path);
};

} // namespace Engine
