/*
 * Turns a story position into a decoded chapter or task, and decides which bundles to fetch ahead.
 * StoryTaskAssetLoaders takes the chapter index from the progress queries, and ChapterAssetLoader
 * packs it into a "<story>#<index>" id for the asset loader. The delivery policy parses such an id
 * back into a location, and the bundle handler opens a location's file and decodes the chapter in
 * it. Loads report through a shared result whose empty value means that nothing came.
 * StoryAssetDownloads works beside this path with bundle ids alone and keeps its two later
 * downloads in fibers of its own.
 */
#include "story/story_assets/ChapterAssets.h"

#include "base/logging/Log.h"
#include "boot/assets/StreamingMode.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/system/Exceptions.h"
#include "story/story_content/LogCategory.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"
#include "story/story_progress/StoryProgressQueries.h"

#include <charconv>

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;
using StoryLogging::LogCategory;
namespace AssetDelivery = KorvaneModules::AssetDelivery;

// Splits at the last '#', so a story id may hold one itself: "a#b#3" gives "a#b" and 3. The number
// must fill the rest of the text, so "a#3x", "a#" and a value too large for an int give nothing. A
// minus sign is accepted, which leaves the range check to the caller.
std::optional<ChapterAssetIdentifier> ChapterAssetIdentifier::Parse(const std::string& assetId) {
    const auto hash = assetId.rfind('#');
    if (hash == std::string::npos || hash + 1 >= assetId.size()) return std::nullopt;
    int index = 0;
    const char* first = assetId.data() + hash + 1;
    const char* last = assetId.data() + assetId.size();
    auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last) return std::nullopt;
    return ChapterAssetIdentifier{assetId.substr(0, hash), index};
}

// ---- location -----------------------------------------------------------------------------------
std::string ChapterAssetDeliveryPolicy::EditorPath(const StoryContent& story,
                                                   const ChapterAssetBundleData& chapter) {
    // Nothing is put between the pieces, so they must bring their own slashes.
    return std::string(StoryConstants::ASSET_PATH) + story.chaptersRootPathExtension + chapter.pathExtension +
           ".asset";
}

// Takes the text between the first and second slash: "a/b/c" and "a/b" both give "b", while "a" is
// returned whole.
std::string ChapterAssetDeliveryPolicy::AssetName(const ChapterAssetBundleData& chapter) {
    const auto slash = chapter.pathExtension.find('/');
    if (slash == std::string::npos) return chapter.pathExtension;
    const auto next = chapter.pathExtension.find('/', slash + 1);
    return chapter.pathExtension.substr(slash + 1,
                                        next == std::string::npos ? std::string::npos : next - slash - 1);
}

// A malformed id or an index outside the story gives null, but a story that cannot be found
// throws. A missing database ends in the same exception, since the story is then null too.
std::shared_ptr<AssetDelivery::IAssetLocation>
ChapterAssetDeliveryPolicy::GetLocationForAsset(const std::string& assetId) const {
    const auto id = ChapterAssetIdentifier::Parse(assetId);
    if (!id) return nullptr;
    auto database = storyDatabase_ ? storyDatabase_->Get() : nullptr;
    const auto* story = database ? database->Find(id->StoryId) : nullptr;
    if (!story) throw System::ArgumentException("No story " + id->StoryId + " found in StoryDatabase");
    if (id->Index < 0 || id->Index >= static_cast<int>(story->chaptersAssetBundleData.size())) return nullptr;
    const auto& chapter = story->chaptersAssetBundleData[id->Index];
    return locationFactory_->Create(EditorPath(*story, chapter), AssetName(chapter), chapter.id);
}

// ---- shipped chapter bundles --------------------------------------------------------------------
bool StoryBundleFileHandler::CanHandle(const AssetDelivery::IAssetLocation& location) const {
    // A location with tags is turned down even when its bundle id has a shipped file.
    const auto* automatic = dynamic_cast<const AssetDelivery::AutomaticAssetBundleLocation*>(&location);
    return automatic && automatic->BundleTags().empty() &&
           !ShippedStoryBundles::FilePath(automatic->BundleId()).empty();
}

