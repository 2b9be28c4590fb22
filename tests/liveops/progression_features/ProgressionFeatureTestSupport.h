/*
 * Hand-set doubles and small builders let progression feature tests run the real classes without a
 * server, assets or saved data. A test writes a double's public fields and the double reads them
 * at each call, so an answer can change between two calls on the same objects. What the tested
 * code does comes back through counters, through an ordered list of call names, or through signals
 * raised with a pointer the test can compare. The builders turn plain entries into the
 * configuration getter that the tested classes take.
 */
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

// An activation whose answers the test sets; it counts what it is told to do.
class FakeActivation final : public KorvaneModules::FeatureManager::IFeatureActivation {
public:
    // The id is given only while an instance is active; instanceId itself keeps its value, so the
    // same id returns after the next activation.
    std::string FeatureID() override { return active ? instanceId : std::string(); }
    void ActivateFeature() override {
        // Counted before the refusal check, so a refused attempt still shows up as one activation.
        ++activations;
        if (refuse) {
            // A refusal is told through the same signal with a null pointer, and active and
            // available stay as they were, so subscribers must check the pointer.
            activated_.Raise(nullptr);
            return;
        }
        // The state changes before the signal is raised, so a subscriber that asks
        // HasActiveFeature from its callback already gets true.
        active = true;
        available = false;
        activated_.Raise(&instance);
    }
    void ActivateLocalFeature() override { ++localActivations; }
    void DeactivateFeature() override {
        // Every request is counted, but only an active instance raises the signal. Two calls in a
        // row give a count of 2 and one event.
        ++deactivations;
        if (!active) return;
        active = false;
        deactivated_.Raise(&instance);
    }
    // refuse is left out on purpose of this answer: a refusing double still says yes here and then
    // refuses in ActivateFeature.
    bool ShouldActivateFeature() override { return enabled && available && !active; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    // ended is separate from secondsLeft. A test that wants an instance both past its end and
    // without time left has to set the two fields.
    bool ShouldDeactivateFeature() override { return active && ended; }
    bool HasActiveFeature() override { return active; }
    // With no active instance the answer is -1, which stays distinct from 0, an active instance
    // whose time has run out.
    std::int32_t GetSecondsLeft() override { return active ? secondsLeft : -1; }
    bool FeatureEnabled() override { return enabled; }
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*>&
    FeatureActivated() override {
        return activated_;
    }
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*>&
    FeatureDeactivated() override {
        return deactivated_;
    }

    bool enabled = true;
    bool available = true;
    bool active = false;
    bool ended = false;
    bool refuse = false;
    std::int32_t secondsLeft = 600;
    std::string instanceId = "instance-1";
    // Both signals pass the address of this one member, so tests can compare pointers; the address
    // is valid only as long as the double lives.
    KorvaneModules::FeatureManager::ActivatedFeatureInstanceData instance;
    int activations = 0;
    int localActivations = 0;
    int deactivations = 0;

private:
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*> activated_;
    Engine::Signal<const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData*> deactivated_;
};

class FakeAssets : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    bool AreAssetsAvailable() override { return available; }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override {
        // Calling an empty std::function throws std::bad_function_call, so an unset factory is
        // answered with null instead. The two methods below do the same.
        return createIntro ? createIntro() : nullptr;
    }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override {
        return createInfo ? createInfo() : nullptr;
    }
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override {
        return createButton ? createButton() : nullptr;
    }

    bool available = true;
    std::function<FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView*()> createIntro;
    std::function<FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView*()> createInfo;
    std::function<FeaturesCommon::ProgressionFeature::ProgressionFeatureButton*()> createButton;
};

