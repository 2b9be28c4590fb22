/*
 * Runs the start-up consent step against scripted parts and checks when the player is asked, what
 * is stored and what is reported. The fixture composes the consent system around a scripted flow,
 * a replaceable configuration and recording analytics, with preferences in a temporary folder. A
 * test sets the configuration, calls StartUp to step the presenter's routine to its end, then
 * reads the question count, the stored preference and a string with one letter per view event. The
 * last test drives the presenter alone, with consents that log when they start and finish.
 */
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "foundation/user_consent/IUserConsentFlowFactory.h"
#include "foundation/user_consent/UserConsentConfig.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/user_consent/UserConsentSystemComposer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace UserConsentTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::UserConsent;

// Answers the consent question as told, counting how often it was asked.
class ScriptedFlowFactory final : public IUserConsentFlowFactory {
public:
    Fibers::Routine
    CreateConsentFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> acceptedResult) override {
        // Counted when the flow is created, before the player has answered, so a declined question
        // counts too.
        ++asked;
        return Answer(acceptedResult, accept);
    }
    // The parameters are taken by value because a coroutine keeps copies of them in its frame. The
    // answer is written a frame after the call returned, and the shared box is still alive then.
    static Fibers::Routine Answer(std::shared_ptr<Fibers::EnumeratorResult<bool>> box, bool accept) {
        co_yield nullptr; // the player takes a frame to answer
        box->value = accept;
    }
    bool accept = true;
    int asked = 0;
};

class FixedConfig final : public UserConsentController::IDataProvider {
public:
    // Hands out whatever config holds at the time of the call, so a test can change the
    // configuration after the system was composed.
    std::shared_ptr<UserConsentConfig> Config() override { return config; }
    std::shared_ptr<UserConsentConfig> config;
};

// Countries is an optional list and has to be engaged before the loop can push into it. With no
// codes given, the result is a filter with an empty list, which is not the same as having no
// filter.
std::shared_ptr<UserConsentConfig> ConsentIn(bool isActive, std::vector<std::string> countries) {
    auto config = std::make_shared<UserConsentConfig>();
    config->IsActive = isActive;
    config->CountryFilter = std::make_shared<CountryCodeContainer>();
    config->CountryFilter->Countries.emplace();
    for (auto& code : countries)
        config->CountryFilter->Countries->push_back({std::move(code)});
    return config;
}

class UserConsentTest : public ::testing::Test {
protected:
    // The preferences are opened before they are cleared, which keeps an answer stored by one test
    // from deciding the next. The device's country is shared by the whole process, so the old
    // value is kept for TearDown.
    void SetUp() override {
        Engine::PlayerPrefs::Open(temp_.Path());
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("user-consent-test-secret");
        previousCountry_ = Android::DesktopDevice::Current().localeCountryCode;
        Android::DesktopDevice::Current().localeCountryCode = "DE";
        composer_ = std::make_unique<UserConsentSystemComposer>(analytics_, provider_, consents_, flows_);
        // Each view event adds one letter, so a test checks which events came and in what order
        // with one comparison: "SC" means shown, then closed.
        subscriptions_[0] =
            composer_->userConsentEvents->OnConsentViewShown().Subscribe([this] { events_ += 'S'; });
        subscriptions_[1] =
            composer_->userConsentEvents->OnConsentViewClosed().Subscribe([this] { events_ += 'C'; });
        subscriptions_[2] =
            composer_->userConsentEvents->OnConsentViewDeclined().Subscribe([this] { events_ += 'D'; });
    }
    void TearDown() override {
        Android::DesktopDevice::Current().localeCountryCode = previousCountry_;
        Engine::PlayerPrefs::Close();
    }

    // One start-up consent step, to its end.
    void StartUp() {
        // Ten frames are plenty for a flow that answers after one, and the bound turns a routine
        // that never ends into a failure instead of a hang. The assertion leaves just this helper;
        // the calling test runs on.
        Fibers::Fiber fiber;
        fiber.Start(consents_->Show());
        for (int frame = 0; frame < 10 && !fiber.IsTerminated(); ++frame)
            fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }

    TestSupport::TempFolder temp_;
    std::string previousCountry_;
    std::shared_ptr<Analytics::RecordingAnalytics> analytics_ =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<FixedConfig> provider_ = std::make_shared<FixedConfig>();
    std::shared_ptr<PlayerConsent::PlayerConsentsPresenter> consents_ =
        std::make_shared<PlayerConsent::PlayerConsentsPresenter>();
    std::shared_ptr<ScriptedFlowFactory> flows_ = std::make_shared<ScriptedFlowFactory>();
    std::unique_ptr<UserConsentSystemComposer> composer_;
    std::string events_;
    // Declared after events_ and therefore destroyed before it, so the handlers, which append to
    // that string, are unsubscribed while it still exists.
    Engine::Subscription subscriptions_[3];
};

