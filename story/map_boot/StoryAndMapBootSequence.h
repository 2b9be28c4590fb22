/*
 * Declares the boot sequence of story and map and the helpers around it: story downloads behind
 * IStoryBootAssets, region download progress, the camera's boot position and the lookup of the
 * current map id. The sequence is given its collaborators and shares ownership of them. Its Run
 * routine does the loading while a fiber of its own shows the progress view, and both work on the
 * same members, so the sequence must outlive them.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "story/decoration_map/view/MapView.h"
#include "story/story_prerequisites/StoryPrerequisiteViews.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Client::SimpleViews {
class ISimpleViewController;
}
namespace Client::Story {
class IStoryContentManifestFacade;
class IStoryFacade;
} // namespace Client::Story
namespace KorvaneModules::Map {
class IMapFacade;
}

namespace Client::MapBoot {

class IStoryBootAssets {
public:
    virtual ~IStoryBootAssets() = default;
    // storyId is taken by value because a coroutine keeps its own copy in its frame; a reference
    // could dangle after the first suspension.
    virtual Fibers::Routine DownloadMandatoryAssetForBoot(std::string storyId) = 0;
    virtual Fibers::Routine RegisterCurrentChapterPrerequisites(std::string storyId) = 0;
};

class StoryBootAssets final : public IStoryBootAssets {
public:
    explicit StoryBootAssets(std::shared_ptr<Story::IStoryFacade> storyFacade)
        : storyFacade_(std::move(storyFacade)) {}
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string storyId) override;
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string storyId) override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
};

// For a game without a story.
class NoStoryBootAssets final : public IStoryBootAssets {
public:
    // Ends at once, so the boot sequence can take the same steps with nothing to wait for.
    Fibers::Routine DownloadMandatoryAssetForBoot(std::string) override { co_return; }
    Fibers::Routine RegisterCurrentChapterPrerequisites(std::string) override { co_return; }
};

// The download progress of the map's region bundles that were missing when they were asked for.
class MapRegionDownloadProgress final : public StoryPrerequisites::IStoryDownloadProgress {
public:
    // mapFacade is used only to subscribe and is not stored. prerequisites may be null, and
    // GetProgress then gives 0.
    MapRegionDownloadProgress(std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
                              KorvaneModules::Map::IMapFacade& mapFacade);
    float GetProgress() override;
    std::size_t TrackedCount() const { return tracked_.size(); }

private:
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites_;
    KorvaneModules::Prerequisites::PrerequisiteList tracked_;
    // The keys of the bundles in tracked_, used to skip repeats. Both are filled together and
    // never shrink, so finished bundles stay in the progress.
    std::set<std::string> trackedIds_;
    // Declared last and so destroyed first, while the list and the set its handler writes to still
    // exist.
    Engine::Subscription started_;
};

// Where the map camera stands when the boot shows the map.
class MapBootCameraStager {
public:
    static constexpr Engine::Vector2 BootPosition{4354.453f, 3369.672f};
    static constexpr float BootZoom = 0.0f;

    explicit MapBootCameraStager(std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade)
        : mapFacade_(std::move(mapFacade)) {}
    Fibers::Routine Stage();

private:
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
};

class MapCurrentContentIdGetter final : public KorvaneModules::Map::IMapCurrentContentIdGetter {
public:
    explicit MapCurrentContentIdGetter(std::shared_ptr<Story::IStoryFacade> storyFacade)
        : storyFacade_(std::move(storyFacade)) {}
    std::string Get() override;

private:
    std::shared_ptr<Story::IStoryFacade> storyFacade_;
};

// The boot task "Loading Story & Map": the story's databases, the current chapter's assets and
// the map with its first regions, behind a progress view while anything downloads.
class StoryAndMapBootSequence {
public:
    using ProgressViewResult =
        Fibers::EnumeratorResult<std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressView>>;

    StoryAndMapBootSequence(
        std::shared_ptr<Story::IStoryContentManifestFacade> contentManifest,
        std::shared_ptr<IStoryBootAssets> bootAssets,
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewInstantiator> instantiator,
        std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewControllerFactory> controllerFactory,
        std::shared_ptr<StoryPrerequisites::IStoryDownloadProgress> progress);
    ~StoryAndMapBootSequence();

    // The name under which MapBootInitializerSystemComposer registers Run with the content loader.
    static constexpr const char* TaskId = "Loading Story & Map";

    Fibers::Routine Run();
    // Asks the fiber and not progressView_, so it also covers the time when the view is still
    // being instantiated.
    bool IsProgressViewRunning() const { return !progressFiber_->IsTerminated(); }

private:
    Fibers::Routine ShowProgressView();
    Fibers::Routine CloseProgressView();
    void TearDownProgressView();

    std::shared_ptr<Story::IStoryContentManifestFacade> contentManifest_;
    std::shared_ptr<IStoryBootAssets> bootAssets_;
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewInstantiator> instantiator_;
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewControllerFactory> controllerFactory_;
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgress> progress_;
    // Created with the object and never replaced, so the methods use it without a null check.
    std::unique_ptr<Fibers::Fiber> progressFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    // The holder is shared with the instantiator's routine; its value is null until there is a
    // view and again after the teardown.
    std::shared_ptr<ProgressViewResult> progressView_ = std::make_shared<ProgressViewResult>();
    // Null until ShowProgressView has a view; CloseProgressView uses this to choose between
    // closing the view and tearing it down.
    std::shared_ptr<SimpleViews::ISimpleViewController> controller_;
};

} // namespace Client::MapBoot