// Records every call in order; the answers are the test's.
class FakeClient final : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    void OnFeatureActivated() override { calls.push_back("OnFeatureActivated"); }
    bool ShouldDeactivateFeatureEarly() override { return deactivateEarly; }
    bool ShouldShowFeatureButton() override { return showButton; }
    bool ShouldFeatureButtonShowIntroView() override { return buttonShowsIntro; }
    Fibers::Routine FeatureButtonFlow() override {
        calls.push_back("FeatureButtonFlow");
        // With the default of 0 the loop is skipped and the routine ends without yielding; with 2
        // it yields twice and then ends.
        for (int frame = 0; frame < buttonFlowFrames; ++frame)
            co_yield nullptr;
    }
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override {
        calls.push_back("FeatureMainPlacementFlow");
        // The shared result is written only to break the flow; otherwise it keeps the caller's
        // value. The pointer must not be null when breakPlacement is set.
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
    // Tests compare the whole list, so an extra call or a changed order fails them. It grows until
    // the test clears it.
    std::vector<std::string> calls;
};

class FakeProgression final : public FeaturesCommon::ProgressionFeature::IProgressionFeatureMainProgression {
public:
    std::int32_t Progress() override { return progress; }
    std::int32_t progress = 0;
};

// Hands out the pointer it was built with at each Get, including null, which lets a test play a
// configuration that is absent.
class StaticConfig final : public KorvaneModules::Configuration::IConfigGetter<
                               FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig> {
public:
    explicit StaticConfig(
        std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig> config)
        : config_(std::move(config)) {}
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig> Get() override {
        return config_;
    }

private:
    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig> config_;
};

// Entries go in unchanged and in the given order, duplicates and entries without an id included,
// so that dealing with them is left to the getter under test.
inline std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigGetter>
ConfigGetterOf(std::vector<FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigEntry> entries) {
    auto config = std::make_shared<FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig>();
    config->Features = std::move(entries);
    return std::make_shared<FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigGetter>(
        std::make_shared<StaticConfig>(config));
}

// Sets just the four fields most cases need; the intro and info view behaviours keep their
// defaults until a test assigns them. The default previewAt of -1 means the feature has no
// preview.
inline FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigEntry
Entry(std::string id, bool enabled, std::int32_t unlocksAt, std::int32_t previewAt = -1) {
    FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigEntry entry;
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
        // The same state object is returned each time, so flags written through the store can be
        // read directly from the state field. Other types get null.
        if (type == typeid(FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState))
            return state;
        return nullptr;
    }
    void SaveLocalSettings() override { ++saves; }

    std::shared_ptr<FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState> state =
        std::make_shared<FeaturesCommon::ProgressionFeature::ProgressionFeaturesPersistableState>();
    int saves = 0;
};

// A feature that is active, unlocked and out of preview, for views that only read it.
struct AlwaysActiveActivator final : FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator {
    // Inside each initialiser's parentheses the name means the parameter, which hides the member
    // of the same name; outside them it means the member.
    AlwaysActiveActivator(std::string instanceId, std::int32_t unlockLevel, std::int32_t previewLevel)
        : instanceId(std::move(instanceId)), unlockLevel(unlockLevel), previewLevel(previewLevel) {}
    std::string Name() const override { return "Activator"; }
    void Run() override {}
    Engine::Signal<>& FeatureWillActivate() override { return willActivate; }
    FeaturesCommon::ProgressionFeature::InstanceEvent& FeatureActivated() override { return activated; }
    FeaturesCommon::ProgressionFeature::InstanceEvent& FeatureDeactivated() override { return deactivated; }
    std::string FeatureInstanceId() override { return instanceId; }
    bool IsActiveAndValid() override { return true; }
    bool IsActive() override { return true; }
    bool HasExpired() override { return false; }
    // The levels are only reported. IsUnlocked stays true whatever they are, even for -1.
    std::int32_t UnlockLevel() override { return unlockLevel; }
    std::int32_t PreviewLevel() override { return previewLevel; }
    bool IsUnlocked() override { return true; }
    bool ShouldPreview() override { return false; }
    void Deactivate() override {}
    bool ShouldDeactivate() override { return false; }
    std::string instanceId;
    std::int32_t unlockLevel;
    std::int32_t previewLevel;
    // Run and Deactivate are empty, so these signals stay silent unless a test raises them through
    // the public fields.
    Engine::Signal<> willActivate;
    FeaturesCommon::ProgressionFeature::InstanceEvent activated, deactivated;
};

} // namespace ProgressionFeatureTests
