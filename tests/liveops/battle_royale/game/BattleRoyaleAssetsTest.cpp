// The battle royale's shipped bundle as the game loads it: every view and widget the asset model
// names is there with its component, a bundle or template that lacks one gives nothing, the intro's
// and info's controls and texts, the consequence widget's counter; the intro and the info are drawn
// offscreen and compared with fixtures.

#include "liveops/battle_royale/game/BattleRoyaleAssets.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleLobbyView.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"
#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"
#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"
#include "liveops/consequences/Consequences.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace BR = KorvaneModules::BattleRoyale;

namespace BattleRoyaleAssetsTest {
namespace {

using namespace Client::BattleRoyale;
namespace VAB = KorvaneModules::ViewAssetBundles;
using KorvaneModules::AssetModels::IViewAssetBundle;
using KorvaneModules::AssetModels::PrefabModifierCallback;

// Checks the views and widgets that come out of the battle royale's shipped bundle, from the
// component lookup to the drawn pixels. Bundle() chains an identifier, the shipped bundles and a
// model factory into typed feature assets, and the fixture wraps them for the tests. Data and Time
// feed fixed numbers to the lifecycle handlers that write the intro's and info's texts. The
// fixture owns one engine player, and the tests step it by hand to move fibers, deferred
// destruction and drawing along. Objects passed through Keep are destroyed in TearDown while the
// UI and the player still exist.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Linking changes nothing here, so the templates are used just as the bundle gives them.
class NoLinking final : public VAB::IViewAssetLinker {
public:
    void LinkAssets(Engine::GameObject*) override {}
};

// Names the one bundle to load. CanProvide says yes whatever the id is, so an unknown id such as
// "NoSuchBundle" also gets as far as the bundle lookup and fails there.
class Identifier final : public VAB::IAssetIdentifierProvider {
public:
    explicit Identifier(std::string id) : id_(std::move(id)) {}
    bool CanProvide() override { return true; }
    VAB::AssetIdentifier Get() override { return VAB::AssetIdentifier(id_); }

private:
    std::string id_;
};

// The feature assets over a shipped bundle of that id, as the themed assets build them.
std::shared_ptr<VAB::IFeatureAssets<IBattleRoyaleAssetModel>> Bundle(const std::string& id) {
    // The outer layer gives the model back as IBattleRoyaleAssetModel, the inner one works with an
    // untyped pointer. Each call makes its own bundles and its own cache, so no model is shared
    // between two calls.
    return std::make_shared<VAB::TypedFeatureAssets<IBattleRoyaleAssetModel>>(
        std::make_shared<VAB::BundledFeatureAssets>(
            std::make_shared<Identifier>(id), std::make_shared<VAB::ShippedViewAssetBundles>(),
            std::make_shared<VAB::AssetModelCache<void>>(), std::make_shared<NoLinking>(),
            std::make_shared<VAB::DefaultViewAssetBundlesUnavailableBundlesProvider>(),
            [](std::shared_ptr<IViewAssetBundle> bundle,
               PrefabModifierCallback callback) -> std::shared_ptr<void> {
                // The model becomes a pointer to the interface before its type is erased to void.
                // A cast back from void has to name the type that went in; erasing the concrete
                // class and casting to the interface could give a wrong address if the base does
                // not sit at the start of the object.
                std::shared_ptr<IBattleRoyaleAssetModel> model =
                    std::make_shared<BattleRoyaleAssetModel>(std::move(bundle), std::move(callback));
                return model;
            }));
}

// A run of 5 levels, 50 players and a pot of 1000 coins. The expected texts of the intro and info
// tests are built from these numbers, so a change here changes them and the two screenshots.
struct Data final : BR::IBattleRoyaleFeatureDataRetriever {
    std::int32_t GetProgressRequiredForCompletion() override { return 5; }
    std::int32_t GetStartingNumberOfPlayers() override { return 50; }
    bool IsCooldownTimerEnabled() override { return false; }
    std::int32_t GetCooldownTimeDuration() override { return 0; }
    KorvaneModules::GameItems::GameItemsPackage GetRewardsPackage() override {
        KorvaneModules::GameItems::GameItemsPackage package;
        package.Items.emplace_back(KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), 1000);
        return package;
    }
    BR::EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() override { return {}; }
};

// One flag drives both answers, so they cannot disagree: while coolingDown is set there is a timer
// with 600 seconds, otherwise none and 0. A test flips the flag directly.
struct Time final : BR::IBattleRoyaleTime {
    bool HasActiveCooldownTimer() override { return coolingDown; }
    std::int32_t GetCooldownTimeInSeconds() override { return coolingDown ? 600 : 0; }
    void ResetCooldown() override { coolingDown = false; }
    std::int32_t GetSecondsLeft() override { return 3600; }
    bool coolingDown = false;
};

class BattleRoyaleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so offscreen is just
        // the default. SDL reads the variable when its video starts, hence it is set before the
        // player is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        // Fibers advance with the steps of the player they are attached to, so this comes before a
        // test starts a fiber.
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        // The templates are registered before the assets are built over the bundle, so that a view
        // asked for later can find its template.
        RegisterBattleRoyaleBundleTemplates();
        assets = std::make_shared<BattleRoyaleProgressionFeatureAssets>(Bundle("BattleRoyaleDefault"));
    }
    // Goes in the reverse order of SetUp: the objects first, then a step so that what their
    // destruction leaves pending still runs with the UI and fibers present, then the UI, the
    // fibers and at last the player they were attached to.
    void TearDown() override {
        for (Engine::GameObject* object : made)
            if (Engine::IsAlive(object)) Engine::Object::DestroyImmediate(object);
        player->Step(1.0 / 60);
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    // Hands the pointer back unchanged, null included, so that it can wrap a call inside an
    // expectation. The list stores the game object, because destroying just the component would
    // leave the object behind.
    template <class T> T* Keep(T* created) {
        if (created != nullptr) {
            // T may be a view interface that is not itself a component, so the cast finds the
            // component at run time. Something that is no component is returned but not remembered
            // for TearDown.
            if (auto* component = dynamic_cast<Engine::Component*>(created))
                made.push_back(component->gameObject());
        }
        return created;
    }
    // Shown as the presenter shows it, then drawn.
    void Show(Engine::Component* view) {
        auto* canvasView = dynamic_cast<KorvaneModules::CanvasViewPresentation::CanvasView*>(view);
        // A failed ASSERT leaves Show only, not the test that called it, which then goes on to its
        // screenshot comparison.
        ASSERT_NE(canvasView, nullptr);
        ui->viewPresenter->ShowInstantly(
            KorvaneModules::CanvasViewPresentation::CanvasView::Shared(canvasView));
        // Gives the shown view some time to be laid out and drawn before a test compares the
        // screen.
        TestSupport::StepSeconds(*player, 0.1);
    }

    // Resources and translations are declared first, so they are destroyed last and outlast the
    // player, the UI and the assets.
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    std::shared_ptr<BattleRoyaleProgressionFeatureAssets> assets;
    // Game objects to destroy in TearDown. Objects parented under one of these go with it and need
    // no entry of their own.
    std::vector<Engine::GameObject*> made;
};

