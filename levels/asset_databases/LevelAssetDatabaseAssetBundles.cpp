/*
 * Adapts the app's manual asset bundles to the interfaces that level databases read. Bundles come
 * either from the factory, which wraps an engine bundle it is given, or from the handler, which
 * asks the delivery system and passes what it finds through Wrap. Either way the caller gets a
 * wrapper that pairs an engine bundle with its name. The wrapper can exist while its engine bundle
 * is null.
 */
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"

#include "base/logging/Log.h"
#include "boot/assets/LogCategory.h"
#include "core/assets/EngineAssetBundle.h"
#include "core/assets/ManualAssetBundles.h"
#include "platform/engine/assets/AssetBundle.h"

namespace LevelDatabases = KorvaneModules::LevelAssetDatabases;

namespace Client::BootStrapping {

using namespace KorvaneModules;

std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundle>
LevelAssetDatabaseManualAssetBundleFactory::Create(std::shared_ptr<Engine::AssetBundle> assetBundle) {
    // The name has to be read before the pointer is moved into the wrapper below. A null bundle
    // gives an empty name and a wrapper that is itself not null.
    auto info = std::make_shared<LevelAssetDatabaseAssetBundleInfo>(assetBundle ? assetBundle->name()
                                                                                : std::string());
    return std::make_shared<LevelAssetDatabaseManualAssetBundle>(std::move(assetBundle), std::move(info));
}

std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundle>
LevelAssetDatabaseManualAssetBundlesHandler::Wrap(
    const std::shared_ptr<AssetDelivery::IManualAssetBundle>& bundle) {
    // Stays null in two cases: nothing is loaded yet, which is silent, or the loaded bundle is of
    // another kind, which is logged.
    std::shared_ptr<Engine::AssetBundle> engineBundle;
    if (auto loaded = bundle->EngineBundle()) {
        if (auto engineBacked = std::dynamic_pointer_cast<AssetDelivery::EngineAssetBundle>(loaded)) {
            engineBundle = engineBacked->Bundle();
        } else {
            // Level databases read the engine's bundle container only.
            KorvaneLogging::Log::Error(Logging::AssetGlueLogCategory::Instance(), [&] {
                return "Level bundle " + bundle->GetAssetBundleInfo().Filename +
                       " is not an engine asset bundle";
            });
        }
    }
    // The name is the delivery system's file name, so it is known even when there is no engine
    // bundle.
    return std::make_shared<LevelAssetDatabaseManualAssetBundle>(
        std::move(engineBundle),
        std::make_shared<LevelAssetDatabaseAssetBundleInfo>(bundle->GetAssetBundleInfo().Filename));
}

std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundle>
LevelAssetDatabaseManualAssetBundlesHandler::GetAssetBundle(const std::string& assetBundleId) {
    auto bundle = manualAssetBundles_->GetAssetBundle(assetBundleId);
    return bundle ? Wrap(bundle) : nullptr;
}

bool LevelAssetDatabaseManualAssetBundlesHandler::HasCachedAssetBundleInfo(const std::string& assetBundleId) {
    // Looks only at the cached info; it neither loads the bundle nor shows that one is loaded.
    return manualAssetBundles_->GetCachedAssetBundleInfo(assetBundleId).has_value();
}

// The id is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's string.
Fibers::Routine LevelAssetDatabaseManualAssetBundlesHandler::GetAssetBundleAsync(
    std::string assetBundleId,
    std::shared_ptr<
        Fibers::EnumeratorResult<std::shared_ptr<LevelDatabases::ILevelAssetDatabaseManualAssetBundleResult>>>
        assetBundleResult) {
    // Shared with the inner routine, which writes its outcome here; the value may be read only
    // after the yield below.
    auto inner = std::make_shared<Fibers::EnumeratorResult<AssetDelivery::ManualAssetBundleResult>>();
    co_yield manualAssetBundles_->GetAssetBundleAsync(assetBundleId, inner);
    const auto& result = inner->value;
    // Both the flag and the pointer must hold: a reported success with a null bundle becomes a
    // null wrapper, and so a failed result.
    auto wrapped = result.IsSuccess && result.ManualAssetBundle ? Wrap(result.ManualAssetBundle) : nullptr;
    // A result object is set on failure too, so callers should test IsSuccess and not whether the
    // value is null.
    assetBundleResult->value =
        std::make_shared<LevelAssetDatabaseManualAssetBundleResult>(std::move(wrapped));
}

void LevelAssetDatabaseManualAssetBundlesHandler::RegisterForAutomaticDownload(
    const std::string& assetBundleId, std::function<void(const std::string&)> onBundleReady) {
    manualAssetBundles_->RegisterForAutomaticDownload(assetBundleId, std::move(onBundleReady));
}

// Only the handler depends on the delivery system; the factory works without it.
LevelAssetDatabaseAssetBundlesSystemComposer::LevelAssetDatabaseAssetBundlesSystemComposer(
    std::shared_ptr<AssetDelivery::IManualAssetBundlesHandler> manualAssetBundlesHandler)
    : assetBundles(std::make_shared<LevelAssetDatabaseManualAssetBundlesHandler>(
          std::move(manualAssetBundlesHandler))),
      assetBundleFactory(std::make_shared<LevelAssetDatabaseManualAssetBundleFactory>()) {}

} // namespace Client::BootStrapping
