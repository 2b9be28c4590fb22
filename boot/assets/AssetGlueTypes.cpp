/*
 * Describes the asset delivery and streaming mode types to the reflection registry under two
 * package names. The delivery package gets its contracts and the parameter class by name alone.
 * The streaming package also links classes to the interfaces they implement, and describes how its
 * composer is constructed and where its products are found.
 */
#include "boot/assets/AssetGlueTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/assets/AssetDelivery.h"
#include "core/assets/AssetSyncEventListener.h"
#include "core/assets/ManualAssetBundles.h"

namespace Client::BootStrapping {

using namespace KorvaneModules;
using SystemComposition::ISystemComposer;

void RegisterAssetGlueTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The interfaces the products are offered as; a package that owns one may register it first.
    auto delivery = registry.Assembly("com.zarozudidado.assetdelivery");
    delivery.Interface<KorvaneModules::AssetDelivery::IManualAssetBundlesHandler>(
        "KorvaneModules.ManualAssetBundles.IManualAssetBundlesHandler");
    delivery.Interface<ViewAssetBundles::IAssetSyncEventListener>(
        "KorvaneModules.ViewAssetBundles.IAssetSyncEventListener");
    delivery.Interface<KorvaneModules::AssetDelivery::IAssetDelivery>(
        "KorvaneModules.AssetDelivery.IAssetDelivery");
    delivery.Interface<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository>(
        "KorvaneModules.AssetDelivery.IAutomaticAssetBundlesAccessRepository");
    delivery.Class<KorvaneModules::AssetDelivery::AssetDeliveryParameters>(
        "KorvaneModules.AssetDelivery.AssetDeliveryParameters");
    auto streaming = registry.Assembly("com.zarozudidado.streamingmode");
    streaming.Interface<StreamingMode::IAssetLocationFactory>(
        "KorvaneModules.StreamingMode.IAssetLocationFactory");
    // The link to IAssetLocationFactory lets the class be matched to the interface registered just
    // above.
    streaming
        .Class<StreamingMode::AutomaticAssetBundleLocationFactory>(
            "KorvaneModules.StreamingMode.AutomaticAssetBundleLocationFactory")
        .Implements<StreamingMode::IAssetLocationFactory>();
    // The type list has to follow the C++ constructor in type and order, and the names follow the
    // same order: innerPrerequisites goes with IPrerequisites. The constructor takes the inner
    // objects, while the three fields hold the results, so prerequisites and assetDelivery are
    // each both an input and a product of the same interface type.
    streaming
        .Class<StreamingMode::StreamingModeSystemComposer>(
            "KorvaneModules.StreamingMode.StreamingModeSystemComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<KorvaneModules::AssetDelivery::IAssetDelivery>>(
            {.Parameters = {"innerPrerequisites", "innerAssetDelivery"}})
        .Field("prerequisites", &StreamingMode::StreamingModeSystemComposer::prerequisites)
        .Field("assetDelivery", &StreamingMode::StreamingModeSystemComposer::assetDelivery)
        .Field("assetLocationFactory", &StreamingMode::StreamingModeSystemComposer::assetLocationFactory);
}

} // namespace Client::BootStrapping
