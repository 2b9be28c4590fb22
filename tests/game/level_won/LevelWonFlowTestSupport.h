/*
 * Puts the won flow in a small world that a test can step frame by frame. LevelWonWorld owns a
 * player, a UI system and the fakes, and hands them to the composer, whose runner supplies the
 * routine that Start puts on a fiber. A test fills the fakes' public fields, calls Start, steps
 * frames, then reads the view on top and what the fakes recorded. The fakes keep no state in
 * common, so each can be set up without regard to the others.
 */
#pragma once

// The won flow over its real template and presenter, with the selected game's background, the
// reward widgets and the ad controller as small fakes.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"
#include "tests/support/economy/EconomyWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace LevelWonFlowTestSupport {

using namespace KorvaneModules;
using namespace Client::LevelWonFlow;
using GameItems::GameItemAmount;
using GameItems::GameItemId;

// The id is given in its text form, so Amount("Inventory|Coin", 25) stands for 25 of that item.
inline GameItemAmount Amount(const std::string& id, std::int32_t amount) {
    return GameItemAmount(GameItems::GameItemIdSerializer::Deserialize(id), amount);
}

// A widget for every item but "Inventory|Unknown".
class FakeWidgetFactory final : public Client::Rewards::IRewardWidgetFactory {
public:
    // The object is named after the item and the amount, so a test can tell widgets apart in the
    // scene: an id that prints as "Inventory|Coin" with 25 gives "Inventory|Coin x25".
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId& id,
                                                             std::int32_t amount) override {
        // Checked before anything is created, so an item without a widget leaves no stray object
        // in the scene.
        if (id.ToString() == "Inventory|Unknown") return nullptr;
        Engine::GameObject* object =
            Engine::GameObject::Create(id.ToString() + " x" + std::to_string(amount));
        Engine::UI::RectTransform::Of(object)->SetSizeDelta({100, 100});
        object->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.95f, 0.8f, 0.25f));
        return object->AddComponent<Client::Rewards::RewardWidget>();
    }
};

class FakeRewards final : public Client::LevelRewards::ILevelRewardsProviderRepository {
public:
    // Hands out a copy, so a test has to fill the list before the flow asks; a later change does
    // not reach a list already returned. Left alone, it is empty.
    std::vector<GameItemAmount> GetAllRewards() override { return rewards; }
    std::vector<GameItemAmount> rewards;
};

// Placements count as enabled and no request is ever under way, so hasVideo alone decides whether
// this presenter offers a video.
class FakePresenter final : public TestSupport::NeutralRewardedVideoPresenter {
public:
    void RequestVideo() override {}
    bool IsRequestingVideoForContext(const Ads::AdGroupContext&) override { return false; }
    bool IsPlacementEnabled(const Ads::AdGroupContext&) override { return true; }
    // Ends without calling the callback, so code that waits for a result from it gets none.
    Fibers::Routine FetchAndShowRewardedVideo(Ads::RewardedVideoParameters, std::function<void(bool)>,
                                              float) override {
        co_return;
    }
    Fibers::Routine ShowRewardedVideo(Ads::RewardedVideoParameters, std::function<void(bool)>) override {
        co_return;
    }
    bool CanShowRewardedVideo(const Ads::AdGroupContext& context) override {
        // Recorded before the answer is given, so refused questions are logged too, in call order
        // and with repeats kept.
        asked.push_back(context.value);
        return hasVideo;
    }
    bool hasVideo = false;
    std::vector<std::string> asked;
};

// Plays no ads by itself: a test raises received to act out a reward, and reads view and cleanUps
// to see how the flow treated the controller.
class FakeAdController final : public Ads::IRewardedVideoAdsViewController {
public:
    Engine::Signal<const Ads::AdRewards&>& RewardsReceived() override { return received; }
    Ads::IRewardedVideoAdsWidget* CurrentWidget() override { return nullptr; }
    void SetupView(std::shared_ptr<Ads::IRewardedVideoAdsView> slot) override { view = std::move(slot); }
    Fibers::Routine WaitForAnyRunningAds() override { co_return; }
    void MarkRewardsConsumed() override {}
    // Gives up this fake's share of the view. Counting the calls, rather than setting a flag, lets
    // a test notice a second clean-up.
    void CleanUp() override {
        view.reset();
        ++cleanUps;
    }
    Engine::Signal<const Ads::AdRewards&> received;
    std::shared_ptr<Ads::IRewardedVideoAdsView> view;
    int cleanUps = 0;
};

class FakeAdControllers final : public Ads::IRewardedVideoAdsViewControllerFactory {
public:
    // Keeps a share of each controller under its concrete type, so a test can reach its fields
    // without a cast, even after the flow has let go of it.
    std::shared_ptr<Ads::IRewardedVideoAdsViewController> Create() override {
        made.push_back(std::make_shared<FakeAdController>());
        return made.back();
    }
    std::vector<std::shared_ptr<FakeAdController>> made;
};

