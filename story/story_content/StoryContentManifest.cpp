/*
 * Delivers the story databases by type, from a shipped bundle, a downloaded one or objects built
 * into the game. A composer reads the settings, creates the bundle loaders and gives the facade a
 * decoder for each bundled database. Preloading picks a source, decodes into a separate map and
 * adopts that map only when the whole load succeeds. Lookups read the adopted map first and then
 * the built-in objects, so bundled databases are missing until a preload has succeeded.
 */
#include "story/story_content/StoryContentManifest.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/assets/StreamingMode.h"
#include "core/assets/AssetBundle.h"
#include "core/assets/EngineAssetBundle.h"
#include "core/json/JsonSerializer.h"
#include "core/localization/L.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Exceptions.h"
#include "story/story_content/LogCategory.h"
#include "story/story_content/StoryContentRecords.h"

#include <filesystem>

namespace Client::Story {

using ContentManifestLogging::LogCategory;
using KorvaneModules::KorvaneLogging::Log;

Fibers::Routine InMemoryStoryContentManifest::PreloadDatabases() {
    preloaded_ = true;
    co_return;
}

std::shared_ptr<const void> InMemoryStoryContentManifest::GetDatabase(std::type_index type) {
    // Answers nothing before PreloadDatabases has run, so callers must keep to the same order as
    // with a manifest that really loads.
    if (!preloaded_) return nullptr;
    auto found = databases_.find(type);
    return found == databases_.end() ? nullptr : found->second;
}

// ---- bundle sources -----------------------------------------------------------------------------
Fibers::Routine AssetBundleProviderBundleLoader::LoadBundle(BundleResult result) {
    auto bundle = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::AssetBundle>>>();
    // Without a loader, or when it delivers nothing, the result stays empty, and the facade's Load
    // reports that as an unreadable manifest.
    if (loader_) co_yield loader_->LoadBundle(bundle);
    if (bundle->value)
        result->value = std::make_shared<KorvaneModules::AssetDelivery::EngineAssetBundle>(bundle->value);
}

std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle>
AssetBundleProviderBundleLoader::LoadBundleSynchronousLegacy() {
    throw System::NotSupportedException("The story content manifest's bundle loads asynchronously only");
}

Fibers::Routine DownloadedBundleLoader::LoadBundle(BundleResult result) {
    auto request = Engine::LoadAssetBundleFromFileAsync(filePath_);
    // Checks once per resume, so the file is read without blocking the game loop. A failed read
    // leaves the result empty.
    while (!request->isDone())
        co_yield nullptr;
    if (auto bundle = request->assetBundle())
        result->value = std::make_shared<KorvaneModules::AssetDelivery::EngineAssetBundle>(std::move(bundle));
}

ManifestSource DownloadedBundleLoader::GetSource() const {
    return {ManifestSourceType::Downloaded, std::filesystem::path(filePath_).filename().string(), url_};
}

std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle>
DownloadedBundleLoader::LoadBundleSynchronousLegacy() {
    throw System::NotSupportedException("The story content manifest's bundle loads asynchronously only");
}

// The overload taking an error code is used so that a path that cannot be examined counts as
// unavailable instead of throwing.
bool DownloadedBundleLoader::IsAvailable() const {
    std::error_code error;
    return !filePath_.empty() && std::filesystem::is_regular_file(filePath_, error);
}

// ---- the manifest -------------------------------------------------------------------------------
StoryContentManifestFacade::StoryContentManifestFacade(std::shared_ptr<IBundleLoader> embedded,
                                                       std::shared_ptr<IBundleLoader> downloaded)
    : embedded_(std::move(embedded)), downloaded_(std::move(downloaded)) {
    // Until a download is adopted, the embedded bundle is reported as the current source.
    if (embedded_) currentSource_ = embedded_->GetSource();
}

// True while a downloaded bundle is on disk but not yet in use. Once it has been adopted this
// stays false, so a file that changes later is not picked up through this check.
bool StoryContentManifestFacade::HasPendingSourceChange() {
    return downloaded_ && currentSource_.Type != ManifestSourceType::Downloaded && downloaded_->IsAvailable();
}

Fibers::Routine StoryContentManifestFacade::Load(std::shared_ptr<IBundleLoader> loader,
                                                 std::shared_ptr<Databases> into,
                                                 std::shared_ptr<Fibers::EnumeratorResult<bool>> ok) {
    // Success is reported only at the very end. A failure partway leaves some databases in the
    // map, so the caller must pass a map it can throw away.
    ok->value = false;
    auto bundle = std::make_shared<
        Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::AssetDelivery::IAssetBundle>>>();
    if (loader) co_yield loader->LoadBundle(bundle);
    const std::string file = loader ? loader->GetSource().Filename : std::string();
    if (!bundle->value) {
        Log::Error(LogCategory::Instance(),
                   [&] { return "The story content manifest " + file + " could not be read"; });
        co_return;
    }
    for (const auto& type : registered_) {
        auto decoder = decoders_.find(type);
        if (decoder == decoders_.end()) continue; // built into the game
        auto text = bundle->value->LoadTextAsset(decoder->second.assetName);
        // This text is logged when the bundle has no such asset; otherwise the decoder receives
        // the string and can put its own reason there.
        std::string error = "the bundle has no such database";
        auto database = text ? decoder->second.decode(text->text(), error) : nullptr;
        if (!database) {
            Log::Error(LogCategory::Instance(), [&] {
                return "The story content manifest " + file + " has no valid " + decoder->second.assetName +
                       ": " + error;
            });
            // One bad database refuses the whole bundle, so databases from two different sources
            // are never mixed.
            co_return;
        }
        (*into)[type] = std::move(database);
    }
    ok->value = true;
}

// Tries a waiting download first, then loads from the current source if something is still
// missing. It can be called again later, for instance after another database type has been
// registered.
Fibers::Routine StoryContentManifestFacade::PreloadDatabases() {
    auto ok = std::make_shared<Fibers::EnumeratorResult<bool>>();
    if (HasPendingSourceChange()) {
        // Starts empty rather than from the loaded map, so nothing from the shipped bundle lives
        // on under the downloaded one.
        auto databases = std::make_shared<Databases>();
        co_yield Load(downloaded_, databases, ok);
        if (ok->value) {
            // The source and its databases change together, and only after success; until then
            // lookups keep answering from the old map.
            currentSource_ = downloaded_->GetSource();
            loaded_ = databases;
            loadedOnce_ = true;
            co_return;
        }
        Log::Error(LogCategory::Instance(), [] {
            return std::string("The downloaded story content manifest was refused; the shipped one stays");
        });
        // Refused once, it is not offered again in this run.
        downloaded_ = nullptr;
    }
    // A load is needed the first time, or when a registered type that has a decoder is not in the
    // map. Types without a decoder do not count, because no bundle can supply them.
    bool missing = !loadedOnce_;
    for (const auto& type : registered_)
        missing = missing || (decoders_.contains(type) && !loaded_->contains(type));
    if (!missing) co_return;
    // Works on a copy, so a load that fails halfway leaves the databases in use untouched. Load
    // decodes every registered bundled type again, not just the missing ones.
    auto databases = std::make_shared<Databases>(*loaded_);
    // Later types must come from the bundle already in use, or the databases would stem from two
    // versions of the content.
    const auto loader =
        currentSource_.Type == ManifestSourceType::Downloaded && downloaded_ ? downloaded_ : embedded_;
    co_yield Load(loader, databases, ok);
    // Set even after a failure. A later call still tries again as long as a registered bundled
    // type is missing.
    loadedOnce_ = true;
    if (ok->value) loaded_ = databases;
}

// A database from a bundle takes precedence over a built-in one of the same type. Built-in ones
// are found even before any preload.
std::shared_ptr<const void> StoryContentManifestFacade::GetDatabase(std::type_index type) {
    if (auto found = loaded_->find(type); found != loaded_->end()) return found->second;
    if (auto found = builtIn_.find(type); found != builtIn_.end()) return found->second;
    return nullptr;
}

// ---- settings and source info -------------------------------------------------------------------
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryContentManifestSettings>& r) {
    r.Name("KorvaneModules.StoryContentManifest.StoryContentManifestSettings")
        .Field("buildServerProjectName", &StoryContentManifestSettings::buildServerProjectName)
        .Field("contentManifestName", &StoryContentManifestSettings::contentManifestName)
        .Field("bundleSubfolder", &StoryContentManifestSettings::bundleSubfolder)
        .Field("bundleFilename", &StoryContentManifestSettings::bundleFilename);
}

