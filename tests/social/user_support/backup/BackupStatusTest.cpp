// The outcome of a backup restore: stored before the app quits, reported once the next boot
// completes, and removed only when the server has accepted the report.
#include "social/user_support/backup/BackupStatus.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/social/user_support/SupportFakes.h"

#include <gtest/gtest.h>

namespace BackupStatusTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::BackupLogging;
using Flag = BackupRestoreStatus::StatusFlag;

// The optional keeps "never saved" apart from "saved as an empty string"; Load() returns the same
// text for both, so the tests check Exists() or `text`.
class MemoryString final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

// Lets a test decide when the boot completes: BootWasCompleted() raises the signal that
// subscribers got by reference from BootCompleted(). The signals are members, so this object must
// outlive their use.
class Lifecycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground_; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted_; }
    void BootWasCompleted() override { bootCompleted_.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

private:
    Engine::Signal<> foreground_;
    Engine::Signal<> bootCompleted_;
};

// The id "m7" and the modification date come back in the expected analytics line and server calls,
// so change them together.
Model::Message BackupMessage() {
    Model::Message message = SupportFakes::Staff("m7", false);
    message.Backup = std::make_shared<Model::Backup>();
    message.Backup->State = Model::Backup::PENDING;
    message.Backup->LastModifiedAsString = "2026-12-01T10:00:00Z";
    message.Backup->Data = "{}";
    return message;
}

// One run of the game: its own logger, service and analytics over the prefs that outlive it.
struct GameRun {
    // Builds the real service stack over the scripted api. The core service comes first because
    // the wrappers take its conversation and user. Just `prefs` and `api` are passed in, so two
    // runs share the stored record and the server but have separate analytics, lifecycle and
    // logger.
    explicit GameRun(const std::shared_ptr<MemoryString>& prefs,
                     const std::shared_ptr<SupportFakes::ScriptedApi>& api) {
        auto core = std::make_shared<Service::UserSupportService>(
            api, std::make_shared<SupportFakes::ScriptedUploader>(),
            std::make_shared<SupportedAttachmentsCollector>(),
            std::make_shared<DataProviders::MessageMetaDataRegistry>(),
            std::make_shared<SupportFakes::MemoryUsers>());
        auto service = std::make_shared<Service::WrapperUserSupportService>(
            core, std::make_shared<Service::WrapperConversation>(core->Conversation()),
            std::make_shared<Service::WrapperUser>(core->User(), nullptr), nullptr);
        logger = std::make_shared<BackupStatusLogger>(
            std::make_shared<KorvaneModules::KorvanePrefs::LocalStorageJSONObject<BackupRestoreStatus>>(
                prefs),
            std::make_shared<BackupRequests>(service), analytics, lifecycle);
    }
    void Boot() {
        lifecycle->BootWasCompleted();
        // No engine loop runs in a test, so the fibers are stepped by hand. Raising the signal
        // alone is not relied on to finish the report; three passes give it time to reach the api
        // and handle the answer.
        for (int frame = 0; frame < 3; ++frame)
            Fibers::FiberCtrl::ForceUpdate();
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events) {
            std::string line = event->EventName();
            // Parameters without a string value are left out, so the lines compare just the text
            // ones, in the order the event lists them: "name key=value key=value".
            for (const auto& p : event->Parameters())
                if (p.value.AsString()) line += " " + p.name + "=" + *p.value.AsString();
            names.push_back(line);
        }
        return names;
    }

    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Lifecycle> lifecycle = std::make_shared<Lifecycle>();
    std::shared_ptr<BackupStatusLogger> logger;
};

class BackupStatusTest : public ::testing::Test {
protected:
    // Fibers are driven through static calls and so are not tied to one test. Ending them here
    // keeps unfinished work from running in the next test, and it happens before the `prefs` and
    // `api` members are released.
    ~BackupStatusTest() override { Fibers::FiberCtrl::TerminateAll(); }
    std::shared_ptr<MemoryString> prefs = std::make_shared<MemoryString>();
    std::shared_ptr<SupportFakes::ScriptedApi> api = std::make_shared<SupportFakes::ScriptedApi>();
};

TEST_F(BackupStatusTest, NothingStoredReportsNothing) {
    GameRun run(prefs, api);
    run.Boot();
    EXPECT_TRUE(run.Events().empty());
    EXPECT_TRUE(api->backups.empty());
}