TEST_F(BattleRoyaleAssetsTest, TheShippedBundleHoldsEveryViewAndWidgetWithItsComponent) {
    // Without the bundle every later check would fail for the same reason, so the test stops here.
    ASSERT_TRUE(assets->AreAssetsAvailable());
    EXPECT_NE(dynamic_cast<BattleRoyaleIntroView*>(Keep(assets->CreateIntroView())), nullptr);
    EXPECT_NE(dynamic_cast<BattleRoyaleInfoView*>(Keep(assets->CreateInfoView())), nullptr);
    EXPECT_NE(dynamic_cast<BattleRoyaleProgressionFeatureButton*>(Keep(assets->CreateFeatureButton())),
              nullptr);
    EXPECT_NE(dynamic_cast<BattleRoyaleMainView*>(Keep(assets->CreateMainView())), nullptr);
    EXPECT_NE(Keep(assets->CreateRewardView()), nullptr);
    EXPECT_NE(Keep(assets->CreateLobbyView()), nullptr);
    BattleRoyaleConsequenceWidget* widget = Keep(assets->CreateConsequenceWidget());
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget->GetComponent<KorvaneModules::Consequences::ConsequenceWidget>(), nullptr)
        << "the consequences' screen lists it among the others";
    // Each call is a new copy, not the template.
    BattleRoyaleConsequenceWidget* second = Keep(assets->CreateConsequenceWidget());
    EXPECT_NE(second, widget);

    // The asynchronous twin gives the same kind of object a step later.
    auto model = Bundle("BattleRoyaleDefault")->GetAssetModel();
    ASSERT_NE(model, nullptr);
    // The box is shared between the test and the routine: the routine writes the view into it, and
    // the test reads it once the fiber has ended.
    auto result = std::make_shared<Fibers::EnumeratorResult<BattleRoyaleLobbyView*>>();
    Fibers::Fiber load(model->CreateBattleRoyaleLobbyViewAsync(result));
    TestSupport::StepSeconds(*player, 0.1);
    // A load still waiting after this time would leave the box unfilled, so the end of the fiber
    // is checked before the value.
    EXPECT_TRUE(load.IsTerminated());
    EXPECT_NE(Keep(result->value), nullptr);
}

