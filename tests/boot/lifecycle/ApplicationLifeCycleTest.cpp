/*
 * Checks that each run can tell whether the run before it completed boot, by way of a signed
 * record in the player preferences, and that the boot and resume signals fire at the right
 * moments. The fixture opens the preferences in a temporary folder, and a test then calls Build to
 * create the system on top of them. NewRun imitates a process restart: it drops the system, throws
 * away unsaved preference changes and builds again. Tests talk to the system through Events(),
 * while StoredRecord reads the persisted JSON directly.
 */
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace KorvaneModules::ApplicationLifeCycle;
using KorvaneModules::Configuration::Recovery::SessionDto;

class ApplicationLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        KorvanePlayerPrefs::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        Engine::PlayerPrefs::Open(temp.Path());
    }
    void TearDown() override {
        // The system goes while the preferences are still open. As a fixture member it would
        // otherwise outlive Close.
        system.reset();
        Engine::PlayerPrefs::Close();
    }
    // A new process: only what reached the disk survives.
    void NewRun() {
        system.reset();
        TestSupport::TempFolder copy;
        // copy_file throws when the source is missing, so something must have been saved to disk
        // before NewRun is called.
        std::filesystem::copy_file(temp.Path() / Engine::PlayerPrefs::FileName,
                                   copy.Path() / Engine::PlayerPrefs::FileName);
        // Opening another folder saves pending changes into the old file; the copy put back below
        // undoes that, so unsaved changes are lost as in a kill.
        Engine::PlayerPrefs::Open(copy.Path());
        Engine::PlayerPrefs::Close();
        // The target exists already, and without overwrite_existing the copy would throw.
        std::filesystem::copy_file(copy.Path() / Engine::PlayerPrefs::FileName,
                                   temp.Path() / Engine::PlayerPrefs::FileName,
                                   std::filesystem::copy_options::overwrite_existing);
        Engine::PlayerPrefs::Open(temp.Path());
        Build();
    }
    void Build() {
        system = std::dynamic_pointer_cast<ApplicationLifeCycleSystemBuilder::System>(
            ApplicationLifeCycleSystemBuilder().Build());
        ASSERT_TRUE(system);
    }
    // Valid only after Build. NewRun replaces the object behind it, so call this again rather than
    // keep the reference.
    IApplicationLifeCycleEvents& Events() { return *system->applicationLifeCycleEvents; }
    static std::string StoredRecord() {
        // The fallback text makes a missing or unreadable record differ from one that holds two
        // false flags.
        return KorvanePlayerPrefs::GetSignedString("ApplicationLifeCycleBootSession", "absent");
    }

    TestSupport::TempFolder temp;
    std::shared_ptr<ApplicationLifeCycleSystemBuilder::System> system;
};

TEST_F(ApplicationLifeCycleTest, RunsRememberWhetherThePreviousOneCompletedBoot) {
    Build(); // first run after installation
    EXPECT_FALSE(Events().DidCompleteBootstrappingPreviousSession());
    Events().BootWasCompleted();
    EXPECT_EQ(StoredRecord(), "{\"LastSessionCompletedBoot\":false,\"CurrentSessionCompletedBoot\":true}");

    NewRun(); // after a normal run
    EXPECT_TRUE(Events().DidCompleteBootstrappingPreviousSession());
    // This run is killed before boot completion.
    NewRun();
    // The killed run must have put its own "not completed" record on disk without any
    // BootWasCompleted call. Otherwise the first run's true would still be there and this would
    // read true.
    EXPECT_FALSE(Events().DidCompleteBootstrappingPreviousSession());
    Events().BootWasCompleted();
    EXPECT_FALSE(Events().DidCompleteBootstrappingPreviousSession()); // stable for the run
    NewRun();
    EXPECT_TRUE(Events().DidCompleteBootstrappingPreviousSession());
}

TEST_F(ApplicationLifeCycleTest, BootCompletedIsRaisedOnceAndOnlyForEarlySubscribers) {
    Build();
    int raised = 0;
    auto subscription = Events().BootCompleted().Subscribe([&] { ++raised; });
    for (int i = 0; i < 3; ++i)
        Events().BootWasCompleted();
    EXPECT_EQ(raised, 1);
    int late = 0;
    auto lateSubscription = Events().BootCompleted().Subscribe([&] { ++late; });
    // The signal has already fired, so neither subscribing late nor this further call reaches the
    // new handler.
    Events().BootWasCompleted();
    EXPECT_EQ(late, 0);
    // Both interface names are one object.
    EXPECT_EQ(dynamic_cast<void*>(system->applicationLifeCycleEvents.get()),
              dynamic_cast<void*>(system->foundationApplicationLifeCycleEvents.get()));
}

TEST_F(ApplicationLifeCycleTest, ResumesAreAnnouncedOnlyAfterBoot) {
    Build();
    int foreground = 0;
    auto subscription = Events().ApplicationWillEnterForeground().Subscribe([&] { ++foreground; });
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(foreground, 0);
    Events().BootWasCompleted();
    Engine::Application::SetPaused(true);
    EXPECT_EQ(foreground, 0); // pausing is not a resume
    Engine::Application::SetPaused(false);
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    // Two resumes followed boot completion; the one before it is neither counted nor delivered
    // later.
    EXPECT_EQ(foreground, 2);
}

TEST_F(ApplicationLifeCycleTest, ATamperedRecordReadsAsNeitherRunCompleted) {
    Build();
    Events().BootWasCompleted();
    const std::string key = KorvanePlayerPrefs::HashName("ApplicationLifeCycleBootSession");
    std::string stored = Engine::PlayerPrefs::GetString(key);
    // The text holds "true" only because BootWasCompleted ran above; without it find returns npos
    // and replace throws. The swap keeps the length and changes just the content.
    stored.replace(stored.find("true"), 4, "ture");
    Engine::PlayerPrefs::SetString(key, stored);
    // Needed because NewRun discards whatever has not been saved, which would bring the intact
    // record back.
    Engine::PlayerPrefs::Save();
    NewRun();
    EXPECT_FALSE(Events().DidCompleteBootstrappingPreviousSession());
}

} // namespace