Fibers::Routine StoryBundleFileHandler::Load(std::shared_ptr<AssetDelivery::IAssetLocation> location,
                                             AssetDelivery::AssetType /*type*/,
                                             AssetDelivery::IAssetLoader::LoadResult result) {
    auto automatic = std::dynamic_pointer_cast<AssetDelivery::AutomaticAssetBundleLocation>(location);
    if (!automatic) co_return;
    const std::string bundleId = automatic->BundleId();
    const std::string assetName = automatic->AssetName();
    auto request = Engine::LoadAssetBundleFromFileAsync(ShippedStoryBundles::FilePath(bundleId));
    // Hands control back until the read is done, so a slow file does not block the other fibers.
    while (!request->isDone())
        co_yield nullptr;
    auto bundle = request->assetBundle();
    auto text = bundle ? bundle->LoadAssetText(assetName) : std::nullopt;
    // Filled in before decoding, so the log has a reason even when there is no text to decode.
    std::string error = bundle ? "the bundle has no asset " + assetName : "the bundle could not be read";
    auto chapter = text ? DecodeChapterAsset(*text, error) : nullptr;
    if (!chapter) {
        Log::Error(LogCategory::Instance(),
                   [&] { return "Chapter bundle " + bundleId + " refused: " + error; });
        co_return;
    }
    // Reached only by a chapter that decoded, so a refused load adds no use and leaves the result
    // untouched.
    ++uses_[bundleId];
    // The cast hides the type but keeps shared ownership, so the receiver has to cast back to
    // ChapterAsset.
    result->value = std::static_pointer_cast<void>(chapter);
}

// Takes back one use counted by Load. The entry goes when it reaches zero and a bundle without an
// entry is ignored, so the count cannot turn negative. This is a tally only and frees no chapter.
void StoryBundleFileHandler::Release(const AssetDelivery::IAssetLocation& location) {
    const auto* automatic = dynamic_cast<const AssetDelivery::AutomaticAssetBundleLocation*>(&location);
    if (!automatic) return;
    auto found = uses_.find(automatic->BundleId());
    if (found != uses_.end() && --found->second <= 0) uses_.erase(found);
}

Fibers::Routine StoryBundleFileHandler::UnloadReleased() {
    co_return; // decoded chapters are freed with their last holder
}

int StoryBundleFileHandler::Uses(const std::string& bundleId) const {
    auto found = uses_.find(bundleId);
    return found == uses_.end() ? 0 : found->second;
}

// ---- chapter loading ----------------------------------------------------------------------------
ChapterAssetLoader::ChapterAssetLoader(
    std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader,
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internet,
    std::shared_ptr<::Client::StoryPrerequisites::IInternetRequiredViewControllerFactory>
        internetRequiredViews)
    : assetLoader_(std::move(assetLoader)), internet_(std::move(internet)),
      internetRequiredViews_(std::move(internetRequiredViews)) {}

// Makes up to four attempts with pauses of 0.5, 1 and 2 seconds between them, then backs out. The
// loop runs on the result itself, so one that already holds a chapter ends it before any load;
// pass an empty one.
Fibers::Routine ChapterAssetLoader::LoadChapter(std::string storyId, int index, ChapterResult result) {
    const std::string assetId = ChapterAssetIdentifier{storyId, index}.ToAssetId();
    float pause = FirstPauseSeconds;
    for (int attempt = 0; !result->value; ++attempt) {
        // Checked before the pause, so the fourth failure goes to BackOut without another wait.
        if (attempt == MaxAttempts) {
            co_yield BackOut(assetId);
            co_return;
        }
        if (attempt > 0) {
            co_yield Fibers::FiberHelper::Wait(pause);
            pause *= 2.0f;
        }
        // Adds up over every call and is not reset for a new chapter.
        ++attempts_;
        co_yield assetLoader_->LoadAsset<ChapterAsset>(assetId, result);
    }
}

