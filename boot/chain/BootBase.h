#pragma once

#include "boot/phases/LoadingProgress.h"
#include "boot/profiling/BootMarker.h"
#include "core/di/DIContainer.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace KorvaneModules::BootingWithDI {

// What the boot asked of the engine at start-up. The desktop engine has no asset cache, loading
// priority, physics or profiler limits of its own, so the values are kept here for whoever needs
// them (and for tests).
struct BootApplicationSettings {
    enum class ThreadPriority { Low, BelowNormal, Normal, High };
    enum class SimulationMode { FixedUpdate, Update, Script };

    int targetFrameRate = -1;
    bool multiTouchEnabled = false;
    std::int64_t assetBundleCacheExpirationSeconds = 0;
    ThreadPriority backgroundLoadingPriority = ThreadPriority::BelowNormal;
    SimulationMode physics2DSimulationMode = SimulationMode::FixedUpdate;
    SimulationMode physics3DSimulationMode = SimulationMode::FixedUpdate;
    std::int64_t profilerMaxUsedMemory = 0;

    static BootApplicationSettings& Current();
};

// The boot object's component: a synchronous creation callback, then one routine on the fiber
// pool in three phases (PreBoot, Boot, BootCompleted).
class BootBaseBasic : public Engine::ScriptBehaviour {
protected:
    void Awake() override;

    virtual void SetApplicationProperties();
    virtual void InitialiseProfiling() {}
    virtual void InitializeCrashReporter() = 0;
    virtual Fibers::Routine PreBoot();
    virtual Fibers::Routine Boot() = 0;
    virtual void BootCompleted() = 0;

    // Numbers and dates the game formats before a language is chosen follow the invariant
    // culture, whatever the device's locale; the process locale itself is left alone.
    void SetInvariantCulture();
    void SetMainThreadIdForJson();
    void PreSetup();
    Fibers::Routine InternalBoot();
};

class BootBaseForDI : public BootBaseBasic {
public:
    using TypeInfo = ReflectionUtilities::TypeInfo;
    using TypeRegistry = ReflectionUtilities::TypeRegistry;

    DI::DIContainer* DIContainer() const { return container_.get(); }
    static std::shared_ptr<BootProfiler::BootMarker> ReadyToPlayMarker() { return readyToPlayMarker; }
    TypeRegistry& Registry() const { return *registry_; }

protected:
    explicit BootBaseForDI(TypeRegistry* registry) : registry_(registry) {}

    void InitialiseProfiling() override;
    Fibers::Routine Boot() override;

    virtual std::vector<const TypeInfo*> GetTypesForDI() = 0;
    virtual std::optional<std::vector<std::shared_ptr<DI::IProducerCreator>>> GetProducerCreators() {
        return std::nullopt;
    }
    virtual void ConfigureDI(DI::IDIConfiguration& configuration) = 0;
    virtual void ResolveObjects(DI::IDIResolver& resolver) = 0;
    virtual Fibers::Routine LoadAssets(DI::DIContainer* diContainer) = 0;

    // The type registered for a C++ class; an unregistered one is a composition mistake.
    const TypeInfo* RegisteredType(std::type_index type) const;

private:
    Fibers::Routine ContainerPhase();

    TypeRegistry* registry_;
    std::unique_ptr<DI::DIContainer> container_;
    static inline std::shared_ptr<BootProfiler::BootMarker> readyToPlayMarker;
};

} // namespace KorvaneModules::BootingWithDI

// The boot framework: the boot-flow batch, the boot view and the weighted loading phases, the
// boot profile and the hand-over to the game.
class BootBaseForBootFramework : public KorvaneModules::BootingWithDI::BootBaseForDI {
public:
    using TypeList = std::vector<std::type_index>;
    using ElapsedMsSource = std::function<std::int64_t()>;

    static constexpr std::int32_t FullGameWeight = 25;
    static constexpr std::int32_t ContentLoadingWeight = 100;
    static constexpr std::int64_t MaxMsPerFrame = 100;

    std::shared_ptr<KorvaneModules::BootFramework::IBootViewController> BootViewController() const {
        return bootViewController_;
    }
    // The loading bar's trackers once the boot view is up; null before.
    std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> ProgressTrackers() const {
        return progressTrackers_;
    }

    // Milliseconds of a monotonic clock for the composition's frame budget; tests replace it.
    static void SetElapsedMsSource(ElapsedMsSource source);

protected:
    using BootBaseForDI::BootBaseForDI;

    void SetApplicationProperties() override;
    void ResolveObjects(KorvaneModules::DI::IDIResolver& resolver) override;
    Fibers::Routine Boot() override;
    Fibers::Routine PreBoot() override;
    void BootCompleted() override;
    Fibers::Routine LoadAssets(KorvaneModules::DI::DIContainer* diContainer) override;

    virtual TypeList GetTypesToResolveForBootFlow() = 0;
    virtual TypeList GetTypesToResolveForFullGame() = 0;
    virtual void CustomResolveForFullGame(KorvaneModules::DI::DIContainer& diContainer) = 0;
    virtual void SetPhysicsProperties() = 0;
    virtual Fibers::Routine StartGame(KorvaneModules::DI::IDIInstanceLocator& instanceLocator) = 0;
    // The container is passed by pointer: a routine must not hold a reference parameter.
    virtual Fibers::Routine
    CustomLoadingSteps(KorvaneModules::DI::DIContainer* diContainer,
                       std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> trackers);
    virtual void RegisterJsonEncoders() {}

private:
    Fibers::Routine FrameworkBoot();
    Fibers::Routine FrameworkLoadAssets(KorvaneModules::DI::DIContainer* diContainer);
    Fibers::Routine
    LoadWithProgress(KorvaneModules::DI::DIContainer* diContainer,
                     std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> trackers);
    Fibers::Routine ResolveRemainingObjects(
        KorvaneModules::DI::IDIResolver* di, TypeList types,
        std::shared_ptr<KorvaneModules::BootFramework::SimpleLoadingProgressTracker> tracker);
    static std::int64_t ElapsedMs();

    std::shared_ptr<KorvaneModules::BootFramework::IBootViewController> bootViewController_;
    std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> progressTrackers_;
};
