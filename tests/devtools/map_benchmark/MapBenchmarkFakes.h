/*
 * Supplies in-memory doubles for the interfaces around the map benchmark, so a test can drive it
 * frame by frame with chosen values. Public fields serve both as the script a test sets up and as
 * the record it checks afterwards. Camera moves on the map double raise load-started events on its
 * own event hub, and the matching ended events come only when the test calls Tick. Time does not
 * pass by itself either: the environment double reads its fields at each call, so a test sets them
 * before raising an event or running a frame.
 */
#pragma once

#include "boot/profiling/ILiveProfiler.h"
#include "core/fibers/FiberCtrl.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/decoration_map/view/MapContent.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MapBenchmarkFakes {

using KorvaneModules::Map::MapLoadOperation;
using KorvaneModules::Map::MapLoadOperationKind;
using KorvaneModules::Map::MapLoadOperationPtr;

// A clock, a frame time and a memory figure that move only when the test says.
struct SteppedEnvironment {
    double now = 100.0;
    float frame = 0.016f;
    // Held in bytes although the reports use KB, so this default shows up as 1000 KB.
    std::int64_t memoryBytes = 1000 * 1024;
    std::string folder;
    // The callbacks made here hold this object's address. A copied or moved SteppedEnvironment
    // would share the pointer and still read the first object's fields, so keep one instance in
    // place for as long as the environment is used.
    std::shared_ptr<Client::Map::MapBenchmarkEnvironment> environment = Make();

    std::shared_ptr<Client::Map::MapBenchmarkEnvironment> Make() {
        auto e = std::make_shared<Client::Map::MapBenchmarkEnvironment>();
        e->realTime = [this] { return now; };
        e->frameTime = [this] { return frame; };
        e->residentBytes = [this] { return memoryBytes; };
        // A fixed stamp keeps any output that contains it identical between runs.
        e->localTimestamp = [] { return std::string("20261229_170102"); };
        e->deviceModel = [] { return std::string("TestDevice"); };
        e->dataFolder = [this] { return folder; };
        return e;
    }
};

// A map whose camera moves start content loads that end a few frames later.
class BenchMap final : public KorvaneModules::Map::IMapFacade {
public:
    // The handler is dropped and an empty subscription returned, so this event never fires; only
    // the two load operation events below are live.
    Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler) override { return {}; }
    Engine::Subscription SubscribeMapViewLoaded(std::function<void(KorvaneModules::Map::IView*)>) override {
        return {};
    }
    Engine::Subscription SubscribeMapLoaded(std::function<void(const std::string&)>) override { return {}; }
    Engine::Subscription
    SubscribeLoadOperationStarted(KorvaneModules::Map::IMapLoadEvents::Handler handler) override {
        return events.SubscribeOperationStarted(std::move(handler));
    }
    Engine::Subscription
    SubscribeLoadOperationEnded(KorvaneModules::Map::IMapLoadEvents::Handler handler) override {
        return events.SubscribeOperationEnded(std::move(handler));
    }
    Fibers::Routine InitializeMap() override { co_return; }
    Fibers::Routine BeginMapLoading() override { co_return; }
    Fibers::Routine LoadMap(std::string mapId) override {
        // Recorded before the loadable check, so refused requests are listed too. With loadable
        // false the routine still finishes normally and GetLoadedMapId keeps its earlier answer,
        // which is empty if nothing was loaded.
        loadRequests.push_back(mapId);
        if (loadable) loaded = mapId;
        co_return;
    }
    Fibers::Routine UnloadCurrentMap() override { co_return; }
    std::optional<std::string> GetLoadedMapId() const override { return loaded; }
    std::vector<std::string> GetVisitedMapIds() override { return {}; }
    // Keeps a balance rather than a flag: off, off, on leaves 1, and 0 means that each block was
    // released. An on without an earlier off takes it below zero.
    void ToggleInput(bool on) override { inputBlocks += on ? -1 : 1; }
    void Toggle(bool on) override { toggled = on; }
    bool IsToggled() const override { return toggled; }
    void ToggleMapTaskButton(bool) override {}
    Fibers::Routine StageCamera(Engine::Vector2, std::string, float) override { co_return; }
    Fibers::Routine SetCameraPosition(Engine::Vector2 position, std::string) override {
        // Must come before the key is built, since the key uses the new size: moves one to four
        // give prop1:0, prop2:0, prop0:0 and prop1:0 again. Repeating three keys lets per-key
        // totals gather several samples. The final false marks the operation as not on disk.
        positions.push_back(position);
        if (loadFramesPerMove > 0) {
            auto op = std::make_shared<MapLoadOperation>(MapLoadOperationKind::PropInstantiate,
                                                         "prop" + std::to_string(positions.size() % 3) + ":0",
                                                         false);
            events.RaiseStarted(op);
            pending.emplace_back(op, loadFramesPerMove);
        }
        co_return;
    }
    void SetCameraZoom(float amount) override { zooms.push_back(amount); }
    Fibers::Routine AnimateCameraMovement(Engine::Vector2) override { co_return; }
    Fibers::Routine ZoomCamera(float) override { co_return; }
    void InitializeTaskButton(KorvaneModules::Map::MapTaskButton::Data) override {}

    // Ends the loads whose frames are up.
    void Tick() {
        // Call once per frame. A load queued with 2 drops to 1 on the first Tick and ends on the
        // second; loads due together end in the order they were queued.
        for (auto it = pending.begin(); it != pending.end();) {
            if (--it->second <= 0) {
                // Copied out because the erase destroys the entry that holds the pointer. The
                // entry is gone before handlers run, but the iterator still points into pending,
                // so handlers must not add to it.
                auto op = it->first;
                it = pending.erase(it);
                events.RaiseEnded(op);
            } else {
                ++it;
            }
        }
    }

    KorvaneModules::Map::MapLoadEvents events;
    std::optional<std::string> loaded;
    bool loadable = true;
    bool toggled = true;
    int inputBlocks = 0;
    // At 0 camera moves are recorded but start no loads.
    int loadFramesPerMove = 0;
    std::vector<std::string> loadRequests;
    std::vector<Engine::Vector2> positions;
    std::vector<float> zooms;
    std::vector<std::pair<MapLoadOperationPtr, int>> pending;
};

