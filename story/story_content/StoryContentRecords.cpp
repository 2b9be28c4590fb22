#include "story/story_content/StoryContentRecords.h"

#include "core/json/JsonSerializer.h"

#include <exception>

namespace Client::Story {

using KorvaneModules::JSON::RecordBuilder;

namespace {
template <class List> auto FindById(const List& list, const std::string& id) -> decltype(&list.front()) {
    for (const auto& entry : list)
        if (entry.id == id) return &entry;
    return nullptr;
}

// The chapter's record as the content tools write it; the asset itself is an engine object.
struct ChapterAssetData {
    std::vector<TaskAsset> taskAssets;
};
void DescribeJson(RecordBuilder<ChapterAssetData>& r) {
    r.Name("Client.Story.ChapterAsset").Field("taskAssets", &ChapterAssetData::taskAssets);
}
} // namespace

const StoryContent* StoryDatabase::Find(const std::string& storyId) const {
    return FindById(stories, storyId);
}
const StoryAssetBundleIdsMapping* StoryAssetBundleIdsDatabase::Find(const std::string& storyId) const {
    return FindById(storyAssetBundleIdsMappings, storyId);
}
const StoryTaskPreviewDataMapping* StoryTaskPreviewDatabase::Find(const std::string& storyId) const {
    return FindById(storyMappings, storyId);
}

template <class T> std::shared_ptr<T> DecodeContent(const std::string& json, std::string& error) {
    try {
        auto decoded = JsonSerializer::Decode<T>(json);
        if (!decoded) error = "the text holds no record";
        return decoded;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}
template std::shared_ptr<StoryDatabase> DecodeContent<StoryDatabase>(const std::string&, std::string&);
template std::shared_ptr<StoryAssetBundleIdsDatabase>
DecodeContent<StoryAssetBundleIdsDatabase>(const std::string&, std::string&);
template std::shared_ptr<StoryTaskPreviewDatabase> DecodeContent<StoryTaskPreviewDatabase>(const std::string&,
                                                                                           std::string&);

std::shared_ptr<ChapterAsset> DecodeChapterAsset(const std::string& json, std::string& error) {
    auto data = DecodeContent<ChapterAssetData>(json, error);
    if (!data) return nullptr;
    auto chapter = std::make_shared<ChapterAsset>();
    chapter->taskAssets = std::move(data->taskAssets);
    return chapter;
}

void DescribeJson(RecordBuilder<TaskReward>& r) {
    r.Name("Client.Story.TaskReward").Field("id", &TaskReward::Id).Field("amount", &TaskReward::Amount);
}
void DescribeJson(RecordBuilder<TaskPreviewData>& r) {
    r.Name("Client.Story.TaskPreviewData")
        .Field("mapId", &TaskPreviewData::mapId)
        .Field("title", &TaskPreviewData::title)
        .Field("cost", &TaskPreviewData::cost)
        .Field("character", &TaskPreviewData::character)
        .Field("rewards", &TaskPreviewData::rewards);
}
void DescribeJson(RecordBuilder<TaskAsset>& r) {
    r.Name("Client.Story.TaskAsset")
        .Field("name", &TaskAsset::name)
        .Field("previewData", &TaskAsset::PreviewData)
        .Field("json", &TaskAsset::json);
}
void DescribeJson(RecordBuilder<ChapterAssetBundleData>& r) {
    r.Name("Client.Story.ChapterAssetBundleData")
        .Field("id", &ChapterAssetBundleData::id)
        .Field("pathExtension", &ChapterAssetBundleData::pathExtension);
}
void DescribeJson(RecordBuilder<StoryContent>& r) {
    r.Name("Client.Story.Story")
        .Field("id", &StoryContent::id)
        .Field("chaptersRootPathExtension", &StoryContent::chaptersRootPathExtension)
        .Field("chaptersAssetBundleData", &StoryContent::chaptersAssetBundleData);
}
void DescribeJson(RecordBuilder<StoryDatabase>& r) {
    r.Name("Client.Story.StoryDatabase")
        .Field("stories", &StoryDatabase::stories)
        .Field("localBundles", &StoryDatabase::localBundles);
}
void DescribeJson(RecordBuilder<TaskAssetBundleIds>& r) {
    r.Name("Client.Story.TaskAssetBundleIds").Field("ids", &TaskAssetBundleIds::ids);
}
void DescribeJson(RecordBuilder<ChapterAssetBundleIdsMapping>& r) {
    r.Name("Client.Story.ChapterAssetBundleIdsMapping")
        .Field("assetBundleIdsPerTask", &ChapterAssetBundleIdsMapping::assetBundleIdsPerTask);
}
void DescribeJson(RecordBuilder<StoryAssetBundleIdsMapping>& r) {
    r.Name("Client.Story.StoryAssetBundleIdsMapping")
        .Field("id", &StoryAssetBundleIdsMapping::id)
        .Field("chapterAssetBundleIdsMappings", &StoryAssetBundleIdsMapping::chapterAssetBundleIdsMappings);
}
void DescribeJson(RecordBuilder<StoryAssetBundleIdsDatabase>& r) {
    r.Name("Client.Story.StoryAssetBundleIdsDatabase")
        .Field("storyAssetBundleIdsMappings", &StoryAssetBundleIdsDatabase::storyAssetBundleIdsMappings);
}
void DescribeJson(RecordBuilder<ChapterTaskPreviewDataMapping>& r) {
    r.Name("Client.Story.ChapterTaskPreviewDataMapping")
        .Field("tasksPreviewData", &ChapterTaskPreviewDataMapping::tasksPreviewData);
}
void DescribeJson(RecordBuilder<StoryTaskPreviewDataMapping>& r) {
    r.Name("Client.Story.StoryTaskPreviewDataMapping")
        .Field("id", &StoryTaskPreviewDataMapping::id)
        .Field("chapterMappings", &StoryTaskPreviewDataMapping::chapterMappings);
}
void DescribeJson(RecordBuilder<StoryTaskPreviewDatabase>& r) {
    r.Name("Client.Story.StoryTaskPreviewDatabase")
        .Field("storyMappings", &StoryTaskPreviewDatabase::storyMappings);
}

} // namespace Client::Story
