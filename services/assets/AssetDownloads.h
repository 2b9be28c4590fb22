#pragma once

#include "core/assets/AssetDelivery.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "services/assets/AssetIdentifier.h"
#include "services/assets/ViewAssetBundle.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::AssetDelivery {

struct DownloadResult {
    bool Success = false;
    std::shared_ptr<AssetModels::IViewAssetBundle> assetBundle;
    std::string error;
};

// One bundle's download; the routine reports progress 0 first and fills the result at its end.
class IDownloadRequest {
public:
    virtual ~IDownloadRequest() = default;
    virtual Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<DownloadResult>> result,
                                     std::function<void(float)> onProgress) = 0;
};

class IDownloadRequestFactory {
public:
    virtual ~IDownloadRequestFactory() = default;
    virtual std::shared_ptr<IDownloadRequest> CreateRequest(const AssetIdentifier& assetId,
                                                            BundleLoadStrategy bundleLoadStrategy,
                                                            DownloadPriority downloadPriority) = 0;
};

// The file name of an identifier's bundle: the id, then its tags in sorted order, each after a
// '_', then ".bundle".
std::string BundleFileName(const AssetIdentifier& identifier);

} // namespace KorvaneModules::AssetDelivery
