// Collectible prizes: the provider registry, the loader that waits for a streamed model, the
// presenter that fits and animates it, and the final-prize view.

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/prize_presentation/FinalPrizeView.h"
#include "economy/rewards/prize_presentation/Prize3DModelPresenter.h"
#include "economy/rewards/prize_presentation/PrizeLoading.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace PrizePresentationTest {

using namespace KorvaneModules::Prize3DModelPresentation;

// The model arrives only when a test says so. Load counts the request and delivers nothing; a test
// either calls Arrive, or sets asset beforehand to act as if streaming had already finished.
class StreamingAsset final : public IPrize3DModelPresentationStreamingAsset {
public:
    void Load() override { ++loads; }
    Engine::Signal<>& AssetChanged() override { return changed; }
    Engine::GameObject* Asset() override { return asset; }
    // The pointer is set before the signal is raised, so a listener that calls Asset() from its
    // handler finds the model. Calling it again with the same model raises the signal again, which
    // is how a repeated notification is simulated.
    void Arrive(Engine::GameObject* model) {
        asset = model;
        changed.Raise();
    }
    Engine::GameObject* asset = nullptr;
    Engine::Signal<> changed;
    int loads = 0;
};

// Supports the prizes it was given, counting how often it was asked.
class Provider final : public IPrizeAssetProvider {
public:
    Provider(std::vector<std::string> supported, std::string name)
        : supported_(std::move(supported)), name_(name) {}
    // Refusals are counted too, so an unchanged count proves that this provider was not consulted
    // at all.
    bool IsPrizeSupported(const std::string& id) override {
        ++asked;
        return std::find(supported_.begin(), supported_.end(), id) != supported_.end();
    }
    void DownloadPrizeAssets(const std::string&) override {}
    // Follows the streamed pointer, so it turns true as soon as a model is set, whether through
    // Arrive or directly.
    bool ArePrizeAssetsAvailable(const std::string&) override { return asset->asset != nullptr; }
    // Every id gets the same object. A loader that listens to it therefore hears the Arrive a test
    // calls on provider->asset.
    std::shared_ptr<IPrize3DModelPresentationStreamingAsset> GetPrizeAsset(const std::string&) override {
        return asset;
    }
    // This is the name the clip is played under, not the clip's own: a clip built as
    // "ProviderIdle" is looked up on the animator as "Idle".
    std::string GetPrizeAnimationName(const std::string&) override { return "Idle"; }
    std::string GetPrizeDescriptionForOfferView(const std::string&) override { return "offer"; }
    // Carries the id in its text, so a test can see that the id reached the provider unchanged.
    std::string GetPrizeDescriptionForCelebrationView(const std::string& id) override { return "won " + id; }
    std::string GetLocalizedPrizeLongName(const std::string&) override { return name_; }
    std::string GetLocalizedPrizeSpecificName(const std::string&) override { return name_; }
    std::shared_ptr<IPrize3DModelPresenter> GetPrizePresenter(const std::string&) override {
        return presenter;
    }
    bool IsPrizeAlreadyUnlocked(const std::string&) override { return false; }
    std::shared_ptr<Engine::AnimationClip> GetAnimationClip(const std::string&) override { return idleClip; }
    std::shared_ptr<Engine::AnimationClip> GetShopReactionAnimationClip(const std::string&) override {
        return reactionClip;
    }
    std::string GetShopReactionAnimationName(const std::string&) override { return "ShopReaction"; }

    int asked = 0;
    std::shared_ptr<StreamingAsset> asset = std::make_shared<StreamingAsset>();
    // Null until a test fills it in, as are the two clips below. Tests that place a model through
    // the provider must set it first.
    std::shared_ptr<IPrize3DModelPresenter> presenter;
    std::shared_ptr<Engine::AnimationClip> idleClip;
    std::shared_ptr<Engine::AnimationClip> reactionClip;

private:
    std::vector<std::string> supported_;
    std::string name_;
};

