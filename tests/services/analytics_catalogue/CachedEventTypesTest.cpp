#include "services/analytics_catalogue/CachedEventTypes.h"

#include "boot/boot_base/BootBase.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "boot/profiling/BootProfilerEvent.h"
#include "core/analytics/ClientErrorEvent.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/shop/GameItemsBalance.h"
#include "economy/shop/PurchasingAnalytics.h"
#include "foundation/device_tier/AnalyticsReporter.h"
#include "foundation/user_consent/UserConsentAnalytics.h"
#include "liveops/consequences/ConsequenceAnalytics.h"
#include "services/analytics_catalogue/GeneratedEventTypeProvider.h"
#include "services/crash_recovery/CrashRecoveryForKorvaneAnalytics.h"
#include "services/deep_links/DeepLinking.h"
#include "services/files/UrlCaching.h"
#include "services/platform/ask_for_notifications/AskForNotifications.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "services/platform/tracking/AppTracking.h"
#include "services/user_settings/UserSettingsAnalytics.h"
#include "social/team_chat/ChatReporting.h"
#include "social/teams/TeamOperations.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

namespace CachedEventTypesTest {

namespace {

using namespace KorvaneModules;
using KorvaneAnalyticsModule::Generated::CachedEventTypes;
using KorvaneAnalyticsModule::Generated::EventType;

TEST(CachedEventTypes, EveryEventOnceWithItsOwnName) {
    const std::vector<EventType> types = CachedEventTypes::GetEventTypes();
    ASSERT_EQ(types.size(), 166u);
    std::set<std::string_view> names, classes;
    std::vector<std::string_view> unvalidated;
    for (const EventType& type : types) {
        names.insert(type.EventName);
        classes.insert(type.ClassName);
        if (!type.ValidationRequired) unvalidated.push_back(type.ClassName);
    }
    EXPECT_EQ(names.size(), 166u);
    EXPECT_EQ(unvalidated, std::vector<std::string_view>{"PurchaseSuccessfulUnknownIdentifier"});
    // Spot checks at both ends and the names that differ from their classes.
    EXPECT_EQ(types.front().EventName, "introViewResult");
    EXPECT_EQ(types[62].EventName, "DeactivatedFeatureTrimmed");
    EXPECT_EQ(types[124].Namespace, "");
    EXPECT_EQ(types[124].ClassName, "ClientErrorEvent");
    EXPECT_EQ(types.back().EventName, "externalUserDeregisteredDueToUnsupported");
}

TEST(CachedEventTypes, TwoCallsGiveEqualLists) {
    const auto first = CachedEventTypes::GetEventTypes();
    const auto second = CachedEventTypes::GetEventTypes();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].ClassName, second[i].ClassName);
        EXPECT_EQ(first[i].EventName, second[i].EventName);
        EXPECT_EQ(first[i].Class, second[i].Class);
    }
}

