/*
 * Checks three users of the ads consent: the entry queued for start-up, the status that decides
 * the check mark, and the settings button. The composer receives a form, a registry and a
 * platform, all test doubles, and puts its start-up consent into the registry, where the test
 * picks it up and runs it in a fiber. In the button test the form writes its answer into the
 * platform when it ends, and the widget's check mark is then expected to follow that answer.
 * Nothing advances on its own: fibers move only when a test steps them or the player.
 */
#include "game/ads/personalized/PersonalizedAds.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/ads/mediation/PersonalizedAds.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"

#include <gtest/gtest.h>

namespace PersonalizedAdsTest {

namespace {

using namespace Client::Ads::PersonalizedAds;
namespace AdsMediation = KorvaneModules::AdsMediation;

// A platform whose whole answer comes from one number, `granted`. The signals are members because
// the interface hands out references to them; this class raises none of them itself.
class Consent final : public AdsMediation::IUserMessagingPlatform {
public:
    Engine::Signal<>& OnConsentFormPresented() override { return presented; }
    Engine::Signal<AdsMediation::UserConsent>& OnUserConsent() override { return consent; }
    Engine::Signal<AdsMediation::UserConsentError>& OnUserConsentFailed() override { return failed; }
    void Initialize() override {}
    Fibers::Routine ShowConsentForm(AdsMediation::UserConsentResultBox) override { co_return; }
    AdsMediation::UserConsent GetUserConsent() override {
        AdsMediation::UserConsent answer;
        // The first `granted` purposes are Granted and the rest Denied. With eleven purposes and
        // granted = 10, indexes 0 to 9 are granted and index 10 is denied; granted = 11 leaves
        // none denied.
        for (std::size_t i = 0; i < answer.PurposesConsent.purposes.size(); ++i)
            answer.PurposesConsent.purposes[i] = i < granted ? Sdk::AdsMediation::PurposeStatus::Granted
                                                             : Sdk::AdsMediation::PurposeStatus::Denied;
        return answer;
    }
    bool IsUserConsentRequired() override { return true; }
    bool HasUserConsentBefore() override { return false; }
    bool IsInitialized() override { return true; }
    std::size_t granted = 0;
    Engine::Signal<> presented;
    Engine::Signal<AdsMediation::UserConsent> consent;
    Engine::Signal<AdsMediation::UserConsentError> failed;
};

// A form that stays up for a few frames and then grants what the test set.
class Form final : public AdsMediation::IPersonalizedAdsFormController {
public:
    bool HasShownFormBefore() override { return shownBefore; }
    bool ShouldShowForm() override { return should; }
    // The show is counted on the first resume, but the answer is written only after three yields,
    // on the fourth. In between the form counts as open, which is the window the double tap needs.
    Fibers::Routine ShowForm() override {
        ++shows;
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
        // Without a platform the form still ends normally; the start-up test leaves the pointer
        // null.
        if (platform) platform->granted = grantOnAnswer;
        shownBefore = true;
    }
    bool shownBefore = false, should = true;
    int shows = 0;
    std::size_t grantOnAnswer = 11;
    // Not owned: the test keeps the platform alive through its own shared pointer while the form
    // can run.
    Consent* platform = nullptr;
};

// Keeps shared ownership of what the composer registers, so a test can call the consent directly,
// as the start-up sequence would.
class Registry final : public KorvaneModules::PlayerConsent::IPlayerConsentRegistry {
public:
    void AddConsent(std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsent> consent) override {
        consents.push_back(std::move(consent));
    }
    std::vector<std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsent>> consents;
};

TEST(PersonalizedAdsTest, TheStartUpConsentComesLastAndOnlyWhenTheFormWasNeverShownAndShouldBe) {
    struct Case {
        bool shownBefore;
        bool should;
        bool shows;
    };
    // Only the first row may show the form. The last row matters most: a form that should be shown
    // but has been seen before stays away.
    const std::vector<Case> cases{{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        auto form = std::make_shared<Form>();
        form->shownBefore = c.shownBefore;
        form->should = c.should;
        auto registry = std::make_shared<Registry>();
        PersonalizedAdsSystemComposer composer(form, registry, std::make_shared<Consent>());
        ASSERT_EQ(registry->consents.size(), 1u);
        auto& consent = *registry->consents.front();
        EXPECT_EQ(consent.GetPriority(), -1000);
        EXPECT_EQ(consent.ShouldShow(), c.shows);
        // Show is run even when ShouldShow said no, and the count must then stay 0, so Show has to
        // keep the rule by itself.
        Fibers::Fiber fiber(consent.Show());
        // The form needs four resumes, so ten are ample, and the cap turns a routine that never
        // ends into a failed expectation instead of a hang.
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(form->shows, c.shows ? 1 : 0);
    }
}

TEST(PersonalizedAdsTest, TheCheckMarkShowsOnlyWithEveryPurposeGranted) {
    auto platform = std::make_shared<Consent>();
    PersonalizedAdsConsentStatus status(platform);
    platform->granted = 10;
    EXPECT_FALSE(status.ArePersonalizedAdsEnabled()) << "ten of eleven";
    platform->granted = 11;
    EXPECT_TRUE(status.ArePersonalizedAdsEnabled());
    // A missing platform has to read as "not enabled" and must not be dereferenced.
    EXPECT_FALSE(PersonalizedAdsConsentStatus(nullptr).ArePersonalizedAdsEnabled());
}

TEST(PersonalizedAdsTest, TheSettingsButtonOpensTheFormOnceForTwoTapsAndRefreshesItsCheckMarkAfter) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    {
        auto form = std::make_shared<Form>();
        form->shownBefore = true; // seen at start-up already: the button still opens it
        auto platform = std::make_shared<Consent>();
        // Links the two doubles, so the answer given in the form is what the platform reports
        // afterwards.
        form->platform = platform.get();
        auto registry = std::make_shared<Registry>();
        PersonalizedAdsSystemComposer composer(form, registry, platform);

        Engine::GameObject* root = Engine::GameObject::Create("PersonalizedAdsButton");
        auto* button = root->AddComponent<Engine::UI::Button>();
        Engine::GameObject* checkmark = Engine::GameObject::Create("Checkmark");
        // Fields set before the widget wakes, as an instantiated template has them.
        root->SetActive(false);
        // The object is inactive at this point, so the widget can be given its button and check
        // mark before SetActive(true) wakes it.
        auto* widget = root->AddComponent<SettingsViewPersonalizedAdsButtonWidget>();
        widget->button = button;
        widget->checkmark = checkmark;
        root->SetActive(true);
        player.Step(1.0 / 60);
        EXPECT_FALSE(checkmark->activeSelf()) << "nothing granted yet";

        // Both taps come before any step, so the second arrives while the first form is still
        // pending and must not open another.
        button->onClick().Invoke();
        button->onClick().Invoke();
        // Ten frames cover the form's three yields and leave room for the refresh that follows its
        // end.
        for (int i = 0; i < 10; ++i)
            player.Step(1.0 / 60);
        EXPECT_EQ(form->shows, 1);
        EXPECT_TRUE(checkmark->activeSelf()) << "refreshed from the answer";
        // Ten of eleven is a partial grant, so the mark must go off again. The new tap also proves
        // that the guard against double taps is lifted once the first form has ended: shows goes
        // from 1 to 2.
        form->grantOnAnswer = 10;
        button->onClick().Invoke();
        for (int i = 0; i < 10; ++i)
            player.Step(1.0 / 60);
        EXPECT_EQ(form->shows, 2);
        EXPECT_FALSE(checkmark->activeSelf());
        Engine::Object::Destroy(root);
        // The check mark was created as an object of its own and never parented to the button
        // here, so it is destroyed separately.
        Engine::Object::Destroy(checkmark);
        player.Step(1.0 / 60);
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace

} // namespace PersonalizedAdsTest
