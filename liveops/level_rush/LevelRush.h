/*
 * Splits a level rush into small classes behind interfaces, each handed its collaborators through
 * the constructor. The meta data reader supplies the ladder and the persisted state the player's
 * numbers, both for the active instance only. The reward config, tier list, progression model and
 * rewards object read through these two, so a change made through one of them is seen by the
 * others at their next call. The activator wraps the activation beneath it and passes on its
 * signals, and LevelRushSystem builds the whole and exposes it through public pointers.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/level_rush/ILevelRush.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
// Forward declarations are enough here because this header only passes and holds these types by
// shared_ptr; code that calls them needs the full headers.
class IAnalytics;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::LevelRush {

class LevelRushAnalytics;
class LevelRushCheats;

// The configuration module as its interface; the defaults when the module is absent.
class LevelRushConfigReader final : public ILevelRushConfig {
public:
    explicit LevelRushConfigReader(std::shared_ptr<const LevelRushConfig> config)
        : config_(config ? std::move(config) : std::make_shared<const LevelRushConfig>()) {}
    bool FeatureEnabled() const override { return config_->FeatureEnabled; }
    std::int32_t UnlocksAtLevel() const override { return config_->UnlocksAtLevel; }

private:
    // Never null after construction, which lets both getters dereference it without a test.
    std::shared_ptr<const LevelRushConfig> config_;
};

// Adds the configuration's on and off switch to the general activation and rules out local
// features; the remaining decisions stay with the base class.
class LevelRushActivation final : public FeatureManager::FeatureActivationBase<LevelRushMetaData> {
public:
    LevelRushActivation(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        FeatureManager::FeatureHandler featureHandler);
    bool FeatureEnabled() override;

protected:
    std::int32_t LocalFeatureDuration() override { return 0; }
    // Sets no condition of its own and does not look at the meta data, which may be null. An
    // unusable ladder is turned away later, when LevelRushMetaDataReader::Get reads it.
    bool ShouldActivateFeatureInternal(const LevelRushMetaData*) override { return true; }
    // The level rush never runs as a local feature.
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    // Nothing to prepare here: the progression model fills in the attempts when it hears
    // FeatureActivated.
    void SetupFeatureInstance(const FeatureManager::ActivatedFeature&) override {}

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

// The activation of a game without the level rush's handler: never scheduled, never active.
class UnhandledLevelRushActivation final : public FeatureManager::IFeatureActivation {
public:
    std::string FeatureID() override { return std::string(); }
    void ActivateFeature() override {}
    void ActivateLocalFeature() override {}
    // A forced TryDeactivate still ends up here, does nothing and reports true.
    void DeactivateFeature() override {}
    bool ShouldActivateFeature() override { return false; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    bool ShouldDeactivateFeature() override { return false; }
    bool HasActiveFeature() override { return false; }
    // Below 1, so LevelRushActivator::HasExpired answers true and the progression model ignores
    // wins and failures.
    std::int32_t GetSecondsLeft() override { return -1; }
    bool FeatureEnabled() override { return false; }
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureActivated() override {
        return activated_;
    }
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureDeactivated() override {
        return deactivated_;
    }

private:
    // Nothing raises these two; they exist so that the activator can subscribe as it does with the
    // real activation.
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*> activated_, deactivated_;
};

// Suits a game with no assets to wait for. Since it never answers false, it has no influence on
// the registry's answer once other components are added.
class DefaultLevelRushClientAssets final : public ILevelRushClientAssets {
public:
    bool AreAssetsAvailable() override { return true; }
};

// Joins two roles: components are added through one interface, and their combined answer is read
// through the other. Because it is itself a client assets object, it must not be added to itself,
// or AreAssetsAvailable would call itself without end.
class LevelRushAssetsAvailabilityRegistry final : public ILevelRushAssetsAvailabilityRegisterer,
                                                  public ILevelRushClientAssets {
public:
    void AddAssetsAvailabilityRegisterer(std::shared_ptr<ILevelRushClientAssets> assets) override;
    bool AreAssetsAvailable() override;

private:
    // Asked in the order of adding. Duplicates are not filtered, so a component added twice may be
    // asked twice.
    std::vector<std::shared_ptr<ILevelRushClientAssets>> components;
};

// Decides when the level rush starts and ends, but acts only when TryActivate or TryDeactivate is
// called; no timer runs here. FeatureWillActivate is its own signal, while the other two repeat
// those of the activation.
class LevelRushActivator final : public ILevelRushActivator {
public:
    LevelRushActivator(std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
                       std::shared_ptr<ILevelRushClientAssets> levelRushClientAssets,
                       std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                       FeatureManager::FeatureHandler featureTypeHandler);

    Engine::Signal<>& FeatureWillActivate() override { return featureWillActivate_; }
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureActivated() override {
        return featureActivated_;
    }
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*>& FeatureDeactivated() override {
        return featureDeactivated_;
    }
    std::shared_ptr<FeatureManager::IFeatureActivation> FeatureActivation() override {
        return featureActivation;
    }
    std::string FeatureInstanceId() override { return featureActivation->FeatureID(); }
    bool IsActive() override { return featureActivation->HasActiveFeature(); }
    // One second left still counts as running, 0 and negative values as expired. This says nothing
    // about whether an instance is active, and the rewards do not ask it, so expiry alone does not
    // block a claim.
    bool HasExpired() override { return featureActivation->GetSecondsLeft() < 1; }
    bool IsScheduled() override;
    bool TryActivate() override;
    bool ShouldActivate() override;
    bool TryDeactivate(bool forceDeactivation) override;
    bool ShouldDeactivate() override;

private:
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation;
    std::shared_ptr<ILevelRushClientAssets> levelRushClientAssets;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    FeatureManager::FeatureHandler featureTypeHandler;
    Engine::Signal<> featureWillActivate_;
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData*> featureActivated_,
        featureDeactivated_;
    // Declared last and therefore destroyed first, before the signals their callbacks raise and
    // the activation they were taken from.
    Engine::Subscription activated_, deactivated_;
};

class LevelRushMetaDataReader final : public ILevelRushMetaDataReader {
public:
    LevelRushMetaDataReader(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                            std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
                            FeatureManager::FeatureHandler featureHandler)
        : featureManager(std::move(featureManager)), featureActivation(std::move(featureActivation)),
          featureHandler(std::move(featureHandler)) {}
    // True promises an active instance only; Get can still answer null when the meta data is
    // missing or its ladder is unusable.
    bool CanRead() override { return featureActivation->HasActiveFeature(); }
    std::shared_ptr<LevelRushMetaData> Get() override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation;
    FeatureManager::FeatureHandler featureHandler;
    // Instances whose unusable meta data was logged already.
    std::set<std::string> reported_;
};

// Turns the reader's null into an empty ladder, which spares the progression model and the rewards
// a null test.
class LevelRushRewardConfig final : public ILevelRushRewardConfig {
public:
    explicit LevelRushRewardConfig(std::shared_ptr<ILevelRushMetaDataReader> metaDataReader)
        : metaDataReader(std::move(metaDataReader)) {}
    std::vector<LevelRushTier> Tiers() override;

private:
    std::shared_ptr<ILevelRushMetaDataReader> metaDataReader;
};

// Offers the ladder to the outside, since LevelRushSystem does not expose the reward config
// itself.
class LevelRushTiers final : public ILevelRushTiers {
public:
    explicit LevelRushTiers(std::shared_ptr<ILevelRushRewardConfig> rewardConfig)
        : rewardConfig(std::move(rewardConfig)) {}
    std::vector<LevelRushTier> Tiers() override { return rewardConfig->Tiers(); }

private:
    std::shared_ptr<ILevelRushRewardConfig> rewardConfig;
};

// Keeps none of the player's numbers itself; each getter and setter goes through Data. There is
// thus nothing to reset here when one instance ends and another begins.
class LevelRushPersistedState final : public ILevelRushPersistedState {
public:
    LevelRushPersistedState(std::shared_ptr<Korvane::IUserSettings> userSettings,
                            std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                            FeatureManager::FeatureHandler featureTypeHandler,
                            std::shared_ptr<FeatureManager::IFeatureActivation> activation)
        : userSettings(std::move(userSettings)), featureManager(std::move(featureManager)),
          featureTypeHandler(std::move(featureTypeHandler)), activation(std::move(activation)) {}

    std::int32_t AttemptsRemaining() override;
    void SetAttemptsRemaining(std::int32_t value) override;
    std::int32_t CurrentTierIndex() override;
    void SetCurrentTierIndex(std::int32_t value) override;
    std::int32_t SuccessCurrentTier() override;
    void SetSuccessCurrentTier(std::int32_t value) override;
    std::vector<std::int32_t> TiersClaimed() override;
    void SetTiersClaimed(std::vector<std::int32_t> value) override;
    bool MainViewShown() override;
    void SetMainViewShown(bool value) override;

private:
    // The active instance's record, fetched anew each time; null without one.
    std::shared_ptr<LevelRushInstanceCustomData> Data();
    void Save();

    // May be null, in which case Save does nothing.
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    FeatureManager::FeatureHandler featureTypeHandler;
    std::shared_ptr<FeatureManager::IFeatureActivation> activation;
};

// One object behind two interfaces: the first takes reports of won and lost levels and answers
// questions, the second lets others listen. The numbers live in the persisted state, so the model
// itself has only collaborators, signals and a subscription.
class LevelRushProgressionModel final : public ILevelRushProgressionModel,
                                        public ILevelRushProgressionEvents {
public:
    LevelRushProgressionModel(std::shared_ptr<ILevelRushRewardConfig> rewardConfig,
                              std::shared_ptr<ILevelRushPersistedState> persistedState,
                              std::shared_ptr<ILevelRushActivator> activator,
                              std::shared_ptr<ILevelRushMetaDataReader> metaDataReader);

    std::int32_t AttemptsRemaining() override { return persistedState->AttemptsRemaining(); }
    std::int32_t AttemptsAllowed() override;
    std::int32_t CurrentTierIndex() override { return persistedState->CurrentTierIndex(); }
    // Counts wins in the current tier and returns to 0 when the tier is completed or its attempts
    // run out; CurrentStage is the count across the ladder.
    std::int32_t SuccessThisTier() override { return persistedState->SuccessCurrentTier(); }
    std::int32_t SuccessesRequiredThisTier() override;
    std::int32_t CurrentStage() override;
    bool MainViewShown() override { return persistedState->MainViewShown(); }
    // Only stored for the views: no signal is raised, and the progression does not depend on it.
    void SetMainViewShown(bool value) override { persistedState->SetMainViewShown(value); }
    void LevelSucceeded() override;
    void LevelFailed() override;

    Engine::Signal<>& FeatureProgressed() override { return featureProgressed_; }
    Engine::Signal<std::int32_t>& FeatureRegressed() override { return featureRegressed_; }
    Engine::Signal<std::int32_t>& TierCompleted() override { return tierCompleted_; }

private:
    // Takes the caller's ladder instead of fetching its own, so the test and the indexing that
    // follows refer to the same copy.
    bool IsComplete(const std::vector<LevelRushTier>& tiers);

    std::shared_ptr<ILevelRushRewardConfig> rewardConfig;
    std::shared_ptr<ILevelRushPersistedState> persistedState;
    std::shared_ptr<ILevelRushActivator> activator;
    std::shared_ptr<ILevelRushMetaDataReader> metaDataReader;
    Engine::Signal<> featureProgressed_;
    Engine::Signal<std::int32_t> featureRegressed_, tierCompleted_;
    Engine::Subscription activated_;
};

// Keeps the record of claims and works out what is due, but grants nothing; handing over the items
// is up to the caller.
class LevelRushRewards final : public ILevelRushRewards {
public:
    LevelRushRewards(std::shared_ptr<ILevelRushPersistedState> persistedState,
                     std::shared_ptr<ILevelRushRewardConfig> config)
        : persistedState(std::move(persistedState)), config(std::move(config)) {}

    Engine::Signal<std::int32_t>& TierClaimed() override { return tierClaimed_; }
    // Fetches and copies the whole ladder for each call, which is why the loops over the tiers
    // read it once beforehand.
    std::int32_t TierCount() override { return static_cast<std::int32_t>(config->Tiers().size()); }
    bool HasRewardsForTier(std::int32_t tierIndex) override;
    GameItems::GameItemsPackage GetRewardsForTier(std::int32_t tierIndex) override;
    bool ClaimRewardsForTier(std::int32_t tierIndex) override;
    bool HasUnclaimed() override;
    // Means that all tiers are completed, not that they are claimed: HasUnclaimed can be true at
    // the same time. Without an active level rush both sides are 0 and this answers true, so ask
    // the activator first.
    bool HasWonAllRewards() override { return persistedState->CurrentTierIndex() >= TierCount(); }
    std::int32_t GetUnclaimedCount() override;
    GameItems::GameItemsPackage GetUnclaimed() override;
    void ClaimAll() override;

private:
    std::shared_ptr<ILevelRushPersistedState> persistedState;
    std::shared_ptr<ILevelRushRewardConfig> config;
    Engine::Signal<std::int32_t> tierClaimed_;
};

struct LevelRushRewardsUtility {
    // One item amount per reward line, in order; equal items are not merged.
    static GameItems::GameItemsPackage GetGameItemsPackage(const LevelRushRewardsPackage* package);
};

class InfoViewController final {};

class LevelRushSystem final : public SystemComposition::ISystemComposer {
public:
    // Without the game's handler nothing is registered and no level rush ever activates.
    LevelRushSystem(std::shared_ptr<Analytics::IAnalytics> analytics,
                    std::shared_ptr<Korvane::IUserSettings> userSettings,
                    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                    std::shared_ptr<ILevelRushFeatureTypeHandler> featureTypeHandler);

    // The public pointers are set once in the constructor and registered by name in
    // RegisterLevelRushTypes, so renaming one means changing that list too.
    std::shared_ptr<ILevelRushActivator> activator;
    std::shared_ptr<ILevelRushProgressionModel> progressionModel;
    std::shared_ptr<ILevelRushProgressionEvents> progressionEvents;
    std::shared_ptr<ILevelRushRewards> rewards;
    std::shared_ptr<ILevelRushTiers> tiers;
    std::shared_ptr<ILevelRushMetaDataReader> metaDataReader;
    std::shared_ptr<ILevelRushAssetsAvailabilityRegisterer> assetsAvailabilityRegisterer;

private:
    // Held only to keep the object alive as long as the system. A shared_ptr takes its deleter
    // along when it is created, so the forward-declared type is enough for destroying it here.
    std::shared_ptr<LevelRushAnalytics> analytics_;
    // Stays null outside development builds.
    std::shared_ptr<LevelRushCheats> cheats_;
};

void RegisterLevelRushTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelRush
