// The offers' home-screen side buttons over the real offers and the real side-button registry: at
// most four, in valid-offers order, kept in step with activations; the timer and the pop-in.

#include "liveops/offers/canvas/OffersSideButton.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/canvas/OfferPlacements.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace OffersSideButtonTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;
namespace FSB = KorvaneModules::FeatureSideButtons;
namespace FSA = KorvaneModules::FeatureSideButtonAnimations;

// Keeps the registered animators in a plain list, so a test can see that a button adds one when
// made and takes it away when destroyed.
struct Animators final : FSA::IFeatureSideButtonAnimatorRegistry {
    void Register(std::shared_ptr<FSA::IFeatureSideButtonAnimator> animator) override {
        registered.push_back(std::move(animator));
    }
    void Unregister(const std::shared_ptr<FSA::IFeatureSideButtonAnimator>& animator) override {
        std::erase(registered, animator);
    }
    std::vector<std::shared_ptr<FSA::IFeatureSideButtonAnimator>> registered;
};

struct CountingRefresher final : FSB::IFeatureSideButtonsRefresher {
    void RefreshActiveContainers() override { ++refreshes; }
    int refreshes = 0;
};

// Records the popups the buttons open.
struct Popups final : IOfferControllerFactory {
    struct Flow final : IOfferFlow {
        // Keeps a reference to the factory, which must outlive any flow still running.
        explicit Flow(Popups& owner) : owner_(owner) {}
        Fibers::Routine Run(OfferPtr offer, FlowStartedReason reason, std::string location) override {
            // One text holds the whole call, such as "o1@HomeScreen#1": the offer id, the location
            // it was opened from and the reason as a number.
            owner_.opened.push_back(offer->FeatureInstanceId() + "@" + location + "#" +
                                    std::to_string(static_cast<int>(reason)));
            co_return;
        }
        Popups& owner_;
    };
    std::shared_ptr<IOfferFlow> CreateFlow() override { return std::make_shared<Flow>(*this); }
    // The recording flow never asks for a view, so there is none to give.
    std::shared_ptr<IOfferViewController> CreateViewController(OfferPtr) override { return nullptr; }
    std::vector<std::string> opened;
};

class OffersSideButtonTest : public OffersFixture {
protected:
    // Fibers started by the buttons move on only through this player's steps, and the button
    // template has to be registered before a factory can make an instance.
    OffersSideButtonTest() {
        Fibers::FiberCtrl::AttachTo(player);
        RegisterOffersSideButtonTemplate();
    }
    // The destructor body runs before the members are destroyed, so the fiber control is detached
    // while the player still exists.
    ~OffersSideButtonTest() override { Fibers::FiberCtrl::Detach(); }