// A model whose templates lack the component asked for, or are missing altogether.
class StrayTemplates final : public BattleRoyaleAssetModelBase {
public:
    explicit StrayTemplates(Engine::GameObject* stray) : stray_(stray) {}

protected:
    // The name is ignored: whichever template the base asks for, it gets the same object, or null
    // when the model was built with null.
    Engine::GameObject* GetAsset(const std::string&) override { return stray_; }
    Fibers::Routine GetAssetAsync(const std::string&, AssetResult<Engine::GameObject> result) override {
        result->value = stray_;
        // Makes the function a coroutine. It never waits, so the value is in the box as soon as
        // the routine has run.
        co_return;
    }

private:
    Engine::GameObject* stray_;
};

TEST_F(BattleRoyaleAssetsTest, WithoutABundleOrWithTemplatesOfTheWrongKindThereIsNothingToShow) {
    // Assets made over no bundle at all must answer each request with null instead of reaching
    // through the missing pointer.
    BattleRoyaleProgressionFeatureAssets none(nullptr);
    EXPECT_FALSE(none.AreAssetsAvailable());
    EXPECT_EQ(none.CreateIntroView(), nullptr);
    EXPECT_EQ(none.CreateFeatureButton(), nullptr);
    EXPECT_EQ(none.CreateMainView(), nullptr);
    EXPECT_EQ(none.CreateConsequenceWidget(), nullptr);

    BattleRoyaleProgressionFeatureAssets unknown(Bundle("NoSuchBundle"));
    EXPECT_FALSE(unknown.AreAssetsAvailable()) << "the readiness query then keeps the feature hidden";

    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    // Pushed by hand because Keep remembers the object behind a component, and this is a bare game
    // object.
    made.push_back(plain);
    // Counted after "Plain" was made, so that the object itself is part of the number and only
    // copies left behind would raise it.
    const std::size_t before = Engine::Scene::GetRootGameObjects().size();
    StrayTemplates stray(plain);
    EXPECT_EQ(stray.CreateBattleRoyaleMainView(), nullptr);
    EXPECT_EQ(stray.CreateBattleRoyaleIntroView(), nullptr);
    EXPECT_EQ(stray.CreateBattleRoyaleConsequenceWidget(), nullptr);
    // Lets a deferred destruction of the rejected copies take effect before the roots are counted
    // again.
    player->Step(1.0 / 60);
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), before)
        << "a copy without the component is not left in the scene";
    // Here there is no template to copy, as opposed to one that lacks the component; both the
    // direct and the asynchronous path must end with null.
    StrayTemplates missing(nullptr);
    EXPECT_EQ(missing.CreateBattleRoyaleLobbyView(), nullptr);
    auto result = std::make_shared<Fibers::EnumeratorResult<BattleRoyaleRewardView*>>();
    Fibers::Fiber load(missing.CreateBattleRoyaleRewardViewAsync(result));
    player->Step(1.0 / 60);
    EXPECT_EQ(result->value, nullptr);
}

