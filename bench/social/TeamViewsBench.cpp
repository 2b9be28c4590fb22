// Opening the join tab in the prewarmed teams view until its list of 100 teams is drawn, and a
// frame with that list on screen, over the shipped teams bundle and an answer held in memory.
#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "services/assets/ViewAssetBundle.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamsAssets.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamRequests.h"
#include "social/teams/operations/TeamActionOperations.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Teams;
namespace AM = KorvaneModules::AssetModels;

constexpr double Frame = 1.0 / 60;

class Bundle final : public ViewAssetBundles::IFeatureAssets<IAssetModel> {
public:
    // The file is read once, when the object is made, and each GetAssetModel call hands out the
    // same model, so no loading falls into a timed section.
    Bundle() {
        const auto bundle = Engine::AssetBundle::LoadFromFile(
            std::string(BRISEVALE_RESOURCE_ROOT) + "/ViewAssetBundles/Shipped/TeamsDefault.bundle");
        model_ = std::make_shared<AssetModel>(AM::ViewAssetBundle::FromEngineBundle(*bundle), nullptr);
    }
    bool AreAssetsAvailable() override { return true; }
    std::shared_ptr<IAssetModel> GetAssetModel() override { return model_; }

private:
    std::shared_ptr<IAssetModel> model_;
};

// A user without a team: the team user is null, the team is the Null object, and both membership
// questions answer false. It is distinct from Engine::Player, which the screen below uses to step
// frames.
class Player final : public ITeamUserAccount {
public:
    Engine::Signal<>& TeamChanged() override { return changed_; }
    std::string MyProfileId() const override { return "me"; }
    std::string MyCountry() const override { return "DE"; }
    std::shared_ptr<ITeamUser> MyTeamUser() const override { return nullptr; }
    std::shared_ptr<ITeam> MyTeam() const override { return Team::Null(); }
    bool IsTeamMember() const override { return false; }
    bool IsTeamOwner() const override { return false; }
    void UpdateMyTeamSettingsLocally(const TeamSettings&) override {}

private:
    Engine::Signal<> changed_;
};

// The server's answer, one frame after the question.
class Server final : public ITeamSearchOperations, public ITeamJoinOperations {
public:
    // The 100 team models are built once here, and each search answer refers to the same ones.
    // Creating them is therefore not part of opening the tab.
    Server() {
        auto numbers = std::make_shared<HumanNumberConverter>();
        TeamFactory factory(
            std::make_shared<TeamUserFactory>(std::make_shared<ProfileProgressProvider>(), numbers), numbers);
        const char* banners[] = {"r", "g", "d"};
        for (int i = 0; i < 100; ++i) {
            auto data = std::make_shared<TeamData>();
            data->Id = "t" + std::to_string(i);
            data->Name = "Team number " + std::to_string(i);
            // Banners repeat r, g, d, and member counts run from 1 to 29 before starting again:
            // team 28 has 29 members, team 29 has 1.
            data->Banner = banners[i % 3];
            data->MemberCount = 1 + i % 29;
            teams.push_back(factory.CreateTeam(data));
        }
    }
    Fibers::Routine Search(std::shared_ptr<ISearchFilters>, std::string, bool, std::int32_t,
                           ResultBox<SearchResult> result) override {
        // The result stays unset until the routine is resumed, so whoever asked must let a frame
        // pass. The loop in Open supplies it.
        co_yield nullptr;
        result->value = std::make_shared<SearchResult>(teams, nullptr);
    }
    // The join operations end at once and leave their answer unwritten; the benchmarks open the
    // tab but join no team.
    Fibers::Routine JoinTeam(std::shared_ptr<ITeam>, Answer<bool>) override { co_return; }
    Fibers::Routine AcceptJoinRequest(std::string, std::string, Answer<bool>) override { co_return; }
    Fibers::Routine RejectJoinRequest(std::string, Answer<bool>) override { co_return; }
    std::vector<std::shared_ptr<ITeam>> teams;
};

class NoScreens final : public IAboutTeamViewDisplayer, public ISearchViewDisplayer {
public:
    Fibers::Routine ShowAboutTeamView(std::string) override { co_return; }
    Fibers::Routine ShowSearchView() override { co_return; }
};