TEST_F(BackupStatusTest, ARestoreIsReportedAtTheNextStartAndForgottenOnceTheServerHasIt) {
    struct Case {
        bool restored;
        std::string status;
        std::string call;
    };
    for (const Case& c : {Case{true, "Success", "applied m7"}, Case{false, "Failed", "dismissed m7"}}) {
        // Both cases run in one fixture, so the stored text and the call log must be emptied or
        // the second case would see the first one's results.
        prefs->text.reset();
        api->backups.clear();
        {
            // This run ends with the enclosing block, before the next begins, so the outcome can
            // reach `after` just through `prefs`, as it would across a restart.
            GameRun before(prefs, api);
            before.logger->StoreStatus(c.restored, BackupMessage());
            // Only a failed restore is a client error, logged at once.
            const auto events = before.Events();
            if (c.restored) {
                EXPECT_TRUE(events.empty());
            } else {
                ASSERT_EQ(events.size(), 1u);
                EXPECT_EQ(before.analytics->events[0]->EventName(), KorvaneAnalytics::ClientErrorEvent::Name);
                const auto* error = dynamic_cast<const KorvaneAnalytics::ClientErrorEvent*>(
                    before.analytics->events[0].get());
                ASSERT_NE(error, nullptr);
                EXPECT_EQ(error->ErrorName, "UserSupport.ApplyBackupFailed");
                // The trace must not carry a C++ source position, and there must be no exception
                // attached: the failure is reported by name alone.
                EXPECT_EQ(error->StackTrace.find(".cpp:"), std::string::npos) << error->StackTrace;
                EXPECT_FALSE(error->Exception.has_value());
            }
            EXPECT_EQ(before.logger->GetStoredStatus().Status, c.restored ? Flag::Success : Flag::Failed);
            ASSERT_TRUE(prefs->text.has_value());
            // Pins the stored form, which a later start has to read back: the status is written as
            // a number, 1 for Success and 2 for Failed.
            EXPECT_NE(prefs->text->find(c.restored ? "\"status\":1" : "\"status\":2"), std::string::npos)
                << *prefs->text;
            ASSERT_NE(before.logger->GetStoredStatus().Message, nullptr);
            EXPECT_EQ(before.logger->GetStoredStatus().Message->Backup->LastModifiedAsString,
                      "2026-12-01T10:00:00Z");
        }
        GameRun after(prefs, api);
        after.Boot();
        EXPECT_EQ(after.Events(), (std::vector<std::string>{"userSupportBackupStatusRequestSent MessageId=m7 "
                                                            "LastModified=2026-12-01T10:00:00Z Status=" +
                                                            c.status}));
        // An exact match also shows that StoreStatus made no server call of its own: the single
        // entry comes from the boot of `after`.
        EXPECT_EQ(api->backups, std::vector<std::string>{c.call});
        EXPECT_FALSE(prefs->Exists());

        // A further start proves the record is really gone: it logs no event, and the call count
        // stays at 1 from the run before.
        GameRun third(prefs, api);
        third.Boot();
        EXPECT_TRUE(third.Events().empty());
        EXPECT_EQ(api->backups.size(), 1u);
    }
}

TEST_F(BackupStatusTest, AReportTheServerRefusesIsRepeatedAtEveryStart) {
    // The temporary run is destroyed at the end of this statement, leaving just the stored record
    // for the starts below.
    GameRun(prefs, api).logger->StoreStatus(true, BackupMessage());
    api->failing = {"BackupApplied"};
    for (int start = 1; start <= 3; ++start) {
        GameRun run(prefs, api);
        run.Boot();
        // Each run has its own analytics, so the count is 1 every time, while `api` is shared and
        // its log grows: 1, 2, then 3 calls. The event is thus sent with each attempt, not once
        // per record.
        EXPECT_EQ(run.Events().size(), 1u);
        EXPECT_EQ(api->backups.size(), static_cast<std::size_t>(start));
        // The refusal leaves the outcome in place, which is what makes the next start try again.
        EXPECT_EQ(run.logger->GetStoredStatus().Status, Flag::Success);
    }
}

TEST_F(BackupStatusTest, ARecordWithoutAMessageOrWithoutAnOutcomeIsNeverReportedNorRemoved) {
    // Each record lacks one half of what a report needs: the first has an outcome but no message,
    // the second a message but status 0, which is neither Success nor Failed.
    for (const char* stored : {R"({"status":1})", R"({"status":0,"message":{"_id":"m7"}})"}) {
        prefs->text = stored;
        GameRun run(prefs, api);
        run.Boot();
        EXPECT_TRUE(run.Events().empty()) << stored;
        EXPECT_TRUE(api->backups.empty());
        // Comparing the whole text shows that the record is not rewritten either, which a check
        // with Exists() would miss.
        EXPECT_EQ(prefs->text, stored);
    }
}

} // namespace BackupStatusTest