// Ignores the presenter and the bounds, so the expected scale and position can be worked out by
// hand from the factor alone.
class ScaleBy final : public IPrize3DModelUISizeCalculator {
public:
    explicit ScaleBy(float factor) : factor_(factor) {}
    Engine::Vector3 CalculateScaleToFitUI(IPrize3DModelPresenter*, const Engine::Bounds&) override {
        return {factor_, factor_, factor_};
    }

private:
    float factor_;
};

// Builds a clip one second long. Its bounds lie centreY above the origin, and a fitted model is
// moved down by centreY times the scale, so clips with different centres reveal whose bounds were
// used.
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float centreY, Engine::WrapMode mode) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, 1.0f, mode);
    clip->SetLocalBounds(Engine::Bounds({0.0f, centreY, 0.0f}, {1.0f, 1.0f, 1.0f}));
    return clip;
}

// Gives each test a presenter with its pivot and a placeholder model. The destructor body runs
// before the members go, so host is destroyed while player still exists. A test that hangs host
// under another object must detach it before that object is destroyed, or the destructor would be
// left with a dead pointer.
class PrizePresentationTest : public ::testing::Test {
protected:
    PrizePresentationTest() {
        // Has to come before the Load below, which finds the placeholder model by its path among
        // the registered templates.
        RegisterPrize3DModelPresentationTemplates();
        host = Engine::GameObject::Create("PresenterHost");
        // A layer other than the usual zero, so that a model found on layer 5 must have taken it
        // from the host.
        host->SetLayer(5);
        presenter = host->AddComponent<Prize3DModelPresenter>();
        Engine::GameObject* pivot = Engine::GameObject::Create("PrefabPivot", host->transform());
        presenter->prefabPivot = pivot->transform();
        presenter->fixedZOffset = -3.0f;
        model = Engine::ObjectTemplates::Load(PlaceholderPrizeModelPath);
    }
    ~PrizePresentationTest() override { Engine::Object::DestroyImmediate(host); }
    // The model placed under the pivot.
    Engine::GameObject* Placed() const {
        // The last child is the newest. A test that presents twice without stepping the player
        // still gets the second model, even if the first has not left the pivot yet.
        Engine::Transform* pivot = presenter->prefabPivot.get();
        return pivot->childCount() > 0 ? pivot->GetChild(pivot->childCount() - 1)->gameObject() : nullptr;
    }
    // The aliasing constructor shares the ownership that shared_from_this() reports and points at
    // the interface. Wrapping the raw pointer in a fresh shared_ptr would set up a second owner
    // and delete the component twice.
    std::shared_ptr<IPrize3DModelPresenter> Shared() {
        return std::shared_ptr<IPrize3DModelPresenter>(presenter->shared_from_this(), presenter);
    }

    Engine::Player player;
    Engine::GameObject* host = nullptr;
    Prize3DModelPresenter* presenter = nullptr;
    Engine::GameObject* model = nullptr;
};

// Both providers support "crown", so the order of registration decides; "cup" shows that the
// search goes on past a provider that refuses.
TEST_F(PrizePresentationTest, TheFirstProviderThatSupportsAPrizeServesIt) {
    auto first = std::make_shared<Provider>(std::vector<std::string>{"crown"}, "first");
    auto second = std::make_shared<Provider>(std::vector<std::string>{"crown", "cup"}, "second");
    PrizeAssetProviderRegistry registry;
    EXPECT_EQ(registry.Get("crown"), nullptr);
    registry.Add(first);
    registry.Add(second);
    EXPECT_EQ(registry.Get("crown"), first);
    EXPECT_EQ(registry.Get("cup"), second);
    EXPECT_EQ(registry.Get("ring"), nullptr);
    // The total is taken just before the empty id is looked up. If it stays the same, the registry
    // turned the empty id away without asking a provider.
    const int asked = first->asked + second->asked;
    EXPECT_EQ(registry.Get(""), nullptr);
    EXPECT_EQ(first->asked + second->asked, asked);

    // The factory works on a copy of the registry that already holds both providers. An
    // unsupported id gives null instead of data without a provider, so callers have to check.
    PrizeAssetDataFactory factory(std::make_shared<PrizeAssetProviderRegistry>(registry));
    EXPECT_EQ(factory.CreatePrizeAssetData("ring"), nullptr);
    auto data = factory.CreatePrizeAssetData("cup");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Identifier(), "cup");
    EXPECT_EQ(data->LocalizedPrizeLongName(), "second");
    EXPECT_EQ(data->DescriptionForCelebrationView(), "won cup");
}