class FakeItems final : public Items::IItems {
public:
    // One call makes one entry, with its context beside it, so giving the same item twice shows up
    // as two entries. GetAmount stays at 0 whatever was given.
    void Give(const std::vector<GameItemAmount>& items, const Items::ItemContext& context) override {
        given.push_back({items, context});
    }
    void Spend(const GameItemAmount&, const Items::ItemContext&) override {}
    std::int32_t GetAmount(const GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::vector<std::pair<std::vector<GameItemAmount>, Items::ItemContext>> given;
};

class FakePending final : public Client::LevelRewards::IPendingVisualRewardsRepository {
public:
    // Appends without merging: a call with one reward and a call with two leave three entries,
    // even if the items are the same.
    void Add(const std::vector<GameItemAmount>& rewards) override {
        added.insert(added.end(), rewards.begin(), rewards.end());
    }
    bool HasPendingRewards() const override { return !added.empty(); }
    std::vector<GameItemAmount> Get() const override { return added; }
    void Clear() override { added.clear(); }
    std::vector<GameItemAmount> added;
};

// Matches the difficulty of the one reward entry that LevelWonWorld puts in the configuration; the
// two have to be changed together.
class HardLevel final : public Client::MapElementsVisuals::ICurrentLevelDifficultyProvider {
public:
    Client::MapElementsVisuals::MapLevelDifficulty GetCurrentLevelDifficulty() override {
        return Client::MapElementsVisuals::MapLevelDifficulty::Hard;
    }
};

inline constexpr const char* BackgroundPath = "Tests/LevelWonBackground";

// Adds nothing to the view; it is the concrete component that the template carries and CreateView
// looks up.
class TestBackground final : public LevelWonBackgroundView {};

class BackgroundAssets final : public GamesHub::ILevelWonBackgroundAssets {
public:
    // Needs the template to be registered under BackgroundPath, which the LevelWonWorld
    // constructor does. A second call replaces made, so a test sees the latest view.
    std::shared_ptr<GamesHub::ILevelWonBackgroundView> CreateView() override {
        Engine::GameObject* object = Engine::Object::Instantiate(BackgroundPath);
        made = CanvasViewPresentation::CanvasView::Shared(object->GetComponent<TestBackground>());
        return made;
    }
    Fibers::Routine CreateViewAsync(GamesHub::ViewResult<GamesHub::ILevelWonBackgroundView> result) override {
        // Yields once before creating the view, so the result is not there on the first resume and
        // the caller has to wait for it.
        co_yield nullptr;
        result->value = CreateView();
    }
    std::shared_ptr<TestBackground> made;
};

class LevelWonWorld {
public:
    LevelWonWorld() {
        Fibers::FiberCtrl::AttachTo(player);
        // Anchors from (0, 0) to (1, 1) stretch the background over its whole parent, whatever the
        // screen size.
        Engine::ObjectTemplates::Register(BackgroundPath, [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::Canvas>();
            auto* rect = Engine::UI::RectTransform::Of(&root);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            root.AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.2f, 0.45f, 0.75f));
            root.AddComponent<TestBackground>();
        });
        Client::LevelRewards::LevelRewardsConfig config;
        config.RewardsPerLevelDifficulty.push_back({Client::MapElementsVisuals::MapLevelDifficulty::Hard,
                                                    {{"Inventory|Coin", 25}, {"Inventory|Star", 1}}});
        // Set before the composer is built, so the values are there even if they are read during
        // construction.
        configuration->Set(std::make_shared<Client::LevelRewards::LevelRewardsConfig>(config));
        composer = std::make_unique<LevelWinFlowSystemComposer>(
            ui.viewPresenter, rewards, widgets, adControllers, pending, configuration, items, presenter,
            background, std::make_shared<HardLevel>());
    }
    // The fiber ends first because its routine came from the composer's runner. Detaching comes
    // last, while the player is still alive, since members are destroyed after this body.
    ~LevelWonWorld() {
        fiber.Terminate();
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }

    // Advances a sixtieth of a second, so Frames(60) covers about one second.
    void Frame() { player.Step(1.0 / 60); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Null when nothing is on top or when the top view is of another type, so it also tells
    // whether the won view is showing.
    std::shared_ptr<LevelWonView> Won() {
        return std::dynamic_pointer_cast<LevelWonView>(ui.topViewGetter->Get());
    }
    void Start() { fiber.Start(composer->levelWonFlowRunner->RunLevelWonFlow()); }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<FakeWidgetFactory> widgets = std::make_shared<FakeWidgetFactory>();
    std::shared_ptr<FakeAdControllers> adControllers = std::make_shared<FakeAdControllers>();
    std::shared_ptr<FakePending> pending = std::make_shared<FakePending>();
    std::shared_ptr<FakeItems> items = std::make_shared<FakeItems>();
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::shared_ptr<BackgroundAssets> background = std::make_shared<BackgroundAssets>();
    std::unique_ptr<LevelWinFlowSystemComposer> composer;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

} // namespace LevelWonFlowTestSupport
