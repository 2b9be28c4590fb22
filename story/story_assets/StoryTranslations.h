#pragma once

#include "core/fibers/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::AssetDelivery {
class IAutomaticAssetBundlesAccessRepository;
}
namespace KorvaneModules::Localization {
class ILocalizationRuntime;
}

namespace Client::Story {

class StoryProgressQueries;

struct StoryLocalizationConstants {
    static constexpr const char* ChapterBundleIdSuffix = "Localization";
};

// The current chapter's translations, from its own bundle "<chapter id>Localization".
class StoryTranslationLoader {
public:
    StoryTranslationLoader(
        std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository> bundles,
        std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> localization,
        std::shared_ptr<StoryProgressQueries> queries)
        : bundles_(std::move(bundles)), localization_(std::move(localization)), queries_(std::move(queries)) {
    }

    // None for a story not in the database or a position past its chapters.
    std::optional<std::string> GetActiveChapterBundleId(const std::string& storyId);
    Fibers::Routine LoadActiveChapter(std::string storyId);
    // A bundle that does not arrive, or holds no readable translations, leaves the texts in use.
    Fibers::Routine LoadBundle(std::string bundleId);
    int Updates() const { return updates_; }

private:
    std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository> bundles_;
    std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> localization_;
    std::shared_ptr<StoryProgressQueries> queries_;
    int updates_ = 0;
};

class ChapterTranslationReloader {
public:
    explicit ChapterTranslationReloader(std::shared_ptr<StoryTranslationLoader> loader)
        : loader_(std::move(loader)) {}
    Fibers::Routine Reload(std::string storyId) { co_yield loader_->LoadActiveChapter(std::move(storyId)); }

private:
    std::shared_ptr<StoryTranslationLoader> loader_;
};

} // namespace Client::Story