// Follows one prize from request to placement: the loader asks for the asset, waits for its
// signal, then hands the model to the presenter and reports back.
TEST_F(PrizePresentationTest, ALoaderPlacesTheModelOnceWhenItArrives) {
    auto provider = std::make_shared<Provider>(std::vector<std::string>{"crown"}, "Crown");
    provider->presenter = Shared();
    auto registry = std::make_shared<PrizeAssetProviderRegistry>();
    registry->Add(provider);
    PrizePresenterLoaderFactory loaders(std::make_shared<PrizeAssetDataFactory>(registry));
    EXPECT_EQ(loaders.CreateRegularPrizePresenterLoader("ring"), nullptr);
    auto loader = loaders.CreateRegularPrizePresenterLoader("crown");
    ASSERT_NE(loader, nullptr);
    // Creating the loader already requests the asset once. ShowPrize requests it again while it is
    // missing, hence two loads further down.
    EXPECT_EQ(provider->asset->loads, 1);

    Engine::GameObject* target = Engine::GameObject::Create("Target");
    std::vector<IPrize3DModelPresenter*> loaded;
    // With no model yet, ShowPrize must neither call back nor put anything under the pivot; it
    // only remembers the target and the callback.
    loader->ShowPrize(target->transform(), [&](IPrize3DModelPresenter* p) { loaded.push_back(p); });
    EXPECT_EQ(provider->asset->loads, 2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(presenter->prefabPivot->childCount(), 0);

    // The signal runs the whole placement before Arrive returns, so the results can be checked
    // without stepping the player.
    provider->asset->Arrive(model);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], presenter);
    EXPECT_EQ(host->transform()->parent(), target->transform());
    EXPECT_EQ(presenter->prefabPivot->childCount(), 1);
    EXPECT_TRUE(presenter->CachedAnimator()->IsPlaying("Idle"));

    // A repeated notification must not place a second model or call back again; the loader is done
    // after the first.
    provider->asset->Arrive(model);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(presenter->prefabPivot->childCount(), 1);
    // Destroying target destroys its children too, and host is now one of them. Detaching it first
    // leaves it for the fixture's destructor.
    host->transform()->SetParent(nullptr);
    Engine::Object::DestroyImmediate(target);
}

