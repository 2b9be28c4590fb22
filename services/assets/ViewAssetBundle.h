#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/storage/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace Engine {
class AssetBundle;
class Texture2D;
} // namespace Engine

namespace KorvaneModules::AssetModels {

// An asset of a view bundle that is neither an object template nor a texture: settings,
// databases, the identifier maps. It lives as long as whoever holds it.
class DataAsset : public Engine::Object {
public:
    DataAsset() = default;

protected:
    void DestroyNow() override {}
};

// A texture carried by a view bundle.
class TextureAsset final : public DataAsset {
public:
    explicit TextureAsset(std::shared_ptr<Engine::Texture2D> texture) : texture_(std::move(texture)) {}
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Engine::Texture2D> texture_;
};

// A pending asynchronous load of one asset; `asset` is set once it is done.
class ViewAssetBundleRequest : public Engine::AsyncOperation {
public:
    Engine::Object* asset() const { return asset_; }

protected:
    Engine::Object* asset_ = nullptr;
};

class IViewAssetBundle;

// A load from a bundle that holds its assets in memory: it completes on its first poll and keeps
// the bundle open until then.
class InMemoryAssetRequest final : public ViewAssetBundleRequest {
public:
    InMemoryAssetRequest(std::shared_ptr<IViewAssetBundle> bundle, std::string name)
        : bundle_(std::move(bundle)), name_(std::move(name)) {}

protected:
    void Advance() override;

private:
    std::shared_ptr<IViewAssetBundle> bundle_;
    std::string name_;
};

// An opened bundle of view assets, found by file name without extension. An object template
// answers as its root (a template asset, never awake); other assets answer as themselves.
class IViewAssetBundle {
public:
    virtual ~IViewAssetBundle() = default;
    // Null when the bundle holds nothing of that name.
    virtual Engine::Object* LoadAsset(const std::string& name) = 0;
    virtual std::shared_ptr<ViewAssetBundleRequest> LoadAssetAsync(const std::string& name) = 0;
};

// A bundle whose entries are registered object templates (by their template path) and data
// assets. Asynchronous loads complete on their first poll, as engine loads do headless.
class ViewAssetBundle final : public IViewAssetBundle, public std::enable_shared_from_this<ViewAssetBundle> {
public:
    // Reads a data asset's JSON text; null (logged by the reader) when it cannot.
    using DataAssetReader = std::function<std::shared_ptr<DataAsset>(const std::string& json)>;

    void AddTemplate(const std::string& name, std::string templatePath);
    void AddAsset(const std::string& name, std::shared_ptr<Engine::Object> asset);

    Engine::Object* LoadAsset(const std::string& name) override;
    std::shared_ptr<ViewAssetBundleRequest> LoadAssetAsync(const std::string& name) override;

    // The view assets of an engine bundle: "<name>.prefab" holds the path of a registered object
    // template, "<name>.asset" a data asset as {"type": reader name, ...}, read by the reader
    // registered for that type. Entries that cannot be read are logged and left out.
    static std::shared_ptr<ViewAssetBundle> FromEngineBundle(const Engine::AssetBundle& bundle);
    static void RegisterDataAssetReader(const std::string& type, DataAssetReader reader);
    // A data asset's JSON text read by the reader of its "type"; null when no reader knows the
    // type or the reader refused the text (it logs why).
    static std::shared_ptr<DataAsset> ReadDataAsset(const std::string& json);
    static bool HasDataAssetReader(const std::string& json);

private:
    std::map<std::string, std::variant<std::string, std::shared_ptr<Engine::Object>>> entries_;
};

// The file name of a sub-path without its extension: what names an asset inside a bundle.
std::string AssetNameWithoutExtension(const std::string& subPathWithExtension);

} // namespace KorvaneModules::AssetModels
