// Support pushes: which additional data announces a support reply, how its fields read, what the
// debug entry shows, and the fetch that a relevant push and each new session's synchronization start.
#include "social/user_support/sync/SupportPushes.h"

#include "core/fibers/FiberCtrl.h"
#include "services/platform/push_notifications/PushNotificationInterfaces.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/social/user_support/SupportFakes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace SupportPushesTest {

using namespace KorvaneModules::UserSupport;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
namespace Sync = KorvaneModules::KorvaneCloud::Synchronization;
namespace Push = KorvaneModules::PushNotifications;

// Follows a push from its additional data to the fetch it starts. The payload parser is tested
// alone first, then the handler that listens to the push service, and last the synchronizer that
// joins the handler, the cloud and the support service. A push with no usable payload is dropped
// by the handler without an exception leaving it. Event delivery is immediate, while fetches run
// as fibers and need frames to be stepped before their results can be read.
Push::PushNotificationData PushOf(std::shared_ptr<const Hashtable> data) {
    Push::PushNotificationData push;
    push.payload.title = "Support";
    push.payload.body = "A reply is waiting";
    push.payload.launchURL = "brisevale://support";
    push.payload.additionalData = std::move(data);
    return push;
}

TEST(SupportPushPayloadTest, TheFieldsReadTheGeneralWayAndAnyOtherKindFailsTheWholePush) {
    struct Case {
        const char* name;
        Value event;
        // An absent optional leaves the key out, which is not the same as a key holding null: the
        // missing key fails the parse, while null reads as 0.
        std::optional<Value> unread;          // absent: no key
        std::optional<std::int32_t> expected; // absent: the parse fails
    };
    // Doubles round to the nearest integer, halves to the even one: 2.5 gives 2 and 3.5 gives 4.
    // Text must be a whole number, so "2.5" fails although the double 2.5 passes; spaces around it
    // and a sign are accepted. 2147483647 is the largest 32-bit value, so one more fails instead
    // of wrapping.
    const Case cases[] = {
        {"number", Value("newSupportMessage"), Value(std::int32_t{3}), 3},
        {"decimal text", Value("newSupportMessage"), Value(" 5 "), 5},
        {"signed text", Value("newSupportMessage"), Value("-12"), -12},
        {"text that is no number", Value("newSupportMessage"), Value("five"), std::nullopt},
        {"fraction in text", Value("newSupportMessage"), Value("2.5"), std::nullopt},
        {"half rounds to even", Value("newSupportMessage"), Value(2.5), 2},
        {"other half rounds to even", Value("newSupportMessage"), Value(3.5), 4},
        {"boolean", Value("newSupportMessage"), Value(true), 1},
        {"long in range", Value("newSupportMessage"), Value(std::int64_t{2147483647}), 2147483647},
        {"long out of range", Value("newSupportMessage"), Value(std::int64_t{2147483648}), std::nullopt},
        {"huge double", Value("newSupportMessage"), Value(1e12), std::nullopt},
        {"null unread", Value("newSupportMessage"), Value(), 0},
        {"no unread key", Value("newSupportMessage"), std::nullopt, std::nullopt},
        {"array", Value("newSupportMessage"), Value(ArrayList{}), std::nullopt},
        {"event not text", Value(std::int32_t{1}), Value(std::int32_t{1}), std::nullopt},
    };
    for (const Case& c : cases) {
        Hashtable data{{"event", c.event}};
        if (c.unread) data.Set("unreadMessages", *c.unread);
        if (c.expected) {
            const PushNotificationPayload payload = PushNotificationPayload::DictionaryToPayload(&data);
            EXPECT_EQ(payload.UnreadMessages, *c.expected) << c.name;
        } else {
            EXPECT_THROW(PushNotificationPayload::DictionaryToPayload(&data),
                         PushNotificationPayloadParseException)
                << c.name;
        }
    }
    // Null data is reported with the same exception as a bad field, so a caller has one type to
    // catch.
    EXPECT_THROW(PushNotificationPayload::DictionaryToPayload(nullptr),
                 PushNotificationPayloadParseException);
    Hashtable noEvent{{"unreadMessages", Value(std::int32_t{1})}};
    EXPECT_THROW(PushNotificationPayload::DictionaryToPayload(&noEvent),
                 PushNotificationPayloadParseException);
    // The event key must exist but may hold null, which gives a payload with no event instead of a
    // failure.
    Hashtable nullEvent{{"event", Value()}, {"unreadMessages", Value(std::int32_t{1})}};
    EXPECT_FALSE(PushNotificationPayload::DictionaryToPayload(&nullEvent).Event.has_value());
}