// The expected y is minus the height of the bounds' centre times the scale. With the centre at
// 0.5, scale 1 gives -0.5 and scale 2 gives -1.0. The z offset stays at -3 in both cases, so it is
// not scaled.
TEST_F(PrizePresentationTest, FittingCentresTheAnimationBoundsAtTheCalculatorsScaleAndTurnsTheModel) {
    struct Case {
        std::shared_ptr<IPrize3DModelUISizeCalculator> calculator;
        float scale;
        float y;
    };
    for (const Case& c : {Case{std::make_shared<NullPrize3DModelUISizeCalculator>(), 1.0f, -0.5f},
                          Case{std::make_shared<ScaleBy>(2.0f), 2.0f, -1.0f}}) {
        // The same presenter is used for both cases, so the second calculator must replace the
        // first and the model must be fitted afresh.
        presenter->Initialize(c.calculator);
        presenter->Present(*model, "Idle", nullptr);
        Engine::GameObject* placed = Placed();
        ASSERT_NE(placed, nullptr);
        EXPECT_FLOAT_EQ(placed->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(placed->transform()->localPosition().y, c.y);
        EXPECT_FLOAT_EQ(placed->transform()->localPosition().z, -3.0f);
        // Compared with a tolerance because angles read back from a rotation may come out slightly
        // off 180.
        EXPECT_NEAR(std::fabs(placed->transform()->localEulerAngles().y - 180.0f), 0.0f, 1e-3f);
        EXPECT_EQ(placed->layer(), 5);
    }
}

TEST_F(PrizePresentationTest, AFrozenPresenterShowsTheFirstPoseAndStaysFrozenWhenEnabledAgain) {
    // The freeze is requested before a model has been presented, so the presenter has to remember
    // it and apply it to the animator it gets later.
    presenter->ToggleAnimation(false);
    presenter->Present(*model, "Idle", nullptr);
    Engine::Animation* animator = presenter->CachedAnimator();
    ASSERT_NE(animator, nullptr);
    player.Step(0.5);
    ASSERT_NE(animator->GetState("Idle"), nullptr);
    // Frozen means playing at speed zero, not stopped: the state stays active and holds the pose
    // at time 0, however far the player steps.
    EXPECT_TRUE(animator->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(animator->GetState("Idle")->time, 0.0f);
    // Switching the host off and on must not bring the speed back. Another half second of stepping
    // would show up in the state's time.
    host->SetActive(false);
    host->SetActive(true);
    player.Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetState("Idle")->speed, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetState("Idle")->time, 0.0f);
}

TEST_F(PrizePresentationTest, AFinalPrizeReactsThenCrossFadesIntoTheProvidersIdleClip) {
    Engine::GameObject* bare = Engine::GameObject::Create("BareModel");
    bare->SetActive(false);
    // With automatic play off, a clip that plays later was started by the presenter. The model
    // brings no clips of its own, so they have to come from the provider.
    bare->AddComponent<Engine::Animation>()->playAutomatically = false;
    auto provider = std::make_shared<Provider>(std::vector<std::string>{"crown"}, "Crown");
    // The two centres differ on purpose. At scale 2 the idle clip's 0.25 would place the model at
    // y -0.5, while the reaction's 0.5 gives the expected -1.0, so the reaction's bounds are the
    // ones used.
    provider->idleClip = Clip("ProviderIdle", 0.25f, Engine::WrapMode::Loop);
    provider->reactionClip = Clip("ProviderReaction", 0.5f, Engine::WrapMode::Once);
    presenter->Initialize(std::make_shared<ScaleBy>(2.0f));
    presenter->finalPrizeScaleFactor = 1.5f;
    presenter->transitionLength = 0.4f;
    presenter->PresentFinalPrize(*bare, PrizeAssetData("crown", provider));
    Engine::GameObject* placed = Placed();
    ASSERT_NE(placed, nullptr);
    placed->SetActive(true);
    // Placed with the calculator's scale; the factor scales without moving it.
    EXPECT_FLOAT_EQ(placed->transform()->localPosition().y, -1.0f);
    // 2.0 from the calculator times the factor 1.5. Had the factor entered the placement as well,
    // y would be -1.5.
    EXPECT_FLOAT_EQ(placed->transform()->localScale().y, 3.0f);
    Engine::Animation* animator = presenter->CachedAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetClip("Idle"), provider->idleClip);
    EXPECT_TRUE(animator->IsPlaying("ShopReaction"));
    EXPECT_EQ(presenter->CachedIdleAnimationName(), "Idle");
    // The idle clip is queued behind the reaction, not started alongside it, with transitionLength
    // as the length of its fade.
    ASSERT_EQ(animator->QueuedCrossFades().size(), 1u);
    EXPECT_FLOAT_EQ(animator->QueuedCrossFades()[0].second, 0.4f);

    // One second uses up the whole reaction clip, so the fade begins here at weight 0. Another 0.2
    // of its 0.4 seconds brings the weight to 0.5.
    animator->Sample(1.0f);
    EXPECT_TRUE(animator->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(animator->GetState("Idle")->weight, 0.0f);
    animator->Sample(0.2f);
    EXPECT_NEAR(animator->GetState("Idle")->weight, 0.5f, 1e-5f);
    Engine::Object::DestroyImmediate(bare);
}

// Logs only the instant calls. Show and Hide finish at once and leave no entry, so a log of "show"
// and "hide" also proves that the instant variants were used.
class RecordingViewPresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        log.push_back("show");
        // Holds shared ownership, so the test can go on inspecting the view after the controller
        // has let go of it.
        last = view;
    }
    void HideInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override {
        log.push_back("hide");
    }
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override { co_return; }
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView>) override { co_return; }
    std::vector<std::string> log;
    std::shared_ptr<KorvaneModules::ViewFramework::IView> last;