TEST_F(BattleRoyaleAssetsTest, TheIntroRecordsPlayAndBothControlsCloseIt) {
    // Each turn gets a fresh view, so a press recorded in the first turn cannot leak into the
    // second.
    for (bool play : {true, false}) {
        auto* view = Keep(dynamic_cast<BattleRoyaleIntroView*>(assets->CreateIntroView()));
        ASSERT_NE(view, nullptr);
        Fibers::Fiber running(view->Run());
        player->Step(1.0 / 60);
        // After one step the routine must still be waiting; otherwise its end below would prove
        // nothing about the press.
        ASSERT_FALSE(running.IsTerminated());
        (play ? view->playButton : view->closeButton)->onClick().Invoke();
        player->Step(1.0 / 60);
        EXPECT_TRUE(running.IsTerminated()) << (play ? "play" : "close");
        // Both buttons end the routine, and this flag is what tells them apart: true after play,
        // false after close.
        EXPECT_EQ(view->IntroButtonClicked(), play);
    }
    auto* info = Keep(dynamic_cast<BattleRoyaleInfoView*>(assets->CreateInfoView()));
    ASSERT_NE(info, nullptr);
    // The info has nothing to record, so its close button just has to end the routine.
    Fibers::Fiber reading(info->Run());
    player->Step(1.0 / 60);
    info->closeButton->onClick().Invoke();
    player->Step(1.0 / 60);
    EXPECT_TRUE(reading.IsTerminated());
}

TEST_F(BattleRoyaleAssetsTest, TheConsequenceWidgetShowsTheLevelsWonOfTheRun) {
    BattleRoyaleConsequenceWidget* widget = Keep(assets->CreateConsequenceWidget());
    ASSERT_NE(widget, nullptr);
    // The counter is a reference held by the widget, so it is checked before the cases read its
    // text.
    ASSERT_NE(widget->progressCounter.get(), nullptr);
    // The counter reads levels won, a slash, levels needed. The first and last rows show that an
    // untouched run and a full one get no special text.
    const struct {
        BattleRoyaleCounterData data;
        const char* shown;
    } cases[] = {{{0, 5}, "0/5"}, {{2, 5}, "2/5"}, {{12, 12}, "12/12"}};
    for (const auto& c : cases) {
        widget->UpdateVisuals(c.data);
        EXPECT_EQ(widget->progressCounter->counterText->text(), c.shown);
    }
}

