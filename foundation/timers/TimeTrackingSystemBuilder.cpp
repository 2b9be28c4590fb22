/*
 * Connects the timer system to the real clock, the player prefs and the application's life-cycle
 * events, and registers its types for reflection. Build composes the system first and subscribes
 * afterwards; the handlers hold only weak references to it.
 */
#include "foundation/timers/TimeTrackingSystemBuilder.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"

namespace KorvaneModules::TimeTracking {

namespace {

// Reads the process clock on every call, so a clock replaced at composition is the one used.
class ProcessClock final : public System::IClock {
public:
    System::DateTime UtcNow() const override { return System::Clock::Process().UtcNow(); }
};

// Presents one secured prefs entry as a storage string. The name given at construction is the key
// for all four operations.
class SecuredString final : public KorvanePrefs::ILocalStorageString {
public:
    explicit SecuredString(std::string name) : name_(std::move(name)) {}
    void Save(const std::string& data) override { ::KorvanePlayerPrefs::SetSecuredString(name_, data); }
    std::string Load() override { return ::KorvanePlayerPrefs::GetSecuredString(name_, ""); }
    bool Exists() override { return ::KorvanePlayerPrefs::HasKey(name_); }
    void Delete() override { ::KorvanePlayerPrefs::DeleteKey(name_); }

private:
    std::string name_;
};

} // namespace

std::shared_ptr<Foundation::ISystem> TimeTrackingSystemBuilder::Build() {
    // The timers are loaded, upgraded and calibrated by the time Compose returns, so an event that
    // follows finds them ready.
    auto system = TimeTrackingSystem::Compose(
        {std::make_shared<ProcessClock>(),
         std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Timing", "Timers"),
         std::make_shared<SecuredString>("PersistedTimeStampManager")});
    // The system stores these subscriptions itself. A strong pointer in the handlers could make it
    // keep itself alive through them.
    std::weak_ptr<TimeTrackingSystem> weak = system;
    // Calibration before the first expiry check: OnBootCompleted runs them in that order.
    system->lifeCycleSubscriptions.push_back(applicationLifeCycleEvents_->BootCompleted().Subscribe([weak] {
        // Locking keeps the system alive during the call; once it is gone the event is ignored.
        if (auto s = weak.lock()) s->OnBootCompleted();
    }));
    system->lifeCycleSubscriptions.push_back(
        applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([weak] {
            if (auto s = weak.lock()) s->OnApplicationWillEnterForeground();
        }));
    return system;
}

// Registers the interface, the system and the builder under dotted names. Those names are strings,
// so renaming a C++ type does not change them and they must be kept in step by hand.
void RegisterTimeTrackingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.timetracking");
    types.Interface<ITimeTracker>("KorvaneModules.TimeTracking.ITimeTracker");
    types.Class<TimeTrackingSystem>("KorvaneModules.TimeTracking.TimeTrackingSystem")
        .Implements<Foundation::ISystem>()
        .Field("TimeTracker", &TimeTrackingSystem::TimeTracker);
    types.Class<TimeTrackingSystemBuilder>("KorvaneModules.TimeTracking.TimeTrackingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>(
            {.Parameters = {"applicationLifeCycleEvents"}});
}

} // namespace KorvaneModules::TimeTracking