TEST(SupportPushPayloadTest, TheDebugFormOfTheDataListsEachEntryInOrder) {
    const Hashtable one{{"a", Value(std::int32_t{1})}};
    EXPECT_EQ(DictionaryText(&one), "a:1,");
    const Hashtable empty;
    EXPECT_EQ(DictionaryText(&empty), "");
    EXPECT_EQ(DictionaryText(nullptr), "");
    // Null prints as nothing after the colon, and a boolean prints with a capital letter. The
    // trailing comma follows the last entry too.
    const Hashtable mixed{{"event", Value("x")}, {"none", Value()}, {"flag", Value(false)}};
    EXPECT_EQ(DictionaryText(&mixed), "event:x,none:,flag:False,");
}

class SupportPushesTest : public ::testing::Test {
protected:
    // Ends fibers a test may have left running, so that they cannot step on into the next test.
    ~SupportPushesTest() override { Fibers::FiberCtrl::TerminateAll(); }
    // Raises one push and returns what the handler passed on, each as "event/unread". The list can
    // be returned at once because the event is raised synchronously. The subscription is declared
    // after the list it writes to, so it is destroyed first.
    std::vector<std::string> Received(std::shared_ptr<const Hashtable> data) {
        std::vector<std::string> events;
        auto subscription = handler->NotificationReceived().Subscribe([&](const PushNotificationPayload& p) {
            events.push_back(p.Event.value_or("") + "/" + std::to_string(p.UnreadMessages));
        });
        push->PushNotificationReceived().Raise(PushOf(std::move(data)));
        return events;
    }

    // Declared before the handler, whose initializer needs it.
    std::shared_ptr<Push::FakeLegacyPushNotificationsService> push =
        std::make_shared<Push::FakeLegacyPushNotificationsService>();
    std::shared_ptr<PushNoficationsHandler> handler = std::make_shared<PushNoficationsHandler>(push);
};

TEST_F(SupportPushesTest, OnlyAPushWhoseEventNamesASupportReplyIsPassedOn) {
    struct Case {
        const char* event;
        Value unread;
        bool withUnread;
        std::vector<std::string> expected;
    };
    // The name is matched as a part of the event text and respects case:
    // "push.newSupportMessage.v2" passes, "NewSupportMessage" does not. A matching event alone is
    // not enough, since a missing or unreadable count fails the parse and nothing is passed on.
    const Case cases[] = {
        {"newSupportMessage", Value(std::int32_t{3}), true, {"newSupportMessage/3"}},
        {"push.newSupportMessage.v2", Value("5"), true, {"push.newSupportMessage.v2/5"}},
        {"NewSupportMessage", Value(std::int32_t{3}), true, {}},
        {"newSupportMessage", Value(std::int32_t{3}), false, {}}, // no count: the whole push is not ours
        {"newSupportMessage", Value("many"), true, {}},
        {"", Value(std::int32_t{3}), true, {}},
    };
    for (const Case& c : cases) {
        auto data = std::make_shared<Hashtable>(Hashtable{{"event", Value(c.event)}});
        if (c.withUnread) data->Set("unreadMessages", c.unread);
        EXPECT_EQ(Received(data), c.expected) << c.event;
    }
    // A push without additional data is ordinary for other features, so it must be ignored
    // quietly.
    EXPECT_TRUE(Received(nullptr).empty());
}

TEST_F(SupportPushesTest, ThePushIsWrittenToTheDebugLevelOnly) {
    TestSupport::LogCapture capture;
    // This data has no event key, so the parse fails, yet the two parsed lines are still logged
    // with a blank event and a count of 0.
    Received(std::make_shared<Hashtable>(Hashtable{{"a", Value(std::int32_t{1})}}));
    // The missing spaces and colons after the title and launch address labels are part of the
    // exact text compared.
    const std::vector<std::string> expected{
        "PushNoficationsHandler > OnNotificationReceived",
        "payload.body: A reply is waiting\npayload.additionalData a:1,\npayload.title Support\n"
        "payload.launchURLbrisevale://support",
        "parsedPayload event: ", "parsedPayload unread: 0"};
    EXPECT_EQ(capture.Messages(TestSupport::LogCapture::Level::Debug), expected);
    EXPECT_EQ(capture.Count(TestSupport::LogCapture::Level::Info), 0);
}

// Keeps what was registered and does no synchronizing of its own, so the test decides when the
// synchronizer runs.
class RecordingSynchronizer final : public Sync::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<Sync::ICloudSynchronizable> s,
                                     std::int32_t at) override {
        registered = std::move(s);
        priority = at;
    }
    // The co_return makes this a coroutine that finishes at its first step; an empty body would
    // return no routine.
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>>, bool) override { co_return; }
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<Sync::WaitForAllResult>>,
                                          bool, float, std::vector<std::type_index>,
                                          std::function<void()>) override {
        co_return;
    }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return false; }
    std::shared_ptr<Sync::ICloudSynchronizable> registered;
    // Starts at a value other than the expected 0, so the check shows that the registration passed
    // a priority.
    std::int32_t priority = -1;
};

TEST_F(SupportPushesTest, ASessionsSynchronizationAndEachSupportPushFetchTheUnreadMessages) {
    auto api = std::make_shared<SupportFakes::ScriptedApi>();
    auto core = std::make_shared<Service::UserSupportService>(
        api, std::make_shared<SupportFakes::ScriptedUploader>(),
        std::make_shared<SupportedAttachmentsCollector>(),
        std::make_shared<DataProviders::MessageMetaDataRegistry>(),
        std::make_shared<SupportFakes::MemoryUsers>());
    // Wraps the core's own conversation and user, so messages fetched by the core show up through
    // the wrapper.
    auto service = std::make_shared<Service::WrapperUserSupportService>(
        core, std::make_shared<Service::WrapperConversation>(core->Conversation()),
        std::make_shared<Service::WrapperUser>(core->User(), nullptr), nullptr);
    auto cloud = std::make_shared<RecordingSynchronizer>();
    auto synchronizer = std::make_shared<Cloud::UserSupportSynchronizer>(service, handler, cloud);
    synchronizer->Register();
    ASSERT_EQ(cloud->registered, synchronizer);
    EXPECT_EQ(cloud->priority, 0);
    EXPECT_EQ(synchronizer->GetAuthenticationMode(),
              KorvaneModules::KorvaneCloud::RequestManagement::AuthenticationMode::Device);
    EXPECT_EQ(synchronizer->GetSynchronizationFrequency(), Sync::SynchronizationFrequency::NewSession);

    api->unread = {SupportFakes::Staff("1", false)};
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    Fibers::FiberCtrl::Pool().Run(synchronizer->Synchronize(result), false);
    // Starting the routine is not enough; the frames give the fetch and its waiting routine time
    // to finish.
    for (int frame = 0; frame < 3; ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(service->Conversation()->UnreadMessages().size(), 1u);
    EXPECT_EQ(result->value, nullptr); // the result box is left alone

    // A relevant push starts one fetch in the background; another push does not.
    api->unread = {SupportFakes::Staff("2", false)};
    // The count is valid and only the event name is wrong, so the name alone keeps this push from
    // starting a fetch. Had it fetched, "2" would have been merged and the total would be 2.
    Received(std::make_shared<Hashtable>(Hashtable{{"event", Value("other")}, {"unreadMessages", Value(1)}}));
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(service->Conversation()->Messages().size(), 1u);
    Received(std::make_shared<Hashtable>(
        Hashtable{{"event", Value("newSupportMessage")}, {"unreadMessages", Value(std::int32_t{2})}}));
    for (int frame = 0; frame < 3; ++frame)
        Fibers::FiberCtrl::ForceUpdate();
    // "1" from the session's synchronization is kept and "2" is merged in, giving two unread
    // messages.
    EXPECT_EQ(service->Conversation()->UnreadMessages().size(), 2u);

    // The cloud synchronizer holds the synchronizer; the synchronizer does not hold it back.
    std::weak_ptr<RecordingSynchronizer> weakCloud = cloud;
    // The synchronizer itself stays alive through the test's own pointer, so a strong reference
    // inside it would keep the cloud object from expiring once the test lets go.
    cloud->registered.reset();
    cloud.reset();
    EXPECT_TRUE(weakCloud.expired());
}

} // namespace SupportPushesTest
