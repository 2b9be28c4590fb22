/*
 * Checks the countdown labels of features, from a registered handler or timer to the text a widget
 * shows. The registry holds one timer per feature type; a widget looks its timer up by type when
 * it wakes, counts down on the process clock and asks the timer again once its own count has run
 * out. The fixture puts a fake clock in place, so the tests move time by hand and then either call
 * UpdateText or step a frame.
 */
#include "liveops/feature_timers/FeatureTimers.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>

namespace FeatureTimersTest {

using namespace Client::FeatureTimer;
namespace FM = KorvaneModules::FeatureManager;

// Answers the time left of the one handler it is told about; nothing else.
class TimeLeftFeatureManager final : public FM::IFeatureManager {
public:
    FM::FeatureHandler handler;
    // Starts at the same value that strangers get, so a test that forgets to set it sees an ended
    // feature.
    std::int32_t secondsLeft = -1;
    int asked = 0;

    // The one answer the duration timer needs. It compares handlers, so a timer asking on behalf
    // of a different handler gets -1, which shows as ended.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FM::FeatureHandler& of) override {
        ++asked;
        return of == handler ? secondsLeft : -1;
    }

    Engine::Signal<>& OnFeatureListUpdated() override { return listUpdated_; }
    // Shares one signal with OnFeatureDeactivated, so a listener on either would hear both. No
    // test here raises it.
    Engine::Signal<const FM::ActivatedFeatureInstanceData&>& OnFeatureActivated() override {
        return changed_;
    }
    Engine::Signal<const FM::ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override {
        return changed_;
    }
    std::int32_t ServerTime() override { return 0; }
    // From here on the members satisfy the interface with null, empty, zero or false, and keep no
    // state.
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&, const std::string&) override {
        return nullptr;
    }
    FM::Feature GetAvailableFeature(const FM::FeatureHandler&) override { return nullptr; }
    std::vector<FM::ActivatedFeature> GetActivatedFeatures(const FM::FeatureHandler&) override { return {}; }
    std::vector<FM::Feature> GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return {}; }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FM::ActivatedFeatureInstanceData&) override {
        return 0;
    }
    std::int32_t GetTimeLeftToFeatureStart(const FM::FeatureData&) override { return 0; }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FM::FeatureData&) override {
        return 0;
    }
    std::vector<FM::Feature> GetAvailableFeatures(const FM::FeatureHandler&) override { return {}; }
    bool CanActivateFeature(const FM::FeatureHandler&) override { return false; }
    bool CanActivateFeature(const FM::FeatureHandler&, const FM::FeatureData&) override { return false; }
    bool CanActivateLocalFeature(const FM::FeatureHandler&) override { return false; }
    bool HasActiveFeature(const FM::FeatureHandler&) override { return false; }
    FM::Feature GetFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::Feature GetFeature(const FM::FeatureHandler&, const std::string&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&, const FM::FeatureData&) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t,
                                              const FM::FeatureMetaData&) override {
        return nullptr;
    }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&) override { return false; }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&,
                                 const FM::ActivatedFeatureInstanceData&) override {
        return false;
    }
    void DeactivateFeature(const FM::FeatureHandler&) override {}
    void DeactivateFeature(const FM::FeatureHandler&, const FM::ActivatedFeatureInstanceData&) override {}
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FM::FeatureData&,
                                                     const KorvaneModules::JSON::TypeDescriptor&) override {
        return nullptr;
    }
    std::shared_ptr<FM::FeatureTypeCustomData> GetFeatureTypeCustomData(const FM::FeatureHandler&) override {
        return nullptr;
    }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeatures() override { return {}; }
    std::vector<FM::FeatureHandler> GetAllFeatureHandlers() override { return {}; }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override { return {}; }
    void RegisterFeatureHandlers(const std::vector<FM::FeatureHandler>&) override {}
    void RegisterFeatureHandler(const FM::FeatureHandler&) override {}
    void UpdateFeatureLists(FeatureListsUpdated) override {}

private:
    Engine::Signal<> listUpdated_;
    Engine::Signal<const FM::ActivatedFeatureInstanceData&> changed_;
};

// Only the type matters to these tests: the registry derives a timer from it and uses it as the
// key. The other members give fixed answers.
class Handler final : public FM::IFeatureTypeHandler {
public:
    explicit Handler(std::string type) : type_(std::move(type)) {}
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return type_; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable> UpgradeMetaData(const KorvaneModules::JSON::Hashtable&,
                                                                     std::int32_t, std::int32_t) override {
        return nullptr;
    }

private:
    std::string type_;
};