// The teams view is built and shown once by the constructor; Open and Close then put a join tab
// into it and take it out again. They must be called in pairs, since tab holds a controller only
// between them. The default member initializers run before the constructor's body, so server and
// screens already exist when the factory is wired up.
struct JoinTabOnScreen {
    JoinTabOnScreen() {
        Engine::Screen::SetResolution(1080, 1920);
        // Templates are held statically and outlive any one benchmark, so they are emptied before
        // this screen's own are read.
        Engine::ObjectTemplates::Clear();
        // The atlas and banner readers come before the bundle is read.
        RegisterTeamsAssetTypes();
        assets = std::make_shared<TeamsAssets>(std::make_shared<Bundle>());
        view = assets->CreateTeamsView();
        auto* component = view->ViewObject()->GetComponent<TeamsView>();
        // This form of shared_ptr shares ownership with the component but points at its IView
        // base. A fresh shared_ptr made from the raw pointer would start a second count and delete
        // the component twice.
        ui.viewPresenter->ShowInstantly(std::shared_ptr<ViewFramework::IView>(
            component->shared_from_this(), static_cast<ViewFramework::IView*>(component)));
        auto banners = std::make_shared<TeamBanners>(assets);
        lists = std::make_shared<ListWidgetControllerFactory>(
            std::make_shared<JoinTeamListEntryProvider>(assets),
            std::make_shared<SearchTeamListEntryProvider>(assets),
            std::make_shared<UserListEntryProvider>(assets), banners, nullptr, nullptr, nullptr);
        // The content provider captures this and reads assets when it is called, so the struct
        // must stay at its address for as long as the factory is used.
        factory = std::make_shared<JoinTabFactory>(
            nullptr,
            std::make_shared<AssetsTabContentProvider>([this] { return assets->CreateJoinTabContent(); }),
            std::make_shared<TeamTabEvents>(), lists, std::make_shared<Player>(), server, server, screens,
            screens);
    }
    // Until the list holds every team, drawn once.
    int Open() {
        // Each call makes a new controller, while the view, the assets and the factory are reused.
        // That is what makes this an opening in a prewarmed view.
        tab = factory->CreateTabContentController();
        tab->FitContentInElement(view->ContentParent()->transform());
        tab->Show();
        int frames = 0;
        // The factory returns the general interface, but List() belongs to the join tab. The cast
        // to a reference throws if the controller is of another kind.
        auto& join = dynamic_cast<JoinTabContentController&>(*tab);
        // The list can be missing at first and then empty until the search has answered. The limit
        // of 10 frames ends the wait when no teams come, so the returned number is 10 at most.
        while ((join.List() == nullptr || join.List()->IsEmpty()) && frames < 10) {
            player.Step(Frame);
            // This struct makes no AttachTo call for its player; the fibers are pushed on
            // explicitly after each engine frame, which is what brings the waiting search to its
            // answer.
            Fibers::FiberCtrl::ForceUpdate();
            ++frames;
        }
        benchmark::DoNotOptimize(Engine::DrawList::Build(frame));
        return frames;
    }
    // The content is torn down while the controller still exists, then the controller is released.
    // The frame after that lies between this tab and the next Open.
    void Close() {
        tab->TearDownContent();
        tab.reset();
        player.Step(Frame);
    }

    // Members are destroyed in reverse order, so the tab and the factory go before the assets, the
    // composer and the player they were built on.
    Engine::Player player;
    Engine::FrameScratch frame;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<ITeamsAssets> assets;
    std::shared_ptr<Server> server = std::make_shared<Server>();
    std::shared_ptr<NoScreens> screens = std::make_shared<NoScreens>();
    std::shared_ptr<ListWidgetControllerFactory> lists;
    std::shared_ptr<JoinTabFactory> factory;
    // A plain pointer obtained from the assets; this struct does not delete it.
    ITeamsView* view = nullptr;
    std::unique_ptr<ITabContentController> tab;
};

void BM_OpenTheJoinTabToADrawnListOf100Teams(benchmark::State& state) {
    JoinTabOnScreen screen;
    std::uint64_t allocations = 0;
    std::int64_t opened = 0;
    for (auto _ : state) {
        // The count is taken around Open alone, and Close runs with the timer paused, so both
        // figures describe opening and leave out the teardown.
        const auto before = BenchAllocationCount();
        screen.Open();
        allocations += BenchAllocationCount() - before;
        ++opened;
        state.PauseTiming();
        screen.Close();
        state.ResumeTiming();
    }
    state.counters["allocs_per_open"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(opened > 0 ? opened : 1));
}
BENCHMARK(BM_OpenTheJoinTabToADrawnListOf100Teams)->Unit(benchmark::kMillisecond);

// Argument 1: the frame's step and its draw list; 0: the step alone.
void BM_FrameWithTheJoinListOf100TeamsDrawn(benchmark::State& state) {
    JoinTabOnScreen screen;
    // Opened before the count is read, so the loop sees a list that is already filled and has been
    // drawn once.
    screen.Open();
    const bool draw = state.range(0) != 0;
    std::int64_t frames = 0;
    const auto before = BenchAllocationCount();
    for (auto _ : state) {
        screen.player.Step(Frame);
        // The draw list is built into the same scratch object that Open already used, so storage
        // kept there from the first build can serve the later ones.
        if (draw) benchmark::DoNotOptimize(Engine::DrawList::Build(screen.frame));
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1));
    // Comes after the counter has been computed, which keeps the teardown out of allocs_per_frame.
    screen.Close();
}
// The two runs differ in the draw list alone, so subtracting the first from the second gives the
// cost of building it.
BENCHMARK(BM_FrameWithTheJoinListOf100TeamsDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
