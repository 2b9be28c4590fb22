/*
 * Answers whether an asset bundle is on the device and plugs that answer into the prerequisite
 * system. The composer builds one resolver around a file check for the "Bundles" folder and
 * registers it under the bundle prerequisite's class. Both IsResolved and Resolve cast the
 * prerequisite back to that class and run the same check on its id, so they agree as long as the
 * folder does not change in between.
 */
#include "services/assets/AutomaticAssetBundlePrerequisites.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/storage/Resources.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "services/assets/LogCategory.h"

#include <system_error>

namespace KorvaneModules::AssetDelivery {

namespace {

// The reference form of dynamic_cast throws std::bad_cast on a mismatch, so callers get no null to
// test for.
const AutomaticAssetBundlePrerequisite& AsBundle(const Prerequisites::IPrerequisite& prerequisite) {
    // Registered for this exact class only, so any other is a caller's error.
    return dynamic_cast<const AutomaticAssetBundlePrerequisite&>(prerequisite);
}

} // namespace

bool AutomaticAssetBundlePrerequisiteResolver::IsResolved(
    std::shared_ptr<Prerequisites::IPrerequisite> prerequisite) {
    // Only the id is looked up; tags belong to the prerequisite's identity but not to the file
    // name.
    return onDevice_(AsBundle(*prerequisite).AssetId().Id());
}

Fibers::Routine AutomaticAssetBundlePrerequisiteResolver::Resolve(
    std::shared_ptr<Prerequisites::IPrerequisite> prerequisite, Prerequisites::DownloadPriority /*priority*/,
    Prerequisites::ProgressCallback progress, Prerequisites::ResolveResult result) {
    const std::string bundleId = AsBundle(*prerequisite).AssetId().Id();
    const bool onDevice = onDevice_(bundleId);
    if (!onDevice)
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "The asset bundle " + bundleId + " is not on the device and this build cannot download it";
        });
    // Progress reaches 1 whether or not the bundle is there; the result's value tells the two
    // cases apart.
    if (progress) progress(1.0f);
    if (result) result->value = onDevice;
    co_return;
}

AutomaticAssetBundlePrerequisiteResolver::OnDevice
AutomaticAssetBundlePrerequisiteResolver::InFolder(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& bundleId) {
        std::error_code error;
        // The error_code overload reports a missing folder or file as false instead of throwing.
        // The id "maps" is looked for as "maps.assetbundle".
        return !bundleId.empty() &&
               std::filesystem::is_regular_file(folder / (bundleId + ".assetbundle"), error);
    };
}

AutomaticAssetBundlesPrerequisitesComposer::AutomaticAssetBundlesPrerequisitesComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites) {
    // The composer keeps no reference to the resolver, so this registration is its whole effect.
    prerequisites->RegisterResolver(
        std::static_pointer_cast<Prerequisites::IPrerequisiteResolverWithPriority>(
            std::make_shared<AutomaticAssetBundlePrerequisiteResolver>(
                AutomaticAssetBundlePrerequisiteResolver::InFolder(Engine::Resources::Root() / "Bundles"))),
        typeid(AutomaticAssetBundlePrerequisite));
}

void RegisterAutomaticAssetBundlesPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.automaticassetbundles");
    package.Class<AutomaticAssetBundlePrerequisite>(
        "KorvaneModules.AssetDelivery.AutomaticAssetBundlePrerequisite");
    package
        .Class<AutomaticAssetBundlesPrerequisitesComposer>(
            "KorvaneModules.AssetDelivery.AutomaticAssetBundlesPrerequisitesComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Prerequisites::IPrerequisites>>({.Parameters = {"prerequisites"}});
}

} // namespace KorvaneModules::AssetDelivery
