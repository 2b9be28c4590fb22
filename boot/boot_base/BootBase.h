#pragma once

#include "boot/boot_base/ManagerRepository.h"
#include "boot/bootstrapping/AutomaticBootstrapper.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

#include <memory>
#include <vector>

namespace KorvaneModules::CrashReporting {
class ICrashReporter;
}

namespace KorvaneModules::Foundation {

class IApplicationLifeCycleEvents;

// "This is sent every time boot completes"
class BootResultEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "bootResult";
    explicit BootResultEvent(bool didCompleteBootstrappingPreviousSession)
        : DidCompleteBootstrappingPreviousSession(didCompleteBootstrappingPreviousSession) {}
    // Was the previous session of the game booted successfully, or was the boot flow terminated.
    KorvaneAnalytics::RequiredParam<bool> DidCompleteBootstrappingPreviousSession;
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
};

// The boot component of a game composed by the automatic bootstrapper: splash, composition, the
// game's managers, boot completion and its analytics report. The game itself boots through the
// container's chain instead; this is what the package offers games built on the bootstrapper.
class BootBase : public Engine::ScriptBehaviour {
public:
    using TypeInfo = ReflectionUtilities::TypeInfo;
    using TypeRegistry = ReflectionUtilities::TypeRegistry;

    Engine::Color splashScreenBackgroundColor;

    virtual std::vector<Bootstrapping::ObjectRef> GetInitializationObjects() = 0;
    virtual std::vector<const TypeInfo*> GetTypesToBoot() = 0;
    template <class T> std::shared_ptr<T> GetBuildResultForTests() { return GetBuildResult<T>(); }

protected:
    explicit BootBase(TypeRegistry* registry = &TypeRegistry::Default()) : registry_(registry) {}

    void Awake() override;

    virtual Fibers::Routine Setup();
    virtual void SetApplicationProperties();
    virtual void OnBootProgress(float /*progress*/) {}
    virtual void
    ConfigureInjection(Bootstrapping::Configuration::IInjectionConfiguration& /*configuration*/) {}
    virtual std::shared_ptr<CrashReporting::ICrashReporter> InitializeCrashReporter() = 0;
    virtual Fibers::Routine
    RegisterManagers(std::shared_ptr<ManagerRepository> repository,
                     std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents) = 0;
    virtual void BootCompleted() = 0;

    // Exactly the product of T; implementations are not looked for.
    template <class T> std::shared_ptr<T> GetBuildResult() {
        return FindBuildResult(registry_->TypeOf<T>()).template As<T>();
    }
    // The product of T, or the one product implementing T, under T and under its own class.
    template <class T> void RegisterInRepository() { RegisterBuildResult(registry_->TypeOf<T>()); }

    TypeRegistry& Registry() const { return *registry_; }
    const Bootstrapping::BuildResults* BuildResults() const { return buildResults_; }
    const std::shared_ptr<ManagerRepository>& Repository() const { return repository_; }

private:
    void PreSetup();
    Bootstrapping::ObjectRef FindBuildResult(const TypeInfo* type) const;
    void RegisterBuildResult(const TypeInfo* type);

    TypeRegistry* registry_;
    std::shared_ptr<IAutomaticBootstrapper> automaticBootstrapper_;
    const Bootstrapping::BuildResults* buildResults_ = nullptr;
    std::shared_ptr<ManagerRepository> repository_;
};

void RegisterBootBaseTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Foundation
