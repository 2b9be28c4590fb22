#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "services/assets/AssetLoader.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryContentRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::StreamingMode {
class IAssetLocationFactory;
}
namespace Client::StoryPrerequisites {
class IInternetRequiredViewControllerFactory;
}

namespace Client::Story {

class IStoryPrerequisitesFacade;
class StoryProgressQueries;

// The asset id of a chapter asset: the story and the chapter index, as "<story>#<index>".
struct ChapterAssetIdentifier {
    std::string StoryId;
    int Index = 0;
    std::string ToAssetId() const { return StoryId + "#" + std::to_string(Index); }
    static std::optional<ChapterAssetIdentifier> Parse(const std::string& assetId);
};

using ChapterResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ChapterAsset>>>;
using TaskResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<const TaskAsset>>>;

// Where a chapter's asset lies: its bundle is the chapter's id, its name the second segment of
// the chapter's path extension. A chapter index outside the story has no location.
class ChapterAssetDeliveryPolicy final : public KorvaneModules::AssetDelivery::IAssetDeliveryPolicy {
public:
    ChapterAssetDeliveryPolicy(
        std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase,
        std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locationFactory)
        : storyDatabase_(std::move(storyDatabase)), locationFactory_(std::move(locationFactory)) {}
    // An unknown story is the argument error "No story <id> found in StoryDatabase".
    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const override;
    static std::string EditorPath(const StoryContent& story, const ChapterAssetBundleData& chapter);
    static std::string AssetName(const ChapterAssetBundleData& chapter);

private:
    std::shared_ptr<IDatabaseGetter<StoryDatabase>> storyDatabase_;
    std::shared_ptr<KorvaneModules::StreamingMode::IAssetLocationFactory> locationFactory_;
};

// Chapter assets from the story's bundle files among the resources: each asset is a chapter's
// JSON record. A bundle or asset that is missing or does not decode gives nothing, logged.
class StoryBundleFileHandler final : public KorvaneModules::AssetDelivery::IAssetLocationHandler {
public:
    bool CanHandle(const KorvaneModules::AssetDelivery::IAssetLocation& location) const override;
    Fibers::Routine Load(std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLocation> location,
                         KorvaneModules::AssetDelivery::AssetType type,
                         KorvaneModules::AssetDelivery::IAssetLoader::LoadResult result) override;
    void Release(const KorvaneModules::AssetDelivery::IAssetLocation& location) override;
    Fibers::Routine UnloadReleased() override;
    int Uses(const std::string& bundleId) const;

private:
    std::map<std::string, int> uses_;
};

class IChapterAssetLoader {
public:
    virtual ~IChapterAssetLoader() = default;
    virtual Fibers::Routine LoadChapter(std::string storyId, int index, ChapterResult result) = 0;
    virtual Fibers::Routine ReleaseAndUnloadAllAssets() = 0;
};

// Loads a chapter, trying again with growing pauses up to a bound. When the chapter does not
// come it ends with nothing: offline behind the internet-required view until the connection is
// back (at most `MaxInternetPolls` seconds), online with an Error.
class ChapterAssetLoader final : public IChapterAssetLoader {
public:
    static constexpr int MaxAttempts = 4;
    static constexpr float FirstPauseSeconds = 0.5f;
    static constexpr int MaxInternetPolls = 30;

    ChapterAssetLoader(std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLoader> assetLoader,
                       std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet,
                       std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
                           internetRequiredViews);
    Fibers::Routine LoadChapter(std::string storyId, int index, ChapterResult result) override;
    Fibers::Routine ReleaseAndUnloadAllAssets() override;
    int Attempts() const { return attempts_; }

private:
    Fibers::Routine BackOut(std::string assetId);

    std::shared_ptr<KorvaneModules::AssetDelivery::IAssetLoader> assetLoader_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet_;
    std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
        internetRequiredViews_;
    int attempts_ = 0;
};

// The chapter of the current position, the next task in it, and the task whose map the boot shows.
class StoryTaskAssetLoaders {
public:
    StoryTaskAssetLoaders(std::shared_ptr<StoryProgressQueries> queries,
                          std::shared_ptr<IChapterAssetLoader> chapters)
        : queries_(std::move(queries)), chapters_(std::move(chapters)) {}
    Fibers::Routine LoadCurrentChapter(std::string storyId, ChapterResult result);
    Fibers::Routine LoadNextTask(std::string storyId, TaskResult result);
    Fibers::Routine LoadCurrentTaskAtBoot(std::string storyId, TaskResult result);
    IChapterAssetLoader& Chapters() { return *chapters_; }

private:
    std::shared_ptr<StoryProgressQueries> queries_;
    std::shared_ptr<IChapterAssetLoader> chapters_;
};

class IAreNextTaskAssetsReadyChecker {
public:
    virtual ~IAreNextTaskAssetsReadyChecker() = default;
    virtual bool AreAssetReady(const std::string& storyId) = 0;
};

// The current task's own bundles are present; false at the end of content.
class AreNextTaskAssetsReadyChecker final : public IAreNextTaskAssetsReadyChecker {
public:
    AreNextTaskAssetsReadyChecker(std::shared_ptr<StoryProgressQueries> queries,
                                  std::shared_ptr<IStoryPrerequisitesFacade> prerequisites)
        : queries_(std::move(queries)), prerequisites_(std::move(prerequisites)) {}
    bool AreAssetReady(const std::string& storyId) override;

private:
    std::shared_ptr<StoryProgressQueries> queries_;
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites_;
};

// Which bundles are fetched when: the boot's, the rest of the chapter's as prerequisites, the
// next task's on request and the next chapter's in the background after every task.
class StoryAssetDownloads {
public:
    StoryAssetDownloads(std::shared_ptr<StoryProgressQueries> queries,
                        std::shared_ptr<IStoryPrerequisitesFacade> prerequisites)
        : queries_(std::move(queries)), prerequisites_(std::move(prerequisites)) {}
    ~StoryAssetDownloads();

    // Every bundle from the current task to the chapter's end becomes a prerequisite.
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string storyId);
    // The boot task's own bundles, required.
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string storyId);
    // Nothing at the end of content; a new call restarts a running download.
    void DownloadNextTaskAssets(const std::string& storyId, std::function<void()> onDone);
    // The chapter after the position's, in the background.
    void DownloadNextChapterAssets(const std::string& storyId);

    Engine::Signal<>& Started() { return started_; }
    Engine::Signal<>& Completed() { return completed_; }
    bool IsDownloadingNextTask() const { return !nextTaskFiber_->IsTerminated(); }
    bool IsDownloadingNextChapter() const { return !nextChapterFiber_->IsTerminated(); }

private:
    Fibers::Routine DownloadNextTask(std::vector<std::string> ids, std::function<void()> onDone);
    Fibers::Routine DownloadNextChapter(std::vector<std::string> ids);

    std::shared_ptr<StoryProgressQueries> queries_;
    std::shared_ptr<IStoryPrerequisitesFacade> prerequisites_;
    Engine::Signal<> started_, completed_;
    std::unique_ptr<Fibers::Fiber> nextTaskFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    std::unique_ptr<Fibers::Fiber> nextChapterFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

} // namespace Client::Story