// A timer that says what the test wants, counting how often it is asked.
class ScriptedTimer final : public IFeatureTimer {
public:
    ScriptedTimer(std::string type, std::string label) : type_(std::move(type)), label_(std::move(label)) {}
    // Consumed from the front, with the last one left in place to be repeated.
    std::vector<std::int32_t> answers;
    int asked = 0;
    std::string CustomLabel() override { return label_; }
    std::string FeatureType() override { return type_; }
    // With {10, 3600} the calls give 10, then 3600, then 3600 again, because an answer is removed
    // only while another follows it. An empty script gives 0. The count goes up on each call, also
    // when the answer repeats.
    std::int32_t GetSecondsLeft() override {
        const std::int32_t answer = answers.empty() ? 0 : answers.front();
        if (answers.size() > 1) answers.erase(answers.begin());
        ++asked;
        return answer;
    }

private:
    std::string type_;
    std::string label_;
};

class FeatureTimersTest : public ::testing::Test {
protected:
    FeatureTimersTest() {
        // The clock is process-wide, so it has to be in place before a widget is made and measures
        // from it.
        System::Clock::SetProcess(clock);
        // "Ended" gets a text unlike its key, so a label reading "Over" proves that the custom
        // label went through translation.
        translations.runtime->translations = {{"Ended", "Over"}, {"s", "s"}};
    }
    // Lets go of the process-wide clock before the members are destroyed, so that the next test
    // does not run on this one's time.
    ~FeatureTimersTest() override { System::Clock::SetProcess(nullptr); }

    // A widget as a view template makes it: settings first, then it wakes.
    FeatureTimerWidget* MakeWidget(const std::string& featureType) {
        auto* object = Engine::GameObject::Create("Timer " + featureType);
        object->SetActive(false);
        auto* text = object->AddComponent<Engine::UI::Text>();
        auto* widget = object->AddComponent<FeatureTimerWidget>();
        // The text and the feature type must be set while the object is inactive. Activation makes
        // the widget look up its timer and write its first label, and later changes would miss
        // that.
        widget->timerText = text;
        widget->featureType.featureType = featureType;
        object->SetActive(true);
        return widget;
    }
    static std::string Label(FeatureTimerWidget* widget) { return widget->timerText.get()->text(); }
    void Advance(double seconds) { clock->Advance(System::TimeSpan::FromSeconds(seconds)); }

    Engine::Player player;
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    UiWidgetTests::ScopedTranslations translations;
    std::shared_ptr<TimeLeftFeatureManager> features = std::make_shared<TimeLeftFeatureManager>();
    // Declared after features because it is initialized from it; members are initialized in the
    // order of declaration.
    FeatureTimerSystemComposer system{features};
};

TEST_F(FeatureTimersTest, TheDurationTimerShowsTheTwoLargestUnitsThenEnded) {
    auto handler = std::make_shared<Handler>("season-pass");
    // The manager must know the same handler that is registered, or the timer would get -1 for it
    // whatever secondsLeft says.
    features->handler = handler;
    // Registering a handler is enough to get a timer: the registry makes one for its type, with
    // "Ended" as its label.
    system.featureTimerRegistry->Register(FM::FeatureHandler(handler));
    auto timer = system.featureTimerRegistry->GetFeatureTimer("season-pass");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->FeatureType(), "season-pass");
    EXPECT_EQ(timer->CustomLabel(), "Ended");
    struct Case {
        std::int32_t secondsLeft;
        const char* label;
    };
    // 90061 seconds are one day, one hour, one minute and one second, and only the first two units
    // are shown. 3600 keeps its zero minutes, while 59 has a single unit. Zero and below give the
    // translated end label instead of a time.
    for (const Case& c : {Case{90061, "1d 1h"}, Case{3600, "1h 0m"}, Case{3599, "59m 59s"}, Case{59, "59s"},
                          Case{0, "Over"}, Case{-5, "Over"}}) {
        features->secondsLeft = c.secondsLeft;
        // A new widget for each case, because one that already runs counts by itself and would not
        // notice a changed secondsLeft.
        auto* widget = MakeWidget("season-pass");
        EXPECT_EQ(Label(widget), c.label) << c.secondsLeft;
        EXPECT_EQ(widget->Timer(), timer) << "widgets of one type share its timer";
        Engine::Object::DestroyImmediate(widget->gameObject());
    }
    // Each widget was destroyed in the loop, so the lifecycle handler must have dropped them all.
    EXPECT_TRUE(system.widgetLifecycleHandler->CreatedTimers().empty());
    // An unregistered type yields null and not a default timer.
    EXPECT_EQ(system.featureTimerRegistry->GetFeatureTimer("level-rush"), nullptr);
}