TEST(CachedEventTypes, BoundClassesSendTheirEntrysName) {
    struct Bound {
        std::type_index type;
        std::string name;
    };
    const std::vector<Bound> bound = {
        {typeid(BootProfiler::BootProfilerEvent), BootProfiler::BootProfilerEvent::Name},
        {typeid(Foundation::BootResultEvent), Foundation::BootResultEvent::Name},
        {typeid(BootProfiler::BootProfilerEventVerbose), BootProfiler::BootProfilerEventVerbose::Name},
        {typeid(CanvasViewAnalytics::ViewShownEvent), CanvasViewAnalytics::ViewShownEvent::Name},
        {typeid(CanvasViewAnalytics::ViewClosedEvent), CanvasViewAnalytics::ViewClosedEvent::Name},
        {typeid(KorvaneAnalytics::ClientErrorEvent), KorvaneAnalytics::ClientErrorEvent::Name},
        {typeid(TieredPerformance::DeviceTierSelectedAnalyticsEvent),
         TieredPerformance::DeviceTierSelectedAnalyticsEvent::Name},
        {typeid(UserConsent::UserConsentAnalytics::UserConsentEvent),
         UserConsent::UserConsentAnalytics::UserConsentEvent::Name},
        {typeid(CrashRecoveryForKorvaneAnalytics::PatchAppliedEvent),
         CrashRecoveryForKorvaneAnalytics::PatchAppliedEvent::Name},
        {typeid(CrashRecoveryForKorvaneAnalytics::PatchFailedEvent),
         CrashRecoveryForKorvaneAnalytics::PatchFailedEvent::Name},
        {typeid(CrashRecoveryForKorvaneAnalytics::PatchRemovedEvent),
         CrashRecoveryForKorvaneAnalytics::PatchRemovedEvent::Name},
        {typeid(DeepLinks::DeepLinkEvent), DeepLinks::DeepLinkEvent::Name},
        {typeid(AppTracking::AdvertisementIdAccess::TrackingAuthorizationCompletedEvent),
         AppTracking::AdvertisementIdAccess::TrackingAuthorizationCompletedEvent::Name},
        {typeid(LocalNotifications::Analytics::LocalNotificationClickedEvent),
         LocalNotifications::Analytics::LocalNotificationClickedEvent::Name},
        {typeid(LocalNotifications::Analytics::LocalNotificationReceivedEvent),
         LocalNotifications::Analytics::LocalNotificationReceivedEvent::Name},
        {typeid(LocalNotifications::Analytics::ScheduledEvent),
         LocalNotifications::Analytics::ScheduledEvent::Name},
        {typeid(PushNotifications::Analytics::NotificationClickedAnalyticEvent),
         PushNotifications::Analytics::NotificationClickedAnalyticEvent::Name},
        {typeid(PushNotifications::Analytics::NotificationReceivedAnalyticEvent),
         PushNotifications::Analytics::NotificationReceivedAnalyticEvent::Name},
        {typeid(PushNotifications::Analytics::NotificationsDeregisteredEvent),
         PushNotifications::Analytics::NotificationsDeregisteredEvent::Name},
        {typeid(PushNotifications::Analytics::NotificationsRegisteredEvent),
         PushNotifications::Analytics::NotificationsRegisteredEvent::Name},
        {typeid(AskForNotifications::AskForNotificationsPopUpClosedEvent),
         AskForNotifications::AskForNotificationsPopUpClosedEvent::Name},
        {typeid(AskForNotifications::AskForNotificationsPopUpShownEvent),
         AskForNotifications::AskForNotificationsPopUpShownEvent::Name},
    };
    std::size_t boundEntries = 0;
    for (const EventType& type : CachedEventTypes::GetEventTypes()) {
        if (type.Class == nullptr) continue;
        ++boundEntries;
        const auto it = std::find_if(bound.begin(), bound.end(),
                                     [&](const Bound& b) { return b.type == std::type_index(*type.Class); });
        ASSERT_NE(it, bound.end()) << type.ClassName;
        EXPECT_EQ(it->name, type.EventName);
    }
    EXPECT_EQ(boundEntries, bound.size());
}

class FixedTypes final : public Analytics::IEventTypeProvider {
public:
    const std::vector<EventType>& GetEventTypes() override { return types; }
    std::vector<EventType> types = {{"Tests", "OnlyEvent", "onlyEvent", true, nullptr}};
};

