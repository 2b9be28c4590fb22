#pragma once

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "tests/support/UserSettingsStub.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ProgressionFeatureTests {

namespace PF = FeaturesCommon::ProgressionFeature;
namespace FM = KorvaneModules::FeatureManager;

// An activation whose answers the test sets; it counts what it is told to do.
class FakeActivation final : public FM::IFeatureActivation {
public:
    std::string FeatureID() override { return active ? instanceId : std::string(); }
    void ActivateFeature() override {
        ++activations;
        if (refuse) {
            activated_.Raise(nullptr);
            return;
        }
        active = true;
        available = false;
        activated_.Raise(&instance);
    }
    void ActivateLocalFeature() override { ++localActivations; }
    void DeactivateFeature() override {
        ++deactivations;
        if (!active) return;
        active = false;
        deactivated_.Raise(&instance);
    }
    bool ShouldActivateFeature() override { return enabled && available && !active; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    bool ShouldDeactivateFeature() override { return active && ended; }
    bool HasActiveFeature() override { return active; }
    std::int32_t GetSecondsLeft() override { return active ? secondsLeft : -1; }
    bool FeatureEnabled() override { return enabled; }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureActivated() override {
        return activated_;
    }
    Engine::Signal<const FM::ActivatedFeatureInstanceData*>& FeatureDeactivated() override {
        return deactivated_;
    }

    bool enabled = true;
    bool available = true;
    bool active = false;
    bool ended = false;
    bool refuse = false;
    std::int32_t secondsLeft = 600;
    std::string instanceId = "instance-1";
    FM::ActivatedFeatureInstanceData instance;
    int activations = 0;
    int localActivations = 0;
    int deactivations = 0;

private:
    Engine::Signal<const FM::ActivatedFeatureInstanceData*> activated_;
    Engine::Signal<const FM::ActivatedFeatureInstanceData*> deactivated_;
};

class FakeAssets : public PF::IProgressionFeatureAssets {
public:
    bool AreAssetsAvailable() override { return available; }
    PF::IProgressionFeatureIntroView* CreateIntroView() override {
        return createIntro ? createIntro() : nullptr;
    }
    PF::IProgressionFeatureInfoView* CreateInfoView() override { return createInfo ? createInfo() : nullptr; }
    PF::ProgressionFeatureButton* CreateFeatureButton() override {
        return createButton ? createButton() : nullptr;
    }

    bool available = true;
    std::function<PF::IProgressionFeatureIntroView*()> createIntro;
    std::function<PF::IProgressionFeatureInfoView*()> createInfo;
    std::function<PF::ProgressionFeatureButton*()> createButton;
};

// Records every call in order; the answers are the test's.
class FakeClient final : public PF::IProgressionFeatureClient {
public:
    void OnFeatureActivated() override { calls.push_back("OnFeatureActivated"); }
    bool ShouldDeactivateFeatureEarly() override { return deactivateEarly; }
    bool ShouldShowFeatureButton() override { return showButton; }
    bool ShouldFeatureButtonShowIntroView() override { return buttonShowsIntro; }
    Fibers::Routine FeatureButtonFlow() override {
        calls.push_back("FeatureButtonFlow");
        for (int frame = 0; frame < buttonFlowFrames; ++frame)
            co_yield nullptr;
    }
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override {
        calls.push_back("FeatureMainPlacementFlow");
        if (breakPlacement) breakFlow->value = true;
        co_return;
    }
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {
        calls.push_back("OnLevelLost");
    }
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {
        calls.push_back("OnLevelWon");
    }
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {
        calls.push_back("OnLevelSessionFinalResult");
    }
    bool ReadyToDeactivate() override { return readyToDeactivate; }
    bool CanActivate() override { return canActivate; }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return placementNeedsData; }

    // Frames the feature's button routine stays open.
    int buttonFlowFrames = 0;
    bool deactivateEarly = false;
    bool showButton = true;
    bool buttonShowsIntro = false;
    bool breakPlacement = false;
    bool readyToDeactivate = true;
    bool canActivate = true;
    bool placementNeedsData = false;
    std::vector<std::string> calls;
};

class FakeProgression final : public PF::IProgressionFeatureMainProgression {
public:
    std::int32_t Progress() override { return progress; }
    std::int32_t progress = 0;
};

class StaticConfig final
    : public KorvaneModules::Configuration::IConfigGetter<PF::ProgressionFeaturesConfig> {
public:
    explicit StaticConfig(std::shared_ptr<PF::ProgressionFeaturesConfig> config)
        : config_(std::move(config)) {}
    std::shared_ptr<PF::ProgressionFeaturesConfig> Get() override { return config_; }

private:
    std::shared_ptr<PF::ProgressionFeaturesConfig> config_;
};

inline std::shared_ptr<PF::ProgressionFeatureConfigGetter>
ConfigGetterOf(std::vector<PF::ProgressionFeatureConfigEntry> entries) {
    auto config = std::make_shared<PF::ProgressionFeaturesConfig>();
    config->Features = std::move(entries);
    return std::make_shared<PF::ProgressionFeatureConfigGetter>(std::make_shared<StaticConfig>(config));
}

inline PF::ProgressionFeatureConfigEntry Entry(std::string id, bool enabled, std::int32_t unlocksAt,
                                               std::int32_t previewAt = -1) {
    PF::ProgressionFeatureConfigEntry entry;
    entry.Id = std::move(id);
    entry.FeatureEnabled = enabled;
    entry.UnlocksAtLevel = unlocksAt;
    entry.PreviewAtLevel = previewAt;
    return entry;
}

// A store holding only the "pgfps" flags.
class FlagsStore final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        if (type == typeid(PF::ProgressionFeaturesPersistableState)) return state;
        return nullptr;
    }
    void SaveLocalSettings() override { ++saves; }

    std::shared_ptr<PF::ProgressionFeaturesPersistableState> state =
        std::make_shared<PF::ProgressionFeaturesPersistableState>();
    int saves = 0;
};

// A feature that is active, unlocked and out of preview, for views that only read it.
struct AlwaysActiveActivator final : PF::IProgressionFeatureActivator {
    AlwaysActiveActivator(std::string instanceId, std::int32_t unlockLevel, std::int32_t previewLevel)
        : instanceId(std::move(instanceId)), unlockLevel(unlockLevel), previewLevel(previewLevel) {}
    std::string Name() const override { return "Activator"; }
    void Run() override {}
    Engine::Signal<>& FeatureWillActivate() override { return willActivate; }
    PF::InstanceEvent& FeatureActivated() override { return activated; }
    PF::InstanceEvent& FeatureDeactivated() override { return deactivated; }
    std::string FeatureInstanceId() override { return instanceId; }
    bool IsActiveAndValid() override { return true; }
    bool IsActive() override { return true; }
    bool HasExpired() override { return false; }
    std::int32_t UnlockLevel() override { return unlockLevel; }
    std::int32_t PreviewLevel() override { return previewLevel; }
    bool IsUnlocked() override { return true; }
    bool ShouldPreview() override { return false; }
    void Deactivate() override {}
    bool ShouldDeactivate() override { return false; }
    std::string instanceId;
    std::int32_t unlockLevel;
    std::int32_t previewLevel;
    Engine::Signal<> willActivate;
    PF::InstanceEvent activated, deactivated;
};

} // namespace ProgressionFeatureTests
