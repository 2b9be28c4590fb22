/*
 * Tracks whether the app finished booting, in this run and the one before, and announces boot
 * completion and returns to the foreground. Build loads the saved record, creates the events
 * object over it and lets BootSessionMonitor connect the two. BootWasCompleted then raises
 * BootCompleted, and the monitor answers by marking the current run in the record. Resumes are
 * passed on only once that boot flag is set.
 */
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/android/ActivityManager.h"

namespace KorvaneModules::Configuration::Recovery {

// These strings, not the member names, identify the fields in the stored record, so changing one
// breaks the match with a record saved by an earlier run.
void DescribeJson(JSON::RecordBuilder<SessionDto>& r) {
    r.Name("KorvaneModules.Configuration.Recovery.SessionDto")
        .Field("LastSessionCompletedBoot", &SessionDto::LastSessionCompletedBoot)
        .Field("CurrentSessionCompletedBoot", &SessionDto::CurrentSessionCompletedBoot);
}

// Load goes through the member because the argument has already been moved from. This relies on
// localStorageObject_ being declared before sessionDto_.
BootSessionStoreStore::BootSessionStoreStore(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<SessionDto>> localStorageObject)
    : localStorageObject_(std::move(localStorageObject)), sessionDto_(this->localStorageObject_->Load()) {}

void BootSessionStoreStore::SetBootCompleted() {
    sessionDto_.CurrentSessionCompletedBoot = true;
    localStorageObject_->Save(sessionDto_);
}

// Runs once per start, as a second call would overwrite the previous run's result with false. If
// the last run saved Current as true, this start gets Last true and Current false; should it die
// before boot completes, the next start gets Last false.
void BootSessionStoreStore::TransferSession() {
    sessionDto_.LastSessionCompletedBoot = sessionDto_.CurrentSessionCompletedBoot;
    sessionDto_.CurrentSessionCompletedBoot = false;
    localStorageObject_->Save(sessionDto_);
    // A start that dies before its end must find this on disk at the next one, boot saves held or not.
    KorvanePlayerPrefs::SaveImmediate();
}

// The transfer comes first, so that a completion reported later marks the new run. Until it has
// run, LastSessionCompletedBoot still describes an older run than the previous one.
void BootSessionMonitor::Initialize() {
    bootSessionStore_->TransferSession();
    subscription_ = applicationLifeCycleEvents_->BootCompleted().Subscribe([this] { BootCompleted(); });
}

void BootSessionMonitor::BootCompleted() {
    bootSessionStore_->SetBootCompleted();
}

} // namespace KorvaneModules::Configuration::Recovery

namespace KorvaneModules::ApplicationLifeCycle {

ApplicationLifeCycleEvents::ApplicationLifeCycleEvents(
    std::shared_ptr<Configuration::Recovery::IBootSessionStore> bootSessionStore)
    : bootSessionStore_(std::move(bootSessionStore)) {
    // The activity's ignorable resume: a resume after an external screen (a login page, an ad)
    // is no return to the foreground.
    onResume_ = Android::ActivityManager::onResumeEvent().Subscribe([this] { AppWillEnterForeground(); });
}

void ApplicationLifeCycleEvents::BootWasCompleted() {
    if (hasBooted_) return;
    // Set before raising, so a handler that calls back into BootWasCompleted returns at once
    // instead of raising the signal again.
    hasBooted_ = true;
    bootCompleted_.Raise();
}

bool ApplicationLifeCycleEvents::DidCompleteBootstrappingPreviousSession() {
    return bootSessionStore_->DidCompleteBootstrappingPreviousSession();
}

void ApplicationLifeCycleEvents::AppWillEnterForeground() {
    // A resume that arrives before boot completes is dropped, not kept for later.
    if (hasBooted_) applicationWillEnterForeground_.Raise();
}

std::shared_ptr<KorvaneModules::Foundation::ISystem> ApplicationLifeCycleSystemBuilder::Build() {
    using namespace Configuration::Recovery;
    auto signedString =
        std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("ApplicationLifeCycle", "BootSession");
    auto record = std::make_shared<KorvanePrefs::LocalStorageJSONObject<SessionDto>>(signedString);
    auto store = std::make_shared<BootSessionStoreStore>(record);
    // The Foundation class is used because its one object fits both event fields of System, so
    // users of either interface see the same signals and the same boot flag.
    auto events = std::make_shared<KorvaneModules::Foundation::ApplicationLifeCycleEvents>(store);
    auto monitor = std::make_shared<BootSessionMonitor>(events, store);
    // Done before the system is returned, so nobody who gets the events from it can ask about the
    // previous session too early or complete the boot before the monitor listens.
    monitor->Initialize();
    auto system = std::make_shared<System>();
    system->applicationLifeCycleEvents = events;
    system->foundationApplicationLifeCycleEvents = events;
    system->bootSessionMonitor = monitor;
    return system;
}

// The monitor is left out of the registered fields, since System holds it only to keep it alive.
void RegisterApplicationLifeCycleTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.applicationlifecycle");
    package.Interface<IApplicationLifeCycleEvents>(
        "KorvaneModules.ApplicationLifeCycle.IApplicationLifeCycleEvents");
    package.Interface<KorvaneModules::Foundation::IApplicationLifeCycleEvents>(
        "KorvaneModules.Foundation.IApplicationLifeCycleEvents");
    package
        .Class<ApplicationLifeCycleSystemBuilder>(
            "KorvaneModules.ApplicationLifeCycle.ApplicationLifeCycleSystemBuilder")
        .Implements<KorvaneModules::Foundation::ISystemBuilder>()
        .Constructor<>();
    package.Class<ApplicationLifeCycleSystemBuilder::System>("System")
        .NestedIn<ApplicationLifeCycleSystemBuilder>()
        .Implements<KorvaneModules::Foundation::ISystem>()
        .Field("applicationLifeCycleEvents",
               &ApplicationLifeCycleSystemBuilder::System::applicationLifeCycleEvents)
        .Field("foundationApplicationLifeCycleEvents",
               &ApplicationLifeCycleSystemBuilder::System::foundationApplicationLifeCycleEvents);
}

} // namespace KorvaneModules::ApplicationLifeCycle