TEST_F(BattleRoyaleAssetsTest, TheIntroTellsTheRunsLengthAndOffersPlayOrTheCooldown) {
    auto time = std::make_shared<Time>();
    // Nobody calls this object: it acts on intro views as they come to life. It therefore has to
    // exist before the first view is created and stay alive until the end of the test.
    BattleRoyaleIntroViewLifecycleHandler texts(time, std::make_shared<Data>(),
                                                std::make_shared<BattleRoyaleEvents>());
    // Set before the view is created, since the check follows the creation directly, without a
    // step between.
    time->coolingDown = true;
    auto* cooling = Keep(dynamic_cast<BattleRoyaleIntroView*>(assets->CreateIntroView()));
    ASSERT_NE(cooling, nullptr);
    EXPECT_FALSE(cooling->playButton->gameObject()->activeSelf()) << "no run can start during the cool-down";
    // Hides the first view so that it does not show up in the screenshot of the second.
    cooling->gameObject()->SetActive(false);

    time->coolingDown = false;
    auto* view = Keep(dynamic_cast<BattleRoyaleIntroView*>(assets->CreateIntroView()));
    ASSERT_NE(view, nullptr);
    auto* widget = view->GetComponent<BattleRoyaleIntroViewWidget>();
    ASSERT_NE(widget, nullptr);
    // The 5 is the progress Data requires for completion.
    EXPECT_EQ(widget->startText->text(), "Win 5 levels in a row!");
    EXPECT_TRUE(view->playButton->gameObject()->activeSelf());
    Show(view);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "battle_royale_intro_view.png", kWidth, kHeight);
}

TEST_F(BattleRoyaleAssetsTest, TheInfoTellsTheFieldThePotAndTheLevels) {
    // As with the intro's handler, being alive while the view is created is enough for it to fill
    // in the texts.
    BattleRoyaleInfoViewLifecycleHandler texts(std::make_shared<Data>());
    auto* view = Keep(dynamic_cast<BattleRoyaleInfoView*>(assets->CreateInfoView()));
    ASSERT_NE(view, nullptr);
    auto* widget = view->GetComponent<BattleRoyaleInfoViewWidget>();
    ASSERT_NE(widget, nullptr);
    // From Data: 50 starting players here, the package's 1000 coins in the next text, and 5 levels
    // in the last.
    EXPECT_EQ(widget->startText->text(), "50 players start the run.");
    EXPECT_EQ(widget->endText->text(), "The survivors share 1000 coins.");
    EXPECT_EQ(widget->bottomText->text(), "Win 5 levels in a row without a loss.");
    Show(view);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "battle_royale_info_view.png", kWidth, kHeight);
}

// The side button with three of seven levels won, and the quit screen's warning with two.
TEST_F(BattleRoyaleAssetsTest, TheSideButtonAndTheConsequenceWidgetShowTheRunsLevels) {
    // The button and the widget are not views the presenter can show, so they get a canvas of
    // their own to be drawn on.
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    // Keeping the canvas is enough: both widgets become its children below and are destroyed with
    // it, which is why they are not passed through Keep.
    made.push_back(canvas->gameObject());
    Engine::UI::RectTransform::Of(canvas->gameObject())->SetSizeDelta({kWidth, kHeight});
    auto* button = dynamic_cast<BattleRoyaleProgressionFeatureButton*>(assets->CreateFeatureButton());
    ASSERT_NE(button, nullptr);
    button->transform()->SetParent(canvas->transform(), false);
    // At the size the game's canvas gives them on a phone-sized screen.
    button->transform()->SetLocalScale({0.6f, 0.6f, 1});
    // The button goes 150 up and the widget 100 down, so that one picture can hold both.
    Engine::UI::RectTransform::Of(button->gameObject())->SetAnchoredPosition({0, 150});
    button->UpdateProgress({3, 7});
    BattleRoyaleConsequenceWidget* widget = assets->CreateConsequenceWidget();
    ASSERT_NE(widget, nullptr);
    widget->transform()->SetParent(canvas->transform(), false);
    widget->transform()->SetLocalScale({0.6f, 0.6f, 1});
    Engine::UI::RectTransform::Of(widget->gameObject())->SetAnchoredPosition({0, -100});
    widget->UpdateVisuals({2, 7});
    // The text is checked apart from the picture, so a wrong number is reported as such and not
    // just as differing pixels.
    EXPECT_EQ(widget->progressCounter->counterText->text(), "2/7");
    TestSupport::StepSeconds(*player, 0.1);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "battle_royale_button_and_consequence.png",
                                     kWidth, kHeight);
}

} // namespace
} // namespace BattleRoyaleAssetsTest
