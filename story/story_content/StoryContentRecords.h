#pragma once

#include "core/json/Record.h"
#include "story/story_content/TaskAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Story {

struct StoryConstants {
    static constexpr const char* ASSET_PATH = "Assets/ModulesAssets/Story/AssetBundle/";
    static constexpr const char* DATABASE_PATH_EXTENSION = "StoryDatabase.asset";
    static std::string DatabasePath() { return std::string(ASSET_PATH) + DATABASE_PATH_EXTENSION; }
};

struct ChapterAssetBundleData {
    std::string id;
    // "<folder>/<asset name>" below the story's chapters folder.
    std::string pathExtension;
};

struct StoryContent {
    std::string id;
    std::string chaptersRootPathExtension;
    std::vector<ChapterAssetBundleData> chaptersAssetBundleData;
};

// The stories; a story's chapter count is the length of its chapter list.
struct StoryDatabase {
    static constexpr const char* AssetName = "StoryDatabase";
    std::vector<StoryContent> stories;
    std::vector<std::string> localBundles;
    const StoryContent* Find(const std::string& storyId) const;
};

struct TaskAssetBundleIds {
    std::vector<std::string> ids;
};
struct ChapterAssetBundleIdsMapping {
    std::vector<TaskAssetBundleIds> assetBundleIdsPerTask;
};
struct StoryAssetBundleIdsMapping {
    std::string id;
    std::vector<ChapterAssetBundleIdsMapping> chapterAssetBundleIdsMappings;
};

// Per task, the bundles it needs; a chapter's task count is read from here.
struct StoryAssetBundleIdsDatabase {
    static constexpr const char* AssetName = "StoryAssetBundleIdsDatabase";
    std::vector<StoryAssetBundleIdsMapping> storyAssetBundleIdsMappings;
    const StoryAssetBundleIdsMapping* Find(const std::string& storyId) const;
};

struct ChapterTaskPreviewDataMapping {
    std::vector<TaskPreviewData> tasksPreviewData;
};
struct StoryTaskPreviewDataMapping {
    std::string id;
    std::vector<ChapterTaskPreviewDataMapping> chapterMappings;
};

struct StoryTaskPreviewDatabase {
    static constexpr const char* AssetName = "StoryTaskPreviewDatabase";
    std::vector<StoryTaskPreviewDataMapping> storyMappings;
    const StoryTaskPreviewDataMapping* Find(const std::string& storyId) const;
};

// A chapter's tasks in task order, loaded from the chapter's own bundle.
class ChapterAsset final {
public:
    virtual ~ChapterAsset() = default;
    std::vector<TaskAsset> taskAssets;
};

// Decodes a database or chapter text; null, with the reason in `error`, for a text that is not one.
template <class T> std::shared_ptr<T> DecodeContent(const std::string& json, std::string& error);
std::shared_ptr<ChapterAsset> DecodeChapterAsset(const std::string& json, std::string& error);

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskPreviewData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskAsset>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChapterAssetBundleData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryContent>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryDatabase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TaskAssetBundleIds>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChapterAssetBundleIdsMapping>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryAssetBundleIdsMapping>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryAssetBundleIdsDatabase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ChapterTaskPreviewDataMapping>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryTaskPreviewDataMapping>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<StoryTaskPreviewDatabase>& r);

} // namespace Client::Story