    static std::string At(const std::string& location) {
        return R"("template": {"locations": [{"_type_": ")" + location + R"(LocationCustomSettings"}]})";
    }
    // A listed, activated one-tier offer shown at `location`; later ids sort later.
    void Activated(const std::string& id, const std::string& location = "HomeScreen", int priority = 0,
                   const std::string& displayName = "") {
        // The JSON is put together by hand so that the priority and the display name can vary. An
        // offer without a name still has the key, with an empty text.
        ListOffer(id,
                  R"({"overview": {"offerTemplate": "OneOffer", "analyticsId": ")" + id +
                      R"(", "notificationDisplayName": ")" + displayName + R"(", "priority": )" +
                      std::to_string(priority) + R"(}, "offers": [)" + Tier("t", 1, "100") + "], " +
                      At(location) + "}",
                  clock->now - 10, clock->now + 3600);
        // The offer must be listed before it can be looked up and activated. The assertion after
        // it leaves only this helper when it fails; the calling test runs on.
        Offers().offerActivation->EnsureOfferIsActivated(Offer(id));
        ASSERT_TRUE(Offer(id)->IsActivated()) << id;
    }
    // Made on first use, so a test can set up its offers before any handler exists. A test that
    // relies on the boot event has to call this before raising it.
    OffersSideButtonActivationHandler& Handler() {
        if (!handler)
            handler = std::make_unique<OffersSideButtonActivationHandler>(
                OffersSideButtonServices{Offers().availableOffers, popups, registry, animators, refresher,
                                         std::make_shared<AssetModel>()},
                &Manager(), lifeCycle.get());
        return *handler;
    }
    // Reads the ids from the registry and not from the handler, so what is compared is the order
    // the side buttons are really registered in.
    std::vector<std::string> ButtonOffers() {
        std::vector<std::string> ids;
        for (const auto& factory : registry->Factories())
            ids.push_back(
                std::dynamic_pointer_cast<OffersSideButtonFactory>(factory)->Offer()->FeatureInstanceId());
        return ids;
    }
    // The expected order is asked of the real offers, so the tests do not repeat the sorting rule.
    // It covers offers of every location, not just the home screen.
    std::vector<std::string> ValidOrder() {
        std::vector<std::string> ids;
        for (const auto& offer : Offers().availableOffers->GetValidOffers())
            ids.push_back(offer->FeatureInstanceId());
        return ids;
    }
    // Moves the engine's time in steps of 0.05, leaving clock->now for the test to set. The small
    // margin absorbs rounding: ten additions of 0.05 end just below 0.5, and without it
    // Seconds(0.5) would take an eleventh step.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            player.Step(0.05);
    }

    Engine::Player player;
    std::shared_ptr<FSB::FeatureSideButtonsRegistry> registry =
        std::make_shared<FSB::FeatureSideButtonsRegistry>();
    std::shared_ptr<Animators> animators = std::make_shared<Animators>();
    std::shared_ptr<CountingRefresher> refresher = std::make_shared<CountingRefresher>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
    // Declared last, so it is destroyed first, while the player and the other members are still
    // there.
    std::unique_ptr<OffersSideButtonActivationHandler> handler;
};

TEST_F(OffersSideButtonTest, SixHomeScreenOffersGiveFourButtonsAndAFreedPlaceGoesToTheNextAtTheSameSync) {
    for (const char* id : {"o1", "o2", "o3", "o4", "o5", "o6"})
        Activated(id);
    // A seventh offer, valid but with another location: it must not take one of the four places.
    Activated("moves", "OutOfMoves");
    // Creates the handler before the event below, so that it is there to hear it.
    Handler();
    lifeCycle->bootCompleted.Raise();
    std::vector<std::string> valid = ValidOrder();
    std::erase(valid, "moves");
    ASSERT_EQ(valid.size(), 6u);
    const std::vector<std::string> firstFour(valid.begin(), valid.begin() + 4);
    EXPECT_EQ(ButtonOffers(), firstFour) << "the first four in valid-offers order; none for OutOfMoves only";
    EXPECT_EQ(Handler().RegisteredFactories().size(), 4u);
    // Only growth from this count is checked later, so the handler may refresh more than once in a
    // sync.
    const int refreshed = refresher->refreshes;
    EXPECT_GE(refreshed, 1);

    // Deactivating one raises the feature event: its factory goes and the fifth takes the place.
    Offers().offerActivation->DeactivateOffer(valid[1], DeactivationReason::Expiration);
    ASSERT_FALSE(Offer(valid[1])->IsActivated());
    // With the second offer gone the others move up and the fifth joins at the end; the sixth
    // still has to wait.
    std::vector<std::string> expected = {valid[0], valid[2], valid[3], valid[4]};
    EXPECT_EQ(ButtonOffers(), expected);
    EXPECT_GT(refresher->refreshes, refreshed);
    for (const auto& factory : registry->Factories()) {
        EXPECT_EQ(factory->Id(), "Offer");
        EXPECT_TRUE(factory->CanBeShown());
    }
}

