#pragma once

#include "platform/engine/storage/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A bundle of named assets in our own container (see README.md in this folder). Bundles come
// from downloads, so a load checks every size and name and refuses a bad file with a logged
// error instead of raising.
class AssetBundle {
public:
    static constexpr std::size_t MaxFileBytes = 256u * 1024u * 1024u;
    static constexpr std::size_t MaxContentBytes = 512u * 1024u * 1024u;
    static constexpr std::size_t MaxAssets = 1u << 16;
    static constexpr std::size_t MaxNameBytes = 255;

    // Null when the file is missing or not a valid bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> fileBytes,
                                                       std::string name);
    // The container's bytes for the given assets; raises an argument error for a name the
    // container refuses or a duplicate.
    static std::vector<std::uint8_t> Write(const std::vector<std::pair<std::string, std::string>>& assets);
    static bool IsValidAssetName(std::string_view name);

    // The bundle's file name.
    const std::string& name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool Contains(std::string_view assetName) const;
    // The asset's bytes as text; none when the bundle has no such asset or was unloaded.
    std::optional<std::string> LoadAssetText(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // Drops the contents; the bundle answers nothing afterwards.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;

    std::string name_;
    std::vector<std::pair<std::string, std::string>> assets_;
    bool loaded_ = true;
};

// A pending `LoadFromFileAsync`: the first poll reads the file and completes.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(std::string path) : path_(std::move(path)) {}
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }

protected:
    void Advance() override;

private:
    std::string path_;
    std::shared_ptr<AssetBundle> bundle_;
};

inline std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleFromFileAsync(const std::string& path) {
    return std::make_shared<AssetBundleCreateRequest>(path);
}

} // namespace Engine
