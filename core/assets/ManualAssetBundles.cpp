/*
 * Answers from GetAssetBundle() without yielding; success means a non-null entry, even one whose
 * EngineBundle() is null.
 */
#include "core/assets/ManualAssetBundles.h"

namespace KorvaneModules::AssetDelivery {

Fibers::Routine IManualAssetBundlesHandler::GetAssetBundleAsync(
    std::string assetBundleId, std::shared_ptr<Fibers::EnumeratorResult<ManualAssetBundleResult>> result) {
    auto bundle = GetAssetBundle(assetBundleId);
    if (result) result->value = ManualAssetBundleResult{bundle != nullptr, bundle};
    co_return;
}

} // namespace KorvaneModules::AssetDelivery