TEST_F(OffersSideButtonTest, AButtonShowsTheTimerEachSecondOpensThePopupOnATapAndHidesWithUnderASecondLeft) {
    Activated("o1");
    // Syncing by hand gives the button without raising the boot event.
    Handler().SyncFactories();
    ASSERT_EQ(registry->Factories().size(), 1u);
    const auto factory = registry->Factories()[0];
    auto* button = dynamic_cast<OffersSideButton*>(factory->CreateInstance());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(animators->registered.size(), 1u);
    const std::string first = Offer("o1")->GetTimeLeft();
    EXPECT_EQ(button->timerLabel->text(), first);
    EXPECT_TRUE(button->imageAndLabelPivot->activeSelf());

    // The offer's clock and the engine's time are moved apart on purpose. The label keeps its old
    // text although five seconds have gone by on the clock, because it is rewritten only once a
    // second of engine time is up: 0.5 is too early, 0.5 + 0.6 is enough.
    clock->now += 5;
    Seconds(0.5);
    EXPECT_EQ(button->timerLabel->text(), first) << "not before the second is up";
    Seconds(0.6);
    EXPECT_EQ(button->timerLabel->text(), Offer("o1")->GetTimeLeft());
    EXPECT_NE(button->timerLabel->text(), first);

    button->button->onClick().Invoke();
    // The tap's flow runs on a fiber, so the player needs a few steps before the popup is
    // recorded.
    Seconds(0.1);
    EXPECT_EQ(popups->opened, (std::vector<std::string>{"o1@HomeScreen#1"}));

    // With the five seconds from before, the clock is now 3605 seconds past the start of the test,
    // and the offer ended at 3600.
    clock->now += 3600;
    Seconds(1.1);
    EXPECT_FALSE(button->imageAndLabelPivot->activeSelf()) << "under a second left";
    // Hiding switches off only the pivot; the button object remains and can still be invoked. The
    // tap must therefore find out for itself that the offer is no longer activated.
    Offers().offerActivation->DeactivateOffer("o1", DeactivationReason::Expiration);
    button->button->onClick().Invoke();
    Seconds(0.1);
    EXPECT_EQ(popups->opened.size(), 1u) << "a deactivated offer's button opens nothing";

    // Going through the factory is what takes the animator out of the registry again.
    factory->DestroyInstance(button);
    EXPECT_TRUE(animators->registered.empty());
}

// Past its end an offer with a last chance runs on for the chance's window, and its popup counts
// that window down: the button counts down the same time, and goes only when the window closes.
TEST_F(OffersSideButtonTest, ALastChanceButtonCountsDownTheWindowItsPopupShows) {
    // Counted from the start of the test, the offer ends at 600 and its last chance runs on to
    // 4200. The two jumps below land at 1200, inside the window, and at 4800, beyond it.
    ListOffer("late",
              Meta("OneOffer", {Tier("t", 1, "100")},
                   R"("LastChance": {"LastChanceAvailable": true, "LastChanceDuration": 3600}, )" +
                       At("HomeScreen")),
              clock->now - 10, clock->now + 600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("late"));
    ASSERT_TRUE(Offer("late")->IsActivated());
    Handler().SyncFactories();
    ASSERT_EQ(registry->Factories().size(), 1u);
    auto* button = dynamic_cast<OffersSideButton*>(registry->Factories()[0]->CreateInstance());
    ASSERT_NE(button, nullptr);

    clock->now += 1200; // ten minutes into the window
    Seconds(1.1);
    // The expected text comes from the offer itself, so the button is held to the same countdown
    // and not to a fixed string.
    const std::string popupSays = Offer("late")->GetTimeLeft();
    ASSERT_NE(popupSays, "Ended") << "the popup has time left to show";
    EXPECT_TRUE(button->imageAndLabelPivot->activeSelf()) << "the button shows no time while the popup does";
    EXPECT_EQ(button->timerLabel->text(), popupSays);

    clock->now += 3600;
    Seconds(1.1);
    EXPECT_FALSE(button->imageAndLabelPivot->activeSelf()) << "the window closed";
    registry->Factories()[0]->DestroyInstance(button);
}