TEST_F(FeatureTimersTest, AWidgetCountsDownByItselfAndAsksItsTimerAgainOnlyAtZero) {
    auto timer = std::make_shared<ScriptedTimer>("rush", "Ended");
    // Ten seconds, then a correction of the server time to an hour.
    timer->answers = {10, 3600};
    system.featureTimerRegistry->Register(std::static_pointer_cast<IFeatureTimer>(timer));
    auto* widget = MakeWidget("rush");
    EXPECT_EQ(Label(widget), "10s");
    Advance(0.9);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "10s") << "whole seconds elapsed, truncated";
    // 4.1 seconds have now passed since the widget woke. They count as 4, so 10 becomes 6, worked
    // out without asking the timer again.
    Advance(3.2);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "6s");
    EXPECT_EQ(timer->asked, 1);
    // At 10.1 seconds the widget's own count reaches zero. It asks again, takes the hour and
    // starts counting anew from this moment.
    Advance(6);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "1h 0m");
    EXPECT_EQ(timer->asked, 2);

    // The frame drives it.
    Advance(60);
    // Steps a frame instead of calling UpdateText. 3600 less 60 is 3540 seconds, which is 59m 0s,
    // and the timer is not asked for it.
    player.Step(1.0 / 60);
    EXPECT_EQ(Label(widget), "59m 0s");
    EXPECT_EQ(timer->asked, 2);
}

TEST_F(FeatureTimersTest, OnceTheTimeIsUpTheWidgetAsksEveryFrameAndShowsNoNegativeTime) {
    auto timer = std::make_shared<ScriptedTimer>("plain", "");
    // The lowest 32-bit value is the hard case: taking 1000 elapsed seconds from it in 32 bits
    // would wrap to 2147482648, a large positive time that would end up in the label.
    timer->answers = {0, -3, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::min(), 2};
    system.featureTimerRegistry->Register(std::static_pointer_cast<IFeatureTimer>(timer));
    auto* widget = MakeWidget("plain");
    EXPECT_EQ(Label(widget), "0s") << "without a label of its own, zero seconds";
    // A marker no countdown would produce, so any rewrite of the label becomes visible.
    widget->timerText.get()->SetText("untouched");
    Advance(1);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "untouched") << "still zero: the label is not rewritten";
    Advance(1000);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "untouched")
        << "the lowest answer minus the time elapsed neither wraps nor shows";
    // No time has to pass here: with nothing left the widget asks on this update too, and the
    // positive answer brings the countdown back.
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "2s");
    // Making the widget and three updates used up all five answers, so asks and updates do not
    // match one to one when the time is up.
    EXPECT_EQ(timer->asked, 5);
}

TEST_F(FeatureTimersTest, AWidgetWithoutTimerStaysIdleAndASecondTimerForOneTypeIsRefused) {
    auto* widget = MakeWidget("unknown");
    // Written after the widget woke, so the check covers the later updates: without a timer they
    // must leave the text alone.
    widget->timerText.get()->SetText("template text");
    Advance(5);
    widget->UpdateText();
    EXPECT_EQ(Label(widget), "template text");
    EXPECT_EQ(widget->Timer(), nullptr);

    system.featureTimerRegistry->Register(std::make_shared<ScriptedTimer>("rush", "Ended"));
    // The label differs but the type is the same, and the type alone decides that the registration
    // is refused.
    EXPECT_THROW(system.featureTimerRegistry->Register(std::make_shared<ScriptedTimer>("rush", "")),
                 System::ArgumentException);
    // The rule also holds for timers the registry makes from handlers: two separate handler
    // objects of one type collide.
    system.featureTimerRegistry->Register(std::make_shared<Handler>("other"));
    EXPECT_THROW(system.featureTimerRegistry->Register(std::make_shared<Handler>("other")),
                 System::ArgumentException);
}

} // namespace FeatureTimersTest
