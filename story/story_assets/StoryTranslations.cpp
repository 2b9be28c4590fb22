/*
 * Finds the translation bundle of the chapter at the story's current position and feeds it to the
 * localization runtime. LoadActiveChapter works out the bundle id and passes it to LoadBundle,
 * which downloads the bundle if needed, opens it and hands it over through a reader. Where a step
 * yields nothing, the routine ends before the runtime is touched.
 */
#include "story/story_assets/StoryTranslations.h"

#include "base/logging/Log.h"
#include "core/assets/AssetBundle.h"
#include "core/assets/AssetDelivery.h"
#include "core/assets/AssetIdentifier.h"
#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/TranslationLoading.h"
#include "story/story_content/LogCategory.h"
#include "story/story_progress/StoryProgressQueries.h"

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;
namespace AssetDelivery = KorvaneModules::AssetDelivery;

std::optional<std::string> StoryTranslationLoader::GetActiveChapterBundleId(const std::string& storyId) {
    auto database = queries_->StoryDatabaseOrNull();
    const auto* story = database ? database->Find(storyId) : nullptr;
    if (!story) return std::nullopt;
    const int chapter = queries_->Position(storyId).ChapterIndex;
    if (chapter < 0 || chapter >= static_cast<int>(story->chaptersAssetBundleData.size()))
        return std::nullopt;
    return story->chaptersAssetBundleData[chapter].id + StoryLocalizationConstants::ChapterBundleIdSuffix;
}

Fibers::Routine StoryTranslationLoader::LoadActiveChapter(std::string storyId) {
    auto bundleId = GetActiveChapterBundleId(storyId);
    if (!bundleId) co_return;
    co_yield LoadBundle(std::move(*bundleId));
}

Fibers::Routine StoryTranslationLoader::LoadBundle(std::string bundleId) {
    if (!bundles_ || !localization_) co_return;
    auto access = bundles_->Get(AssetDelivery::AssetIdentifier(bundleId));
    if (!access) co_return;
    // The download's outcome is not checked here; a bundle that did not arrive shows up as null
    // below.
    if (!access->IsAssetBundleDownloaded())
        co_yield access->Download(AssetDelivery::DownloadPriority::Default);
    auto bundle = access->LoadFromCache();
    // Falls back to a bundle that is already in memory when the cache gives none.
    if (!bundle) bundle = access->Get();
    if (!bundle) {
        Log::Error(StoryLogging::LogCategory::Instance(),
                   [&] { return "The chapter translations " + bundleId + " are not on the device"; });
        co_return;
    }
    KorvaneModules::Localization::AssetBundleReader reader(bundle);
    localization_->UpdateTranslations(reader);
    // Counts the bundles handed to the runtime, whatever it made of them.
    ++updates_;
}

} // namespace Client::Story