TEST_F(OffersSideButtonTest, TwoOffersWithoutArtShowTheirOwnNamesOnThePlaceholderAndANamelessOneKeepsIt) {
    Activated("coins", "HomeScreen", 0, "Coin offer");
    Activated("tiers", "HomeScreen", 0, "Triple offer");
    Activated("last", "HomeScreen", 0, "Last chance offer");
    Activated("bare");
    Handler().SyncFactories();
    ASSERT_EQ(registry->Factories().size(), 4u);
    std::map<std::string, std::string> names;
    std::map<std::string, int> sizes;
    for (const auto& factory : registry->Factories()) {
        auto* button = dynamic_cast<OffersSideButton*>(factory->CreateInstance());
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->defaultOfferImage->activeSelf()) << "no texture: the placeholder stays";
        // The name is looked up as a child called "Name" under the placeholder, so the template
        // has to keep that child and its Text component.
        Engine::Transform* name = button->defaultOfferImage->transform()->Find("Name");
        ASSERT_NE(name, nullptr);
        const auto* text = name->gameObject()->GetComponent<Engine::UI::Text>();
        const std::string id =
            std::dynamic_pointer_cast<OffersSideButtonFactory>(factory)->Offer()->FeatureInstanceId();
        // Text and size are copied out before the button is destroyed, since the Text component
        // goes with it.
        names[id] = text->text();
        sizes[id] = text->fontSize();
        factory->DestroyInstance(button);
    }
    EXPECT_EQ(names["coins"], "Coin offer");
    EXPECT_EQ(names["tiers"], "Triple offer");
    EXPECT_EQ(names["last"], "Last chance offer");
    // Sizes are compared with the nameless button's and not with a number, so the template's font
    // size can change without breaking the test.
    EXPECT_EQ(sizes["coins"], sizes["bare"]) << "a name that fits keeps the face's letters";
    EXPECT_LT(sizes["last"], sizes["coins"]) << "a long name shrinks to keep to one line";
    // The fallback is the display name of "Offer", the same text the factories give as their Id.
    EXPECT_EQ(names["bare"], Client::InventoryItems::FeatureDisplayName("Offer"))
        << "an offer without a name keeps the template's face";
}

TEST_F(OffersSideButtonTest, ThePopInLastsAThirdOfASecondOvershootsAndEndsAtExactlyOne) {
    const std::vector<std::pair<float, float>> eased = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& [t, value] : eased)
        EXPECT_NEAR(OffersSideButtonAnimator::EaseOutBack(t), value, 1e-6f) << t;
    // The curve has to rise above one on its way, which is what makes the button overshoot before
    // it settles.
    EXPECT_GT(OffersSideButtonAnimator::EaseOutBack(0.7f), 1.0f);

    Engine::GameObject& object = *Engine::GameObject::Create("Button");
    OffersSideButtonAnimator animator;
    // Without a target there is nothing to move, so the animator has no animation to offer.
    EXPECT_FALSE(animator.HasAnimationsToPlay());
    animator.SetTarget(object.transform());
    EXPECT_TRUE(animator.HasAnimationsToPlay());
    // In the Update bucket the fiber is driven by player.Step, through the fiber control the
    // fixture attached.
    Fibers::Fiber fiber(Fibers::FiberBucket::Update);
    fiber.Start(animator.PlayAnimations());
    // The animation counts as used once it has been started, not when it ends, so asking again in
    // the meantime does not start it twice.
    EXPECT_FALSE(animator.HasAnimationsToPlay()) << "played once";
    float highest = 0;
    double elapsed = 0;
    // The one-second limit lets an animation that never ends fail the check below instead of
    // hanging the test.
    while (!fiber.IsTerminated() && elapsed < 1) {
        player.Step(1.0 / 60);
        elapsed += 1.0 / 60;
        highest = std::max(highest, object.transform()->localScale().x);
    }
    EXPECT_TRUE(fiber.IsTerminated());
    // The tolerance is two and a half frames at 60 per second, so anything from about 0.258 to
    // 0.342 seconds passes.
    EXPECT_NEAR(elapsed, 0.3, 2.5 / 60);
    EXPECT_GT(highest, 1.0f);
    // Compared exactly, unlike the curve above: a scale left slightly off one would stay on the
    // button for good.
    EXPECT_EQ(object.transform()->localScale().x, 1.0f);
    EXPECT_EQ(object.transform()->localScale().z, 1.0f);
    Engine::Object::Destroy(&object);
}

} // namespace

} // namespace OffersSideButtonTest
