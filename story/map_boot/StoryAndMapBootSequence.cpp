/*
 * Runs the story and map boot as one coroutine, Run, which waits for each step before it starts
 * the next. The progress view runs beside it in progressFiber_: ShowProgressView fills
 * progressView_ and controller_, and CloseProgressView or TearDownProgressView uses them to end
 * the view. The progress it shows comes from MapRegionDownloadProgress, which collects region
 * bundles as the map facade reports that their loads start.
 */
#include "story/map_boot/StoryAndMapBootSequence.h"

#include "base/logging/Log.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/map_boot/LogCategory.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"
#include "ui/simple_views/SimpleViews.h"

namespace Client::MapBoot {

using namespace KorvaneModules;
using KorvaneLogging::Log;

// ---- story assets -------------------------------------------------------------------------------
Fibers::Routine StoryBootAssets::DownloadMandatoryAssetForBoot(std::string storyId) {
    co_yield storyFacade_->DownloadMandatoryAssetForBoot(std::move(storyId));
}

Fibers::Routine StoryBootAssets::RegisterCurrentChapterPrerequisites(std::string storyId) {
    co_yield storyFacade_->RegisterCurrentChapterPrerequisites(std::move(storyId));
}

// ---- region downloads ---------------------------------------------------------------------------
MapRegionDownloadProgress::MapRegionDownloadProgress(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites, Map::IMapFacade& mapFacade)
    : prerequisites_(std::move(prerequisites)) {
    started_ = mapFacade.SubscribeLoadOperationStarted([this](const Map::MapLoadOperationPtr& operation) {
        if (operation->kind != Map::MapLoadOperationKind::RegionAssetLoad || operation->isBundleDownloaded)
            return;
        // insert reports false for a key already seen, so a bundle counts once: missing bundles a,
        // b and a again leave two entries in tracked_.
        if (!trackedIds_.insert(operation->key).second) return;
        tracked_.push_back(std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(
            AssetDelivery::AssetIdentifier(operation->key)));
    });
}

float MapRegionDownloadProgress::GetProgress() {
    // With nothing tracked yet the progress is 0, not complete, so the view does not start out
    // full before the first region is asked for.
    if (tracked_.empty() || !prerequisites_) return 0.0f;
    return prerequisites_->GetProgressForPrerequisites(tracked_);
}

// ---- camera and content -------------------------------------------------------------------------
Fibers::Routine MapBootCameraStager::Stage() {
    co_yield mapFacade_->StageCamera(BootPosition, {}, BootZoom);
}

std::string MapCurrentContentIdGetter::Get() {
    // Asks the facade on each call instead of keeping the id, so a change of map is seen.
    return storyFacade_->GetCurrentMapId(Story::MainStoryId);
}

// ---- boot sequence ------------------------------------------------------------------------------
StoryAndMapBootSequence::StoryAndMapBootSequence(
    std::shared_ptr<Story::IStoryContentManifestFacade> contentManifest,
    std::shared_ptr<IStoryBootAssets> bootAssets, std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewInstantiator> instantiator,
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgressViewControllerFactory> controllerFactory,
    std::shared_ptr<StoryPrerequisites::IStoryDownloadProgress> progress)
    : contentManifest_(std::move(contentManifest)), bootAssets_(std::move(bootAssets)),
      mapFacade_(std::move(mapFacade)), instantiator_(std::move(instantiator)),
      controllerFactory_(std::move(controllerFactory)), progress_(std::move(progress)) {}

StoryAndMapBootSequence::~StoryAndMapBootSequence() {
    // The fiber's routine uses this object's members, so it has to stop before they are destroyed.
    progressFiber_->Terminate();
}

void StoryAndMapBootSequence::TearDownProgressView() {
    // The fiber stops first, so that ShowProgressView cannot go on with a view that is being taken
    // away. Emptying the holder lets this run twice, from CloseProgressView and again on Run's
    // exit: the second call finds no view and destroys nothing.
    progressFiber_->Terminate();
    auto view = std::move(progressView_->value);
    progressView_->value = nullptr;
    auto* object = dynamic_cast<Engine::Object*>(view.get());
    // For a component the target becomes its game object, since destroying the component alone
    // would leave the object in the scene.
    if (auto* component = dynamic_cast<Engine::Component*>(object)) object = component->gameObject();
    // The view may already be gone after a normal close, hence the check that it is alive.
    if (object && object->IsAlive()) Engine::Object::Destroy(object);
}

Fibers::Routine StoryAndMapBootSequence::ShowProgressView() {
    co_yield instantiator_->Instantiate(progressView_);
    if (!progressView_->value) co_return;
    controller_ = controllerFactory_->Create(progressView_->value, progress_);
    co_yield controller_->ShowView();
}

Fibers::Routine StoryAndMapBootSequence::CloseProgressView() {
    // No controller means that the view is still being instantiated or that none was made, so
    // there is nothing to close and the fiber is simply cut off.
    if (!controller_) {
        TearDownProgressView();
        co_return;
    }
    controller_->CloseView();
    // Waits, a step at a time, for ShowView to finish in the other fiber, so the view's closing is
    // over before the boot task ends.
    while (!progressFiber_->IsTerminated())
        co_yield nullptr;
    controller_ = nullptr;
}

Fibers::Routine StoryAndMapBootSequence::Run() {
    // The sequence lives as long as the game's composition: the exit never outlives it.
    co_yield Fibers::FiberOnExit{[this] { TearDownProgressView(); }};
    Log::Info(MapClientLogCategory::Instance(), [] { return std::string("PreloadDatabases: begin"); });
    co_yield contentManifest_->PreloadDatabases();
    Log::Info(MapClientLogCategory::Instance(), [] { return std::string("PreloadDatabases: complete"); });
    // Started and not yielded, so the view runs beside the downloads below instead of holding them
    // up.
    progressFiber_->Start(ShowProgressView());
    co_yield bootAssets_->DownloadMandatoryAssetForBoot(Story::MainStoryId);
    co_yield bootAssets_->RegisterCurrentChapterPrerequisites(Story::MainStoryId);
    co_yield mapFacade_->InitializeMap();
    // A map that did not load is logged but does not stop the boot; the remaining steps still run
    // and the progress view is still closed.
    if (!mapFacade_->GetLoadedMapId())
        Log::Error(MapClientLogCategory::Instance(), [] {
            return std::string("The decoration map did not load; the home screen shows without it");
        });
    co_yield mapFacade_->BeginMapLoading();
    co_yield CloseProgressView();
}

} // namespace Client::MapBoot