// Without a connection status to ask, the failure counts as online and is only logged. The view
// closes once the connection is back or after 30 waits of one second. Either way the chapter is
// not tried again here, so the caller has to start a new load.
Fibers::Routine ChapterAssetLoader::BackOut(std::string assetId) {
    const bool offline = internet_ && !internet_->IsConnected();
    Log::Error(LogCategory::Instance(), [&] {
        return "Chapter " + assetId + " could not be loaded after " + std::to_string(MaxAttempts) +
               " attempts" + (offline ? " (offline)" : "");
    });
    if (!offline || !internetRequiredViews_) co_return;
    auto controller = internetRequiredViews_->Create();
    co_yield controller->ShowView();
    // No null check is needed, since offline is true only when internet_ is set.
    for (int polls = 0; polls < MaxInternetPolls && !internet_->IsConnected(); ++polls)
        co_yield Fibers::FiberHelper::Wait(1.0f);
    co_yield controller->Close();
}

Fibers::Routine ChapterAssetLoader::ReleaseAndUnloadAllAssets() {
    if (auto* loader = dynamic_cast<AssetDelivery::AssetLoader*>(assetLoader_.get()))
        co_yield loader->ReleaseAndUnloadAllAssets();
    else
        co_yield assetLoader_->UnloadReleasedAssets();
}

Fibers::Routine StoryTaskAssetLoaders::LoadCurrentChapter(std::string storyId, ChapterResult result) {
    if (queries_->IsEndOfContent(storyId)) {
        // Cleared by hand because a result that is passed in again could still hold an earlier
        // chapter.
        result->value = nullptr;
        co_return;
    }
    co_yield chapters_->LoadChapter(storyId, queries_->Position(storyId).ChapterIndex, result);
}

namespace {
std::shared_ptr<const TaskAsset> TaskOf(const std::shared_ptr<ChapterAsset>& chapter, int taskIndex) {
    if (!chapter || taskIndex < 0 || taskIndex >= static_cast<int>(chapter->taskAssets.size()))
        return nullptr;
    // Points at one task but shares ownership of the whole chapter, which therefore lives as long
    // as the task is held.
    return std::shared_ptr<const TaskAsset>(chapter, &chapter->taskAssets[taskIndex]);
}
} // namespace

// The chapter goes into a result of its own. That stays empty at the end of content or after a
// failed load, and TaskOf turns it into a null task.
Fibers::Routine StoryTaskAssetLoaders::LoadNextTask(std::string storyId, TaskResult result) {
    auto chapter = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ChapterAsset>>>();
    co_yield LoadCurrentChapter(storyId, chapter);
    result->value = TaskOf(chapter->value, queries_->Position(storyId).TaskIndex);
}

Fibers::Routine StoryTaskAssetLoaders::LoadCurrentTaskAtBoot(std::string storyId, TaskResult result) {
    // Both indices come from one query made before the load, so chapter and task belong together
    // even if the position moves meanwhile.
    const auto boot = queries_->GetCurrentChapterAndTaskIndexAtBoot(storyId);
    auto chapter = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ChapterAsset>>>();
    co_yield chapters_->LoadChapter(storyId, boot.ChapterIndex, chapter);
    result->value = TaskOf(chapter->value, boot.TaskIndex);
}

// ---- readiness and downloads --------------------------------------------------------------------
bool AreNextTaskAssetsReadyChecker::AreAssetReady(const std::string& storyId) {
    if (queries_->IsEndOfContent(storyId)) return false;
    const auto [c, t] = queries_->Position(storyId);
    return prerequisites_->AreBundlesDownloaded(queries_->GetTaskBundleIds(storyId, c, t));
}