// Once accepted, the stored flag decides alone. The second start uses a changed list that still
// contains DE, so the question would come again if the configuration were consulted first.
TEST_F(UserConsentTest, AcceptedOnceInAListedCountryAndNeverAskedAgain) {
    provider_->config = ConsentIn(true, {"FR", "DE"});
    StartUp();
    EXPECT_EQ(flows_->asked, 1);
    EXPECT_EQ(events_, "SC");
    EXPECT_TRUE(KorvanePlayerPrefs::GetBool("age_info_collected", false));
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0]->EventName(), "userConsent");
    EXPECT_TRUE(analytics_->events[0]->Parameters().empty());

    // Not even a new configuration asks again.
    provider_->config = ConsentIn(true, {"DE", "US"});
    StartUp();
    EXPECT_EQ(flows_->asked, 1);
    EXPECT_EQ(events_, "SC");
}

TEST_F(UserConsentTest, DeclineStoresNothingAndAsksAgainNextTime) {
    provider_->config = ConsentIn(true, {"DE"});
    flows_->accept = false;
    StartUp();
    EXPECT_EQ(events_, "SD");
    // Looks for the key itself under its hashed name, because GetBool with a default of false
    // cannot tell a stored refusal from no entry.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(KorvanePlayerPrefs::HashName("age_info_collected")));
    EXPECT_TRUE(analytics_->events.empty());
    StartUp();
    EXPECT_EQ(flows_->asked, 2);
}

// The question counter is not reset between cases, so 0 after each case also means that none of
// the earlier ones asked. The codes "de" and "De" do not match "DE": the comparison is exact.
TEST_F(UserConsentTest, NotAskedWhenInactiveUnlistedOrUnconfigured) {
    struct Case {
        const char* name;
        std::shared_ptr<UserConsentConfig> config;
    };
    auto noFilter = std::make_shared<UserConsentConfig>();
    noFilter->IsActive = true;
    for (const Case& c :
         {Case{"inactive", ConsentIn(false, {"DE"})}, Case{"other country", ConsentIn(true, {"FR"})},
          Case{"letter case differs", ConsentIn(true, {"de", "De"})}, Case{"no filter", noFilter},
          Case{"module unknown", nullptr}}) {
        SCOPED_TRACE(c.name);
        provider_->config = c.config;
        StartUp();
        EXPECT_EQ(flows_->asked, 0);
        EXPECT_EQ(events_, "");
    }
}

// Records which consent ran, in order.
class NamedConsent final : public PlayerConsent::IPlayerConsent {
public:
    // The log is held by reference and must outlive the consent and a running Show.
    NamedConsent(int priority, bool show, char name, std::string& log)
        : priority_(priority), show_(show), name_(name), log_(log) {}
    int GetPriority() override { return priority_; }
    bool ShouldShow() override { return show_; }
    Fibers::Routine Show() override { return Run(name_, log_); }

private:
    // Writes the lower-case letter at the start and the upper-case one after a frame. Two consents
    // running at the same time would leave their letters interleaved.
    static Fibers::Routine Run(char name, std::string& log) {
        log += name;
        co_yield nullptr;
        log += static_cast<char>(std::toupper(name));
    }
    int priority_;
    bool show_;
    char name_;
    std::string& log_;
};

// Priority 5 runs first, as 'b'. The two with priority 1 follow in the order they were added, 'a'
// then 'd'. The one with priority 9 does not want to be shown and is skipped, although it would
// come first.
TEST(PlayerConsentsPresenter, ShowsInDescendingPriorityEachToItsEnd) {
    std::string log;
    auto presenter = std::make_shared<PlayerConsent::PlayerConsentsPresenter>();
    presenter->AddConsent(std::make_shared<NamedConsent>(1, true, 'a', log));
    presenter->AddConsent(std::make_shared<NamedConsent>(5, true, 'b', log));
    presenter->AddConsent(std::make_shared<NamedConsent>(9, false, 'c', log));
    presenter->AddConsent(std::make_shared<NamedConsent>(1, true, 'd', log));
    Fibers::Fiber fiber;
    fiber.Start(presenter->Show());
    for (int frame = 0; frame < 20 && !fiber.IsTerminated(); ++frame)
        fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(log, "bBaAdD");
}

} // namespace

} // namespace UserConsentTest
