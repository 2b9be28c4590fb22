#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AsyncOperation;
template <class T> class ResourceRequest;

// A file found under the resource root.
struct ResourceFile {
    std::string path; // relative to the root, '/'-separated, with its extension
    std::string name; // file name without its extension
    std::string data;
};

// Loads assets by path from the resource root ('/'-separated, relative to the root).
//
// An asset type T names its file extensions (`T::Extensions`) and builds itself from a file
// (`T::FromResource`). A path whose last part has no extension tries the path plus each extension
// in T's order (for TextAsset: ".json", ".txt", ".bytes") and takes the first that exists. A path
// with an extension names that exact file, whatever the extension.
//
// A path may not leave the root: an absolute path, ".." above the root, a symlink whose target
// lies outside the root, or a symlink to an absolute path (even one inside the root) is refused
// with a logged error and gives nothing. Files are opened relative to the root's directory
// handle with every step checked as it is taken, so a folder swapped for a link during a load
// cannot lead it outside. A missing resource gives nothing and a logged warning.
class Resources {
public:
    // How a path is resolved beneath the root: by the kernel (openat2) where it can, else by a
    // walk that opens one component at a time from the root's handle and resolves links itself.
    // Both refuse the same paths; `Walk` forces the fallback (tests cover it with this).
    enum class Resolution { Auto, Walk };
    static void SetResolution(Resolution resolution);

    // An empty root means none: every load then fails with a logged error.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        auto file = ReadFile(path, T::Extensions);
        return file ? T::FromResource(std::move(*file)) : nullptr;
    }

    // Every asset of type T in `folder` and its sub-folders (an empty folder is the whole root),
    // sorted by path in byte order. Entries that leave the root are skipped with a logged error.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> assets;
        for (ResourceFile& file : ReadAll(folder, T::Extensions)) {
            if (auto asset = T::FromResource(std::move(file))) assets.push_back(std::move(asset));
        }
        return assets;
    }

    // Starts nothing yet: the load happens on the request's first poll (see AsyncOperation).
    template <class T> static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path);

    // Assets belong to whoever holds them and go with the last holder, so nothing unused is left
    // to sweep: the operation completes on its first poll.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    static std::optional<ResourceFile> ReadFile(const std::string& path,
                                                std::span<const std::string_view> extensions);
    static std::vector<ResourceFile> ReadAll(const std::string& folder,
                                             std::span<const std::string_view> extensions);
};

} // namespace Engine

#include "platform/engine/storage/ResourceRequest.h"