// One object serves as facade, stage writer and stage getter, so a stage set through one interface
// is seen through the other.
class Props final : public KorvaneModules::Map::IMapPropsFacade,
                    public KorvaneModules::Map::IMapPropStageWriter,
                    public KorvaneModules::Map::IMapPropStageGetter {
public:
    Engine::Subscription SubscribePropSelectionStarted(std::function<void()>) override { return {}; }
    Engine::Subscription SubscribePropSelectionEnded(std::function<void()>) override { return {}; }
    Fibers::Routine RunPropSelection(KorvaneModules::Map::MapPropSelectionDTO) override { co_return; }
    Fibers::Routine RefreshLoadedProps() override {
        ++refreshes;
        co_return;
    }
    void Set(const std::string& propId, int stageIndex) override {
        stages[propId] = stageIndex;
        // The map keeps just the latest stage, while this list keeps each call in order, repeats
        // included: setting tree to 1 and then 2 leaves one stage but two writes.
        writes.emplace_back(propId, stageIndex);
    }
    int Get(const std::string& propId) override {
        auto found = stages.find(propId);
        // An unknown prop gives -1. Using find instead of the index operator matters, as indexing
        // would insert the prop at stage 0.
        return found == stages.end() ? -1 : found->second;
    }

    std::map<std::string, int> stages;
    std::vector<std::pair<std::string, int>> writes;
    int refreshes = 0;
};

class Prerequisites final : public Client::Story::IStoryPrerequisitesFacade {
public:
    Engine::Signal<>& DownloadsStarted() override { return started; }
    Engine::Signal<>& DownloadsCompleted() override { return completed; }
    Fibers::Routine DownloadBundlesAndRequireSuccess(Client::Story::BundleIds bundleIds) override {
        // Holds the latest request only. The routine completes at once, raises neither signal and
        // leaves onDisk alone, so a test that needs those effects must cause them itself.
        requested = bundleIds;
        co_return;
    }
    // The ids are ignored: one flag answers for whatever set is asked about.
    bool AreBundlesDownloaded(const Client::Story::BundleIds&) override { return onDisk; }
    bool IsThereActiveDownloads() const override { return false; }
    void IncreaseDownloadCount() override {}
    void DecreaseDownloadCount() override {}

    Engine::Signal<> started, completed;
    Client::Story::BundleIds requested;
    bool onDisk = true;
};

// Hands out the same shared database on each call; a null one passes straight through.
template <class T> class Getter final : public Client::Story::IDatabaseGetter<T> {
public:
    explicit Getter(std::shared_ptr<const T> database) : database_(std::move(database)) {}
    std::shared_ptr<const T> Get() override { return database_; }

private:
    std::shared_ptr<const T> database_;
};

class Profiler final : public KorvaneModules::LiveProfiling::ILiveProfiler {
public:
    bool IsEnabled() override { return enabled; }
    // Read at each IsEnabled call, so a test can switch it midway.
    bool enabled = true;
};

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    // Raises the boot signal synchronously on each call, with no guard against repeats. The
    // foreground signal has no such trigger here and must be raised by the test.
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

} // namespace MapBenchmarkFakes