const StoryContentManifestSettings& StoryContentManifestSettingsProvider::Settings() {
    if (settings_) return *settings_;
    // The defaults are put in place before decoding, so a decode that throws still leaves usable
    // settings. Later calls return the stored value without reading the resource again.
    settings_.emplace();
    auto asset = Engine::Resources::Load<Engine::TextAsset>(ResourcePath);
    std::string error = "the resource is missing";
    try {
        if (asset)
            if (auto decoded = JsonSerializer::Decode<StoryContentManifestSettings>(asset->text()))
                *settings_ = *decoded;
        return *settings_;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::Error(LogCategory::Instance(),
               [&] { return "StoryContentManifestSettings could not be read: " + error; });
    return *settings_;
}

std::string ContentManifestSourceInfo::Describe(const ManifestSource& source) {
    if (source.Type != ManifestSourceType::Downloaded) return ::L::Get("Embedded");
    // The composer below creates its downloaded loader with an empty Url, so that source is
    // described by its file name.
    if (source.Url.empty()) return source.Filename;
    const auto slash = source.Url.rfind('/');
    return slash == std::string::npos ? source.Url : source.Url.substr(slash);
}

std::string ContentManifestSourceInfo::GetManifestSourceDescription() {
    return Describe(manifest_->GetCurrentSource());
}

// A decoder also makes a database mandatory: once its type is registered, a bundle without a valid
// copy is refused as a whole. Types left out here, such as the story backgrounds, must be built
// in.
void AddStoryDatabaseDecoders(StoryContentManifestFacade& manifest) {
    manifest.AddDecoder<StoryDatabase>(StoryDatabase::AssetName, &DecodeContent<StoryDatabase>);
    manifest.AddDecoder<StoryAssetBundleIdsDatabase>(StoryAssetBundleIdsDatabase::AssetName,
                                                     &DecodeContent<StoryAssetBundleIdsDatabase>);
    manifest.AddDecoder<StoryTaskPreviewDatabase>(StoryTaskPreviewDatabase::AssetName,
                                                  &DecodeContent<StoryTaskPreviewDatabase>);
}

StoryContentManifestSystemComposer::StoryContentManifestSystemComposer() {
    StoryContentManifestSettingsProvider provider;
    // This refers to a value inside the local provider, so it must not be kept beyond the
    // constructor.
    const auto& settings = provider.Settings();
    std::shared_ptr<KorvaneModules::StreamingMode::IAssetBundleLoader> file =
        std::make_shared<KorvaneModules::StreamingMode::FileAssetBundleLoader>(
            Engine::Resources::Root().string(), settings.BundleRelativePath());
    auto embedded =
        std::make_shared<AssetBundleProviderBundleLoader>(std::move(file), settings.BundleFilename());
    std::shared_ptr<IBundleLoader> downloaded;
    // With no manifest name or no persistent folder there is no path to look in, so downloaded
    // stays null and the facade never sees a pending source. Otherwise the file is
    // DownloadedContent/<name>.assetbundle under the persistent folder.
    if (!settings.ContentManifestName().empty() && !Engine::Application::persistentDataPath().empty())
        downloaded = std::make_shared<DownloadedBundleLoader>(
            (std::filesystem::path(Engine::Application::persistentDataPath()) / "DownloadedContent" /
             (settings.ContentManifestName() + ".assetbundle"))
                .string(),
            std::string());
    manifest = std::make_shared<StoryContentManifestFacade>(std::move(embedded), std::move(downloaded));
    // Decoders have to be in place before the first preload, since Load skips a type that has
    // none.
    AddStoryDatabaseDecoders(*manifest);
    // The facade and the source info share this one manifest, so the description follows the
    // source that a preload adopts.
    facade = manifest;
    sourceInfo = std::make_shared<ContentManifestSourceInfo>(manifest);
}

void RegisterStoryContentTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IContentManifestSourceInfo>(
        "KorvaneModules.StoryContentManifest.IContentManifestSourceInfo");
    package
        .Class<StoryContentManifestSystemComposer>(
            "KorvaneModules.StoryContentManifest.StoryContentManifestSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("facade", &StoryContentManifestSystemComposer::facade)
        .Field("sourceInfo", &StoryContentManifestSystemComposer::sourceInfo);
}

} // namespace Client::Story
