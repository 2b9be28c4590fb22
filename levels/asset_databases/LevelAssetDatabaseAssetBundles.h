/*
 * Declares the wrappers through which level databases see asset bundles, and the composer that
 * supplies them. An info object holds the name, a bundle object pairs it with the engine bundle,
 * and a result object reports the outcome of an asynchronous request. The handler and the factory
 * create these objects, and the composer publishes both behind interfaces. The wrappers have no
 * setters, so they stay as they were built.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "levels/asset_databases/LevelDatabaseBundles.h"

#include <memory>
#include <string>

namespace KorvaneModules::AssetDelivery {
// Forward declarations are enough because this header only names these types inside shared
// pointers and references; the source file includes the full definitions.
class IManualAssetBundle;
class IManualAssetBundlesHandler;
} // namespace KorvaneModules::AssetDelivery

namespace Client::BootStrapping {

// Owns its copy of the name, so it does not depend on the bundle the name came from.
class LevelAssetDatabaseAssetBundleInfo
    : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseAssetBundleInfo {
public:
    explicit LevelAssetDatabaseAssetBundleInfo(std::string name) : name_(std::move(name)) {}
    std::string Name() const override { return name_; }

private:
    std::string name_;
};

// The engine bundle may be null, so users must check it before reading; the info is set by both
// the factory and the handler.
class LevelAssetDatabaseManualAssetBundle
    : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle {
public:
    LevelAssetDatabaseManualAssetBundle(
        std::shared_ptr<Engine::AssetBundle> engineBundle,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseAssetBundleInfo>
            assetBundleInfo)
        : engineBundle_(std::move(engineBundle)), assetBundleInfo_(std::move(assetBundleInfo)) {}
    // Returns shared ownership, so the engine bundle object outlives this wrapper for as long as a
    // caller holds the pointer.
    std::shared_ptr<Engine::AssetBundle> EngineBundle() const override { return engineBundle_; }
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseAssetBundleInfo>
    AssetBundleInfo() const override {
        return assetBundleInfo_;
    }

private:
    std::shared_ptr<Engine::AssetBundle> engineBundle_;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseAssetBundleInfo> assetBundleInfo_;
};

class LevelAssetDatabaseManualAssetBundleResult
    : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleResult {
public:
    explicit LevelAssetDatabaseManualAssetBundleResult(
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle> bundle)
        : manualAssetBundle_(std::move(bundle)) {}
    // Derived from the pointer and not stored, so success and a non-null wrapper cannot disagree.
    // It says nothing about the engine bundle inside, which can still be null.
    bool IsSuccess() const override { return manualAssetBundle_ != nullptr; }
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle>
    ManualAssetBundle() const override {
        return manualAssetBundle_;
    }

private:
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle>
        manualAssetBundle_;
};

// Wraps a bundle shipped with the app; its name is the bundle's own.
class LevelAssetDatabaseManualAssetBundleFactory
    : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleFactory {
public:
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle>
    Create(std::shared_ptr<Engine::AssetBundle> assetBundle) override;
};

// The level databases' view of the manually managed downloadable bundles.
class LevelAssetDatabaseManualAssetBundlesHandler
    : public KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundlesHandler {
public:
    explicit LevelAssetDatabaseManualAssetBundlesHandler(
        std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundlesHandler> manualAssetBundles)
        : manualAssetBundles_(std::move(manualAssetBundles)) {}

    // Returns null when the delivery system has no bundle for the id. Each successful call builds
    // a new wrapper, so two wrappers for the same id are different objects and should not be
    // compared by pointer.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle>
    GetAssetBundle(const std::string& assetBundleId) override;
    bool HasCachedAssetBundleInfo(const std::string& assetBundleId) override;
    // The outcome arrives through assetBundleResult, which is filled in only once the routine has
    // run to its end.
    Fibers::Routine GetAssetBundleAsync(
        std::string assetBundleId,
        std::shared_ptr<Fibers::EnumeratorResult<
            std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleResult>>>
            assetBundleResult) override;
    // The callback receives a string and not a bundle, so the listener has to fetch the wrapper
    // itself.
    void RegisterForAutomaticDownload(const std::string& assetBundleId,
                                      std::function<void(const std::string&)> onBundleReady) override;

private:
    // Requires a non-null bundle, since it is dereferenced at once; both callers check before
    // calling. It is static because the wrapper depends on nothing but that bundle.
    static std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundle>
    Wrap(const std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundle>& bundle);

    // Shared ownership keeps the delivery handler alive as long as this adapter exists.
    std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundlesHandler> manualAssetBundles_;
};

class LevelAssetDatabaseAssetBundlesSystemComposer
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit LevelAssetDatabaseAssetBundlesSystemComposer(
        std::shared_ptr<KorvaneModules::AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler);

    // Typed as interfaces, so code that takes these fields does not depend on the concrete
    // adapters.
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundlesHandler>
        assetBundles;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseManualAssetBundleFactory>
        assetBundleFactory;
};

} // namespace Client::BootStrapping
