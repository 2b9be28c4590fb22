/*
 * Carries out the streaming mode classes: locations in automatic bundles, bundles read from a
 * folder, and the composer that passes its inputs through the current strategy. A file name is
 * checked once, when the loader is constructed. What the check leaves in the stored path decides
 * whether the later load opens a file or gives null.
 */
#include "boot/assets/StreamingMode.h"

#include "base/logging/Log.h"
#include "boot/assets/LogCategory.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "core/assets/AssetDelivery.h"
#include "core/editor_tools/KorvanePath.h"
#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>

namespace KorvaneModules::StreamingMode {

namespace {
// A relative name that stays inside the folder it is combined with.
bool StaysInsideFolder(const std::string& filename) {
    // A null character could end the path early in an interface that takes C strings, so the name
    // checked and the file opened might differ.
    if (filename.empty() || filename.find('\0') != std::string::npos) return false;
    const std::string normalized = EditorTools::KorvanePath::NormalizeDirectorySeparators(filename);
    const std::filesystem::path path(normalized);
    // On Windows a name such as "C:bundle" has a root name but no root directory, so both are
    // tested.
    if (EditorTools::KorvanePath::IsPathRooted(normalized) || path.has_root_name() ||
        path.has_root_directory())
        return false;
    // Inner steps cancel out before the test: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and is refused, and "a/.." becomes ".", the folder itself, which is refused too.
    const auto lexical = path.lexically_normal();
    if (lexical.empty() || lexical == ".") return false;
    return std::none_of(lexical.begin(), lexical.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}
} // namespace

std::shared_ptr<AssetDelivery::IAssetLocation>
AutomaticAssetBundleLocationFactory::Create(const std::string& /*editorPath*/, const std::string& assetName,
                                            const std::string& bundleId) {
    return std::make_shared<AssetDelivery::AutomaticAssetBundleLocation>(assetName, bundleId,
                                                                         std::vector<std::string>{});
}

FileAssetBundleLoader::FileAssetBundleLoader(const std::string& streamingAssetsFolder,
                                             const std::string& filename) {
    if (StaysInsideFolder(filename)) {
        filePath_ = EditorTools::KorvanePath::Combine(streamingAssetsFolder, filename);
    } else {
        // Refusal does not throw: filePath_ stays empty, and Load takes that as the sign to give
        // null.
        KorvaneLogging::Log::Error(Client::BootStrapping::Logging::AssetGlueLogCategory::Instance(), [&] {
            return "Refused streaming asset bundle name outside its folder: " + filename;
        });
    }
}

Fibers::Routine FileAssetBundleLoader::LoadBundle(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>> result) {
    return Load(filePath_, std::move(result));
}

// A static routine with its arguments taken by value keeps its own path and result holder, so it
// does not depend on the loader still existing when it runs. The holder itself must not be null.
Fibers::Routine FileAssetBundleLoader::Load(
    std::string filePath,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>> result) {
    result->value = filePath.empty() ? nullptr : Engine::AssetBundle::LoadFromFile(filePath);
    co_return;
}

StreamingModeSystemComposer::StreamingModeSystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> innerPrerequisites,
    std::shared_ptr<AssetDelivery::IAssetDelivery> innerAssetDelivery) {
    // Each field is filled from the same strategy object, and the local shared_ptr keeps it alive
    // even if Current() is reassigned meanwhile.
    auto strategy = StreamingModeEditorStrategy::Current();
    assetLocationFactory = strategy->CreateAssetLocationFactory();
    assetDelivery = strategy->CreateAssetDelivery(std::move(innerAssetDelivery));
    prerequisites = strategy->WrapPrerequisites(std::move(innerPrerequisites));
}

} // namespace KorvaneModules::StreamingMode
