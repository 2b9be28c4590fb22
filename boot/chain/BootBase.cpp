/*
 * Drives start-up through a chain of three classes. The basic one sets up the process in Awake and
 * starts a routine on the fiber pool; the DI one builds and configures the container inside that
 * routine; the framework one adds the boot view, the loading phases and the hand-over to the game.
 * Control reaches derived classes through virtual hooks, and the order matters: the container
 * exists only once ContainerPhase has begun, so hooks that use it cannot run earlier.
 */
#include "boot/chain/BootBase.h"

#include "boot/content/ISystemContentLoader.h"
#include "boot/phases/BootFrameworkServices.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonText.h"
#include "core/localization/CurrentCulture.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Exceptions.h"

#include <chrono>

namespace KorvaneModules::BootingWithDI {

using Fibers::Routine;

BootApplicationSettings& BootApplicationSettings::Current() {
    static BootApplicationSettings settings;
    return settings;
}

// Profiling comes first so that its marker also times the rest of this method. PreSetup comes last
// because it starts the boot routine, which relies on the culture, settings and JSON thread id set
// before it.
void BootBaseBasic::Awake() {
    InitialiseProfiling();
    InitializeCrashReporter();
    SetInvariantCulture();
    SetApplicationProperties();
    SetMainThreadIdForJson();
    PreSetup();
}

void BootBaseBasic::SetInvariantCulture() {
    Localization::SetCurrentCulture(Localization::InvariantCulture());
}

void BootBaseBasic::SetApplicationProperties() {
    Engine::Application::SetTargetFrameRate(60);
    BootApplicationSettings::Current().targetFrameRate = 60;
    BootApplicationSettings::Current().multiTouchEnabled = false;
}

Routine BootBaseBasic::PreBoot() {
    co_return;
}

// Records the calling thread as the main one, so this has to run on the main thread, as Awake
// does.
void BootBaseBasic::SetMainThreadIdForJson() {
    JSON::JsonText::SetMainThreadId(JSON::JsonText::CurrentThreadId());
}

void BootBaseBasic::PreSetup() {
    // On the shared pool, which outlives the boot object: the boot runs only while it lives.
    const Engine::Ref<BootBaseBasic> self(this);
    Fibers::FiberCtrl::Pool().Run(
        Fibers::FiberHelper::RunWhile(InternalBoot(), [self] { return static_cast<bool>(self); }), false);
}

Routine BootBaseBasic::InternalBoot() {
    co_yield PreBoot();
    co_yield Boot();
    BootCompleted();
}

// The marker started here is ended at the close of ContainerPhase, and FrameworkBoot then reads
// its duration.
void BootBaseForDI::InitialiseProfiling() {
    readyToPlayMarker = std::make_shared<BootProfiler::BootMarker>("ReadyToPlay", "default");
    readyToPlayMarker->Start();
}

Routine BootBaseForDI::Boot() {
    return ContainerPhase();
}

// Throws both for a type the registry does not know and for one it knows but that was not
// registered, so callers can use the result without a null check.
const ReflectionUtilities::TypeInfo* BootBaseForDI::RegisteredType(std::type_index type) const {
    const TypeInfo* info = registry_->Find(type);
    if (info == nullptr || !info->IsRegistered())
        throw System::InvalidOperationException(
            std::string("Boot list names a type that is not registered: ") + type.name());
    return info;
}

Routine BootBaseForDI::ContainerPhase() {
    BootProfiler::VerboseBootMarker containerMarker("DIContainer");
    containerMarker.Start();
    container_ = std::make_unique<DI::DIContainer>(GetTypesForDI(), GetProducerCreators(), registry_);
    // Objects that ask for an instance locator get this container's own. The rule is set before
    // ConfigureDI and before anything is resolved, so it already holds for the first object built.
    container_->Configuration().ForAll().WhenInjecting<DI::IDIInstanceLocator>().UseObject(
        container_->InstanceLocatorShared());
    containerMarker.End();

    BootProfiler::VerboseBootMarker configurationMarker("DIConfiguration");
    configurationMarker.Start();
    ConfigureDI(container_->Configuration());
    configurationMarker.End();

    BootProfiler::BootMarker preResolve("PreResolveInitializations", "default");
    preResolve.Start();
    container_->Resolver().BeginResolveBatch();
    ResolveObjects(container_->Resolver());
    container_->Resolver().EndResolveBatch();
    preResolve.End();

    BootProfiler::BootMarker loadAssets("LoadAssets", "default");
    loadAssets.Start();
    // The routine waits here until loading is over; only then do the life cycle events hear that
    // the boot was completed.
    co_yield LoadAssets(container_.get());
    loadAssets.End();
    container_->InstanceLocator()
        .Get<ApplicationLifeCycle::IApplicationLifeCycleEvents>()
        ->BootWasCompleted();
    BootCompleted();
    readyToPlayMarker->End();
}

} // namespace KorvaneModules::BootingWithDI

