/*
 * Sets up a map's content root and loads its template by map id. The delivery policy turns the id
 * into a bundle location, the loader fetches the template with a bounded number of tries, and the
 * content passes its collaborators on to its limits and regions. Initialize has to run before
 * BeginLoading, since the regions get their loader and camera there.
 */
#include "story/decoration_map/view/MapContent.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberHelper.h"
#include "platform/system/Exceptions.h"
#include "story/decoration_map/LogCategory.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/regions/MapRegion.h"

namespace KorvaneModules::Map {

MapLimits* MapContent::Limits() const {
    return mapLimits.get();
}

MapRegions* MapContent::Regions() const {
    return mapRegions.get();
}

void MapContent::Initialize(Data data) {
    data_ = std::move(data);
    // Limits and regions are both optional; a missing one is skipped.
    if (auto* limits = Limits()) limits->Initialize({data_.mapCamera});
    if (auto* regions = Regions())
        regions->Initialize({data_.view, data_.mapRegionAssetLoader, data_.mapLoadEvents, data_.mapCamera,
                             data_.onRegionLoad});
}

// Initialize gave the regions their own copy of the callback, so clearing only data_ would leave
// theirs callable.
void MapContent::ClearOnRegionLoad() {
    data_.onRegionLoad = nullptr;
    if (auto* regions = Regions()) regions->ClearOnRegionLoad();
}

Fibers::Routine MapContent::BeginLoading() {
    if (auto* regions = Regions()) co_yield regions->BeginLoading();
}

std::shared_ptr<AssetDelivery::IAssetLocation>
MapContentAssetDeliveryPolicy::GetLocationForAsset(const std::string& assetId) const {
    const auto database = database_ ? database_() : nullptr;
    if (database)
        for (const auto& data : database->contentAssetBundlesData) {
            // The first entry with the id wins.
            if (data.id != assetId) continue;
            // The asset name is what follows the last slash: "a/b/c" gives "c", and "c" without a
            // slash is used whole.
            const auto slash = data.pathExtension.rfind('/');
            auto assetName =
                slash == std::string::npos ? data.pathExtension : data.pathExtension.substr(slash + 1);
            // The editor path (ASSET_PATH + pathExtension) only matters to an editor's factory.
            return std::make_shared<AssetDelivery::AutomaticAssetBundleLocation>(
                std::move(assetName), data.id, std::vector<std::string>{});
        }
    throw System::InvalidOperationException("MapContentAssetDeliveryPolicy: No matching bundle data for id " +
                                            assetId);
}

Fibers::Routine MapContentAssetLoader::Load(std::string id,
                                            std::shared_ptr<Fibers::EnumeratorResult<MapContent*>> result) {
    // The pause doubles after each failed try: 1, 2, 4 and 8 frames, 15 in all before the fifth
    // and last try.
    int pauseFrames = 1;
    // A result that already holds a value is kept and nothing is loaded.
    for (int attempt = 1; !result->value; ++attempt) {
        // A fresh box for each try, so nothing is carried over from a failed one.
        auto box = std::make_shared<Fibers::EnumeratorResult<AssetDelivery::IAssetLoader::LoadedAsset>>();
        co_yield assetLoader_->LoadAsset(id, typeid(MapContent), box);
        if (box->value) {
            // The cast relies on the request above having asked for MapContent.
            result->value = static_cast<MapContent*>(box->value.get());
            break;
        }
        // Checked before the pause, so the last failure is reported without another wait; result
        // stays empty for the caller to test.
        if (attempt == kMaxAttempts) {
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
                return "Map content " + id + " did not load after " + std::to_string(kMaxAttempts) +
                       " attempts";
            });
            co_return;
        }
        co_yield Fibers::FiberHelper::WaitForFrames(pauseFrames);
        pauseFrames *= 2;
    }
}

Fibers::Routine MapContentAssetLoader::ReleaseAndUnloadAllAssets() {
    // Without a release function this finishes at once and nothing is given back.
    if (releaseAndUnloadAll_) co_yield releaseAndUnloadAll_();
}

} // namespace KorvaneModules::Map