private:
    Engine::Signal<KorvaneModules::ViewFramework::IView*> shown_, hidden_;
};

TEST_F(PrizePresentationTest, TheFinalPrizeViewShowsTheModelAndClosesOnItsButton) {
    auto views = std::make_shared<RecordingViewPresenter>();
    Prize3DModelPresentationSystemComposer composer(views);
    auto provider = std::make_shared<Provider>(std::vector<std::string>{"crown"}, "Golden Crown");
    provider->presenter = Shared();
    // The model is there before the view opens, so no Arrive is needed and the first step can show
    // everything.
    provider->asset->asset = model;
    composer.prizeAssetProviderRegistry->Add(provider);

    // A manual fiber moves only when the test steps it. Step returns true while the routine is
    // still running.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(
        composer.prize3DModelPresentationControllerFactory->CreateFinalPrizeViewController()->ShowView(
            "crown"));
    fiber.Step();
    ASSERT_EQ(views->log, std::vector<std::string>{"show"});
    auto* view = dynamic_cast<FinalPrizeView*>(views->last.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Data().title, "Golden Crown");
    EXPECT_EQ(view->Data().description, "won crown");
    // The presenter moves under the view's pivot and gives up its layer 5 for the view's own.
    EXPECT_EQ(host->transform()->parent(), view->prizePresenterPivot.get());
    EXPECT_EQ(host->layer(), view->gameObject()->layer());
    EXPECT_TRUE(presenter->CachedAnimator()->IsPlaying("ShopReaction"));

    // With no click the routine keeps waiting. The click alone is not the end: the next step
    // notices it, hides the view and finishes.
    EXPECT_TRUE(fiber.Step());
    view->closeButton->onClick().Invoke();
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(views->log, (std::vector<std::string>{"show", "hide"}));
    // Takes the host out of the view, so that it does not go down with the view before the fixture
    // destroys it.
    host->transform()->SetParent(nullptr);
}

// With no provider for the id, the routine must finish on its first step without showing a view,
// and leave a log message that names the id.
TEST_F(PrizePresentationTest, ShowingAPrizeNoProviderSupportsEndsAtOnce) {
    TestSupport::LogCapture log;
    auto views = std::make_shared<RecordingViewPresenter>();
    Prize3DModelPresentationSystemComposer composer(views);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(
        composer.prize3DModelPresentationControllerFactory->CreateFinalPrizeViewController()->ShowView(
            "ring"));
    EXPECT_FALSE(fiber.Step());
    EXPECT_TRUE(views->log.empty());
    EXPECT_TRUE(log.Logged("ring"));
}

TEST_F(PrizePresentationTest, AViewTemplateWithoutTheFinalPrizeViewIsAnError) {
    // Registered after the fixture's own templates, this one adds no components, so the view
    // cannot be found on the object it makes. The caller gets an exception, not a null view.
    Engine::ObjectTemplates::Register(FinalPrizeViewPath, [](Engine::GameObject&) {});
    EXPECT_THROW(AssetModel().CreateFinalPrizeView(), System::InvalidOperationException);
}

} // namespace PrizePresentationTest
