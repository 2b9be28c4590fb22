/*
 * Boots a game in stages that hand over to one another through pooled routines. Awake starts the
 * splash, whose callback starts Setup; Setup composes the systems, registers and sets up the
 * managers, then reports completion. The build results and the manager repository are the shared
 * state: lookups need the first, registration needs both, so neither is of use before Setup has
 * filled them. Each routine is tied to the life of its own object.
 */
#include "boot/boot_base/BootBase.h"

#include "boot/boot_base/AndroidSplash.h"
#include "boot/chain/BootBase.h"
#include "boot/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonText.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Screen.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Foundation {

using Bootstrapping::ObjectRef;

std::vector<KorvaneAnalytics::EventParameter> BootResultEvent::Parameters() const {
    return {{"DidCompleteBootstrappingPreviousSession",
             JSON::Value(DidCompleteBootstrappingPreviousSession.paramValue), true}};
}

void BootBase::Awake() {
    // Comes first, ahead of the splash and all composition, so the reporter's setup does not
    // depend on either of them.
    InitializeCrashReporter();
    // The game formats and parses through invariant-culture helpers and never sets the process
    // locale, so there is no culture to switch.
    AndroidSplash* splash = AndroidSplash::Create(splashScreenBackgroundColor);
    // The pool outlives both objects: each routine runs only while its own object lives.
    const Engine::Ref<AndroidSplash> shown(splash);
    // The callback comes several steps later, when this component may already be destroyed. The
    // weak reference then gives null and the boot simply does not go on, where a captured this
    // would dangle.
    const Engine::Ref<BootBase> self(this);
    Fibers::FiberCtrl::Pool().Run(Fibers::FiberHelper::RunWhile(splash->Show([self] {
                                      if (BootBase* boot = self.get()) boot->PreSetup();
                                  }),
                                                                [shown] { return static_cast<bool>(shown); }),
                                  true);
}

void BootBase::PreSetup() {
    const Engine::Ref<BootBase> self(this);
    Fibers::FiberCtrl::Pool().Run(
        Fibers::FiberHelper::RunWhile(Setup(), [self] { return static_cast<bool>(self); }), false);
}

void BootBase::SetApplicationProperties() {
    // The frame rate goes both to the engine and to the shared boot settings, so change the two
    // together.
    Engine::Application::SetTargetFrameRate(60);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    BootingWithDI::BootApplicationSettings::Current().targetFrameRate = 60;
    BootingWithDI::BootApplicationSettings::Current().multiTouchEnabled = false;
}

Fibers::Routine BootBase::Setup() {
    Bootstrapping::BootstrapperObjects objects =
        Bootstrapping::AutomaticBootstrapperFactory::Create(*registry_);
    // Composer types, injection settings and ready-made objects are all handed over before Boot,
    // which composes from them.
    objects.composerRepository->AddComposerTypes(GetTypesToBoot());
    objects.composerRepository->AddComposerTypes(
        {registry_->TypeOf<ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder>()});
    ConfigureInjection(*objects.injectionConfiguration);
    automaticBootstrapper_ = objects.automaticBootstrapper;
    automaticBootstrapper_->AddBuildResults(GetInitializationObjects());
    SetApplicationProperties();
    JSON::JsonText::SetMainThreadId(JSON::JsonText::CurrentThreadId());
    // Only the address of the results is kept, so they must outlive every later lookup; the
    // bootstrapper is held in a member for as long as this component lives.
    buildResults_ = &automaticBootstrapper_->Boot([this](float progress) { OnBootProgress(progress); });
    auto lifeCycleEvents = GetBuildResult<IApplicationLifeCycleEvents>();
    // Has to exist before RegisterManagers runs, because RegisterBuildResult writes to it
    // unchecked.
    repository_ = std::make_shared<ManagerRepository>(*registry_);
    // Yielding the nested routine lets registration take several steps; the managers are set up
    // after it, once they are in the repository.
    co_yield RegisterManagers(repository_, lifeCycleEvents);
    repository_->SetupManagers();
    // The game's own completion hook runs before the life cycle is told, so if the hook throws,
    // the boot is not marked as completed.
    BootCompleted();
    if (lifeCycleEvents) lifeCycleEvents->BootWasCompleted();
    auto analytics = GetBuildResult<Analytics::IAnalytics>();
    if (analytics && lifeCycleEvents)
        analytics->LogEvent(
            std::make_shared<BootResultEvent>(lifeCycleEvents->DidCompleteBootstrappingPreviousSession()));
}

// Looks for the exact type only, and a missing one throws instead of giving null. Setup's own
// lookups go through here too, so a composition without life cycle events or analytics ends in
// this exception.
ObjectRef BootBase::FindBuildResult(const TypeInfo* type) const {
    if (buildResults_ == nullptr || !buildResults_->Contains(type))
        throw System::KeyNotFoundException("Could not find build result of type " + type->FullName());
    return buildResults_->Find(type);
}

void BootBase::RegisterBuildResult(const TypeInfo* type) {
    const TypeInfo* key = type;
    // An exact entry wins at once, even if other products also implement the type. Otherwise
    // exactly one assignable product is needed: asking for an interface that a single product
    // implements picks that product, while none or two throw. Before Boot has run there are no
    // candidates, so that case throws as well.
    if (buildResults_ == nullptr || !buildResults_->Contains(type)) {
        std::vector<const TypeInfo*> candidates;
        if (buildResults_ != nullptr)
            for (const auto& [candidate, object] : buildResults_->Entries())
                if (type->IsAssignableFrom(candidate)) candidates.push_back(candidate);
        if (candidates.empty())
            throw System::InvalidOperationException(type->FullName() +
                                                    " does not exist as a build result. Are you sure you are "
                                                    "building all the required composers?");
        if (candidates.size() > 1)
            throw System::InvalidOperationException(
                type->FullName() + " has several build results. This is not allowed. Figure out why more "
                                   "than one build results exists for this type.");
        key = candidates.front();
    }
    const ObjectRef result = buildResults_->Find(key);
    // Registered twice so that the manager can be found both by the requested type and by its own
    // class.
    repository_->Register(result, type);
    repository_->Register(result);
}

void RegisterBootBaseTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.foundation");
    package.Interface<IManager>("KorvaneModules.Foundation.IManager");
}

} // namespace KorvaneModules::Foundation