TEST(GeneratedEventTypeProvider, ReadsTheCatalogueOnceOrFallsBack) {
    TestSupport::LogCapture capture;
    auto game = Analytics::GeneratedEventTypeProvider::ForGame();
    const auto& types = game->GetEventTypes();
    EXPECT_EQ(types.size(), 166u);
    EXPECT_EQ(&game->GetEventTypes(), &types);

    Analytics::GeneratedEventTypeProvider wrongPackage(CachedEventTypes::FullName,
                                                       CachedEventTypes::MethodName, "Elsewhere",
                                                       std::make_shared<FixedTypes>());
    ASSERT_EQ(wrongPackage.GetEventTypes().size(), 1u);
    EXPECT_EQ(wrongPackage.GetEventTypes()[0].EventName, "onlyEvent");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "Generated event types class '" +
                                              std::string(CachedEventTypes::FullName) +
                                              "' not found, using fallback provider");
    EXPECT_EQ(capture.Lines()[0].category, "Analytics");

    Analytics::GeneratedEventTypeProvider wrongMethod(CachedEventTypes::FullName, "GetTypes", "Brisevale");
    EXPECT_TRUE(wrongMethod.GetEventTypes().empty());
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// The category each event reports under, as the catalogue gives it; most events have none.
TEST(CachedEventTypes, EachEventCarriesTheCategoryOfTheCatalogue) {
    using Event = std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent>;
    const struct {
        Event event;
        const char* category;
    } cases[] = {
        {std::make_shared<UserConsent::UserConsentAnalytics::UserConsentEvent>(), "AgeInfo"},
        {std::make_shared<CanvasViewAnalytics::ViewShownEvent>("MainView"), "UI"},
        {std::make_shared<Boosters::BoosterActivatedEvent>("BoosterShuffle"), "Boosters"},
        {std::make_shared<Purchasing::GameItemBalanceEvent>(), "GameItems"},
        {std::make_shared<Consequences::ConsequenceWidgetShownEvent>("lives"), "Consequences"},
        {std::make_shared<Teams::TeamJoinedEvent>("t1", "REQUEST", 3, "p1"), "Teams"},
        {std::make_shared<Teams::ChatMessageReportedEvent>("t1", "m1", "p2", "text"), "Teams"},
        {std::make_shared<UserSettings::LoginSwitchUserEvent>("u2"), "UserSettings"},
        {std::make_shared<KorvaneAnalytics::ClientErrorEvent>("E", "S"), "Debug"},
        {std::make_shared<DeepLinks::DeepLinkEvent>("brisevale://x", true), ""},
        {std::make_shared<Purchasing::Analytics::AnalyticsEvents::ShopPurchaseStartedEvent>(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event->EventName());
        EXPECT_EQ(c.event->EventCategory(), c.category);
    }
}

// Parameters are named after the event's properties, except where an event's own description
// names them in lower camel case.
TEST(CachedEventTypes, ParametersAreNamedAsTheEventsDescribeThem) {
    const auto names = [](const KorvaneAnalytics::AnalyticsEvent& event) {
        std::vector<std::string> result;
        for (const auto& parameter : event.Parameters())
            result.push_back(parameter.name);
        return result;
    };
    EXPECT_EQ(names(Teams::TeamJoinedEvent("t1", "REQUEST", 3, "p1")),
              (std::vector<std::string>{"TeamId", "RequestType", "TeamSize", "JoinerProfileId"}));
    EXPECT_EQ(names(Purchasing::Analytics::AnalyticsEvents::ShopPurchaseStartedEvent()),
              (std::vector<std::string>{"RewardPackageId", "Tag", "Reward", "CurrencyType"}));
    EXPECT_EQ(names(KorvaneAnalytics::ClientErrorEvent("E", "S", nullptr, "d0")),
              (std::vector<std::string>{"errorName", "stackTrace", "exception", "data0", "data1", "data2",
                                        "data3", "data4", "data5"}));
    EXPECT_EQ(names(UrlCaching::UrlCachingErrorEvent("u", "d", "E", "M", "boom")),
              (std::vector<std::string>{"Url", "Domain", "errorName", "errorMessage", "exception"}));
    EXPECT_EQ(names(DeepLinks::DeepLinkEvent("brisevale://x", true)),
              (std::vector<std::string>{"deepLinkUrl", "hasHandler"}));
}

} // namespace

} // namespace CachedEventTypesTest
