#pragma once

#include "boot/assets/StreamingMode.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "story/story_content/StoryContentManifest.h"

#include <memory>
#include <string>

namespace Client::Story {

// Asset ids to places in the chapters' bundles, read from a story database that lists, for each
// chapter, the ids it ships; the first chapter listing an id wins. A derived policy says where an
// entry's file stands in the editor's tree.
template <class Database>
class ChapterDatabaseDeliveryPolicy : public KorvaneModules::AssetDelivery::IAssetDeliveryPolicy {
public:
    ChapterDatabaseDeliveryPolicy(
        std::shared_ptr<IDatabaseGetter<Database>> database,
        std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locations)
        : database_(std::move(database)), locations_(std::move(locations)) {}

    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const final {
        auto database = database_ ? database_->Get() : nullptr;
        if (!database || !locations_) return nullptr;
        for (const auto& chapter : database->assetBundlesDataPerChapters)
            for (const auto& entry : chapter.assetBundlesData)
                if (entry.id == assetId)
                    return locations_->Create(
                        EditorPath(database->rootPath, chapter.folderPathExtension, entry.pathExtension),
                        entry.pathExtension, chapter.chapterId);
        return nullptr;
    }

protected:
    virtual std::string EditorPath(const std::string& rootPath, const std::string& folderPathExtension,
                                   const std::string& pathExtension) const = 0;

private:
    std::shared_ptr<IDatabaseGetter<Database>> database_;
    std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locations_;
};

} // namespace Client::Story