// The routines in both fibers use this object's members, so they are stopped before those are
// destroyed.
StoryAssetDownloads::~StoryAssetDownloads() {
    nextTaskFiber_->Terminate();
    nextChapterFiber_->Terminate();
}

Fibers::Routine StoryAssetDownloads::RegisterCurrentChapterPrerequisites(std::string storyId) {
    if (queries_->IsEndOfContent(storyId)) co_return;
    const auto [c, t] = queries_->Position(storyId);
    prerequisites_->RegisterAssetBundlesForPrerequisites(queries_->GetChapterAssetBundleIds(storyId, c, t));
    co_return;
}

Fibers::Routine StoryAssetDownloads::DownloadMandatoryAssetForBoot(std::string storyId) {
    const auto boot = queries_->GetCurrentChapterAndTaskIndexAtBoot(storyId);
    const auto& category = BootDownloadsLogCategory::Instance();
    Log::Debug(category, [&] {
        return "Fetching AssetBundles for chapter " + std::to_string(boot.ChapterIndex) + ", task " +
               std::to_string(boot.TaskIndex) + ".";
    });
    auto ids = queries_->GetTaskBundleIds(storyId, boot.ChapterIndex, boot.TaskIndex);
    Log::Debug(category, [&] {
        std::string list;
        for (const auto& id : ids)
            list += id + ", ";
        return "AssetBundles for chapter " + std::to_string(boot.ChapterIndex) + ", task " +
               std::to_string(boot.TaskIndex) + " : " + list + ".";
    });
    // The log above still reads ids, so the list is moved away only here.
    co_yield prerequisites_->DownloadBundlesAndRequireSuccess(std::move(ids));
}

// At the end of content neither the signals nor onDone fire, so a caller must not wait for them.
void StoryAssetDownloads::DownloadNextTaskAssets(const std::string& storyId, std::function<void()> onDone) {
    if (queries_->IsEndOfContent(storyId)) return;
    const auto [c, t] = queries_->Position(storyId);
    nextTaskFiber_->Start(
        DownloadNextTask(queries_->GetChapterAssetBundleIds(storyId, c, t), std::move(onDone)));
}

// Completed is raised before onDone runs, and onDone may be empty. The outcome of the download is
// not looked at, so Completed means that it ended, not that the bundles are present; AreAssetReady
// asks about that.
Fibers::Routine StoryAssetDownloads::DownloadNextTask(std::vector<std::string> ids,
                                                      std::function<void()> onDone) {
    started_.Raise();
    co_yield prerequisites_->DownloadBundles(std::move(ids), DownloadPriority::Interactive);
    completed_.Raise();
    if (onDone) onDone();
}

// With no further chapter, a background download that is still running is stopped as well.
void StoryAssetDownloads::DownloadNextChapterAssets(const std::string& storyId) {
    if (!queries_->IsThereMoreChapters(storyId)) {
        nextChapterFiber_->Terminate();
        return;
    }
    const int next = queries_->Position(storyId).ChapterIndex + 1;
    // Gathers the bundles of every task in the next chapter. A bundle used by two tasks is listed
    // twice, as duplicates are not removed here.
    std::vector<std::string> ids;
    for (int task = 0; task < queries_->GetTaskAmount(storyId, next); ++task)
        for (auto& id : queries_->GetTaskBundleIds(storyId, next, task))
            ids.push_back(std::move(id));
    nextChapterFiber_->Start(DownloadNextChapter(std::move(ids)));
}

Fibers::Routine StoryAssetDownloads::DownloadNextChapter(std::vector<std::string> ids) {
    // Raises no signal, unlike DownloadNextTask; IsDownloadingNextChapter shows whether it is
    // still running.
    co_yield prerequisites_->DownloadBundles(std::move(ids), DownloadPriority::Default);
}

} // namespace Client::Story