using namespace KorvaneModules;
using Fibers::Routine;

namespace {
BootBaseForBootFramework::ElapsedMsSource& ElapsedSource() {
    static BootBaseForBootFramework::ElapsedMsSource source;
    return source;
}
} // namespace

void BootBaseForBootFramework::SetElapsedMsSource(ElapsedMsSource source) {
    ElapsedSource() = std::move(source);
}

// A replaced source wins over the steady clock. Callers use only differences between two readings,
// so the starting point of either clock does not matter.
std::int64_t BootBaseForBootFramework::ElapsedMs() {
    if (ElapsedSource()) return ElapsedSource()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BootBaseForBootFramework::SetApplicationProperties() {
    BootBaseBasic::SetApplicationProperties();
    auto& settings = BootingWithDI::BootApplicationSettings::Current();
    // Overrides the false that the base method has just set, so the base call has to stay first.
    settings.multiTouchEnabled = true;
    // 28 days come to 2419200 seconds.
    settings.assetBundleCacheExpirationSeconds = 28LL * 24 * 60 * 60;
    settings.backgroundLoadingPriority = BootingWithDI::BootApplicationSettings::ThreadPriority::Normal;
    SetPhysicsProperties();
    settings.profilerMaxUsedMemory = 256LL * 1024 * 1024;
}

void BootBaseForBootFramework::ResolveObjects(DI::IDIResolver& resolver) {
    for (const std::type_index& type : GetTypesToResolveForBootFlow())
        resolver.Resolve(RegisteredType(type));
}

Routine BootBaseForBootFramework::PreBoot() {
    RegisterJsonEncoders();
    co_return;
}

Routine BootBaseForBootFramework::Boot() {
    return FrameworkBoot();
}

Routine BootBaseForBootFramework::FrameworkBoot() {
    // The qualified call runs the container phase; an unqualified Boot would come back to this
    // class's override and start FrameworkBoot again. The container is dereferenced only after
    // this, since it is null until then.
    co_yield BootBaseForDI::Boot();
    DI::DIContainer& container = *DIContainer();
    auto monitor = container.Resolver().Resolve<BootFramework::IClientNetworkTimeMonitor>();
    if (!monitor)
        throw System::Exception("Game client needs to provide an ISystemComposer that create an "
                                "implementation of IClientNetworkTimeMonitor");
    BootFramework::ClientBootProfiler(container, monitor).LogAnalytics(ReadyToPlayMarker()->DurationMs());
    co_yield StartGame(container.InstanceLocator());
}

// Needs the container, and resolves the invoker from it at the time of the call.
void BootBaseForBootFramework::BootCompleted() {
    BootProfiler::VerboseBootMarker marker("LifeCycleBootCompletedEvent");
    marker.Start();
    DIContainer()->InstanceLocator().Get<BootFramework::BootWasCompletedInvoker>()->Invoke();
    marker.End();
}

Routine BootBaseForBootFramework::LoadAssets(DI::DIContainer* diContainer) {
    return FrameworkLoadAssets(diContainer);
}

Routine BootBaseForBootFramework::FrameworkLoadAssets(DI::DIContainer* diContainer) {
    // The trackers exist before the view controller because it is created with them;
    // LoadWithProgress later adds to the same object, which is how progress reaches the boot view.
    progressTrackers_ = std::make_shared<BootFramework::LoadingProgressTrackers>();
    bootViewController_ = diContainer->InstanceLocator()
                              .Get<BootFramework::IBootViewControllerFactory>()
                              ->CreateBootViewController(progressTrackers_);
    co_yield bootViewController_->ShowBootView();
    // Runs in one go, without yielding, after the boot view is shown and before the full-game
    // types are resolved.
    CustomResolveForFullGame(*diContainer);
    co_yield LoadWithProgress(diContainer, progressTrackers_);
}

Routine BootBaseForBootFramework::LoadWithProgress(
    DI::DIContainer* diContainer, std::shared_ptr<BootFramework::ILoadingProgressTrackers> trackers) {
    std::vector<Routine> phases;
    // The tracker takes its task count from this list before the list is moved into the routine
    // below; after the move the size could no longer be relied on.
    TypeList fullGame = GetTypesToResolveForFullGame();
    auto compositionTracker = std::make_shared<BootFramework::SimpleLoadingProgressTracker>(
        static_cast<std::int32_t>(fullGame.size()), FullGameWeight);
    trackers->AddTracker(compositionTracker);
    phases.push_back(
        ResolveRemainingObjects(&diContainer->Resolver(), std::move(fullGame), compositionTracker));

    auto contentProgress = std::make_shared<SystemContentLoader::SystemContentLoaderProgress>();
    trackers->AddTracker(std::make_shared<BootFramework::SystemContentLoaderProgressTracker>(
        contentProgress, ContentLoadingWeight));
    auto contentLoader = diContainer->InstanceLocator().Get<SystemContentLoader::ISystemContentLoader>();
    phases.push_back(contentLoader->Run(contentProgress));

    // No tracker is added for the custom steps here; an override gets the trackers and can add its
    // own.
    phases.push_back(CustomLoadingSteps(diContainer, trackers));
    co_yield Fibers::FiberHelper::RunSerial(std::move(phases));
}

// The list and tracker are taken by value because the routine runs after its arguments' scope may
// have ended. The resolve batch stays open across the yields and closes after the last type.
Routine BootBaseForBootFramework::ResolveRemainingObjects(
    DI::IDIResolver* di, TypeList types,
    std::shared_ptr<BootFramework::SimpleLoadingProgressTracker> tracker) {
    BootProfiler::BootMarker marker("PreResolveInitializations", "default");
    marker.Start();
    di->BeginResolveBatch();
    std::int64_t stopwatchStart = ElapsedMs();
    for (std::size_t i = 0; i < types.size(); ++i) {
        di->Resolve(RegisteredType(types[i]));
        tracker->SetNumTasksCompleted(static_cast<std::int32_t>(i + 1));
        // The budget is checked after each type, so one slow type is not split. With types of 60,
        // 50 and 30 ms, the second brings the total to 110, over 100, and the routine yields; the
        // clock restarts on resuming, so the time spent away is not counted against the third.
        if (ElapsedMs() - stopwatchStart > MaxMsPerFrame) {
            co_yield nullptr;
            stopwatchStart = ElapsedMs();
        }
    }
    di->EndResolveBatch();
    marker.End();
}

// The default has no work of its own and yields once; the yield also makes this function a
// routine.
Routine BootBaseForBootFramework::CustomLoadingSteps(
    DI::DIContainer* /*diContainer*/, std::shared_ptr<BootFramework::ILoadingProgressTrackers> /*trackers*/) {
    co_yield nullptr;
}
