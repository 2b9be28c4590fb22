/*
 * Connects a general feature framework to one feature type through a handler, which names the type
 * and supplies its default records, and a set of small adapters that pass that handler to the
 * feature manager. Control runs from the activation, which decides whether an instance may start,
 * through the activator, which adds the configuration switch and relays the start and end signals.
 * Data runs the other way: the retriever reads the active instance's schedule and the persisted
 * state reads and writes its saved run. Little is cached, so the adapters agree because they ask
 * the same manager, not because they share a copy. The composer wires them up and offers the
 * results as interfaces.
 */
#pragma once

// The battle royale's glue to the feature framework: the type handler, when an instance starts and
// ends, and what the rules package reads of the active instance (its scheduled data, its saved run,
// its activation events).
#include "core/di/SystemComposition.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/game/BattleRoyaleFeatureState.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace Client::BattleRoyale::Feature {

// Gives the handler an interface of its own for the container. The inheritance is virtual so that
// a class reaching IFeatureTypeHandler by several virtual paths has a single such base and
// converts to it without ambiguity.
class IBattleRoyaleFeatureHandler : public virtual KorvaneModules::FeatureManager::IFeatureTypeHandler {};

// Describes the battle royale to the framework. It keeps no run state, only the optional analytics
// reporter, so one object can serve all the adapters.
class BattleRoyaleFeatureHandler final
    : public KorvaneModules::FeatureManager::IFeatureTypeHandlerOf<
          BattleRoyaleInstanceCustomData, BattleRoyaleMetaData, BattleRoyaleTypeCustomData>,
      public KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier,
      public IBattleRoyaleFeatureHandler {
public:
    // The space after the last escaped byte also ends the escape. Without it the B and the a of
    // "Battle" are hexadecimal digits and would be read as part of the byte.
    static constexpr const char* DisplayName = "\xF0\x9F\x8F\x81 Battle Royale";
    static constexpr const char* VersionDescription = "Support for Reward Injection";
    // Raise it together with a matching step in UpgradeBattleRoyaleMetaData: going from version 1
    // to 3 passes both numbers there, and the steps between have to be covered.
    static constexpr std::int32_t CurrentMetaDataVersion = 3;

    explicit BattleRoyaleFeatureHandler(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics)
        : featureInteractionAnalytics_(std::move(featureInteractionAnalytics)) {}

    // BattleRoyaleFeatureEvents compares this text with an instance's type, so a change here would
    // make it ignore instances that carry the old name.
    std::string FeatureType() const override { return "battle-royale"; }
    // The adapters rely on this: they ask the manager for the activated instance of the handler
    // and have no means of choosing between several.
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return CurrentMetaDataVersion; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData, std::int32_t fromVersion,
                    std::int32_t toVersion) override;
    // Removal from the dashboard needs no work of its own here; an instance's end is noticed
    // through the deactivation signal.
    void FeatureRemovedFromDashboard(
        const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData&) override {}
    // A new instance starts from the default record, the same values BattleRoyalePersistedState
    // reads when no instance is active. Changing a default in the record changes both.
    std::shared_ptr<BattleRoyaleInstanceCustomData>
    NewFeatureInstanceCustomData(const KorvaneModules::FeatureManager::FeatureData&) override {
        return std::make_shared<BattleRoyaleInstanceCustomData>();
    }
    std::shared_ptr<BattleRoyaleTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<BattleRoyaleTypeCustomData>();
    }
    void MergeFeatureInstanceStates(std::shared_ptr<BattleRoyaleInstanceCustomData>& toMerge,
                                    const std::shared_ptr<BattleRoyaleInstanceCustomData>& current,
                                    const std::shared_ptr<BattleRoyaleInstanceCustomData>& cloud) override;
    // Leaves the target exactly as the caller passed it: nothing from the local or the cloud side
    // is taken over for the type-wide data.
    void MergeFeatureTypeState(std::shared_ptr<BattleRoyaleTypeCustomData>&,
                               const std::shared_ptr<BattleRoyaleTypeCustomData>&,
                               const std::shared_ptr<BattleRoyaleTypeCustomData>&) override {}
    void FadeToBlack() {}

    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override;

private:
    // May be null; both Notify methods test it before use.
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
        featureInteractionAnalytics_;
};

// "FeatureEnabled" of the "BattleRoyale" module, read on every call; an absent module reads true.
bool BattleRoyaleFeatureEnabled(KorvaneModules::Configuration::IConfigurationGetterFactory* configuration);

// Scheduled data the run cannot be played from is treated as none: one checker, shared by the
// activation and the data reader, reports each such instance once.
using SharedMetaDataChecker = std::shared_ptr<BattleRoyaleMetaDataChecker>;

// Adds nothing to the framework's activation, but is a type of its own: the container serves it
// to the battle royale alone, while other features serve the framework's interface.
class IBattleRoyaleActivation : public KorvaneModules::FeatureManager::IFeatureActivation {};

// Fills in the hooks of the framework's activation for the battle royale. Apart from the switch
// and the data check, the decisions stay with the base class and the feature manager.
class BattleRoyaleActivation final
    : public KorvaneModules::FeatureManager::FeatureActivationBase<BattleRoyaleMetaData,
                                                                   IBattleRoyaleActivation> {
public:
    // The manager and the handler go to the base class, which is where ShouldActivateFeature finds
    // them again.
    BattleRoyaleActivation(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler, SharedMetaDataChecker checker)
        : FeatureActivationBase(std::move(featureManager), std::move(featureHandler)),
          configuration_(std::move(configuration)), checker_(std::move(checker)) {}

    // Not cached, so a configuration change takes effect with the next question asked.
    bool FeatureEnabled() override { return BattleRoyaleFeatureEnabled(configuration_.get()); }
    // As the framework's, with scheduled data that cannot run a battle royale refused.
    bool ShouldActivateFeature() override;

protected:
    // Zero goes with the false returned by ShouldActivateLocalFeatureInternal: the battle royale
    // does not start instances of its own without a schedule.
    std::int32_t LocalFeatureDuration() override { return 0; }
    // No condition is left to add at this point: ShouldActivateFeature has already dealt with the
    // switch, the manager's consent and the checker. The argument can be null.
    bool ShouldActivateFeatureInternal(const BattleRoyaleMetaData*) override { return true; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }
    void SetupFeatureInstance(const KorvaneModules::FeatureManager::ActivatedFeature&) override {}

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration_;
    SharedMetaDataChecker checker_;
};

// Narrows the manager's signals, which report instances of any type, to two signals without
// arguments for this feature alone.
class BattleRoyaleFeatureEvents final : public KorvaneModules::BattleRoyale::IBattleRoyaleFeatureEvents {
public:
    // The manager is needed only for subscribing and is not kept. The handler is kept, because
    // each later event is compared with its type.
    BattleRoyaleFeatureEvents(
        const std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager>& featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler);
    // Returns the object's own signal by reference, so a subscriber must not use the reference
    // after this object is gone.
    Engine::Signal<>& FeatureActivated() override { return activated_; }
    Engine::Signal<>& FeatureDeactivated() override { return deactivated_; }

private:
    bool IsOurs(const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData& instance) const;

    KorvaneModules::FeatureManager::FeatureHandler featureHandler_;
    // Declared before the subscriptions and so destroyed after them: a callback that raises one of
    // these signals cannot outlast it through the order of members.
    Engine::Signal<> activated_, deactivated_;
    Engine::Subscription activatedSubscription_, deactivatedSubscription_;
};

// What the client uses to start and stop the feature. The questions and the actions are separate:
// asking changes nothing by itself, and the caller decides when to act on the answer.
class IBattleRoyaleActivator {
public:
    virtual ~IBattleRoyaleActivator() = default;
    virtual Engine::Signal<>& FeatureActivated() = 0;
    virtual Engine::Signal<>& FeatureDeactivated() = 0;
    virtual bool IsActive() = 0;
    virtual bool ShouldActivate() = 0;
    virtual bool ShouldDeactivate() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

class BattleRoyaleActivator final : public IBattleRoyaleActivator {
public:
    // Subscribes at once and keeps the subscriptions, not the feature events object; the composer
    // holds that one as a product of its own.
    BattleRoyaleActivator(
        std::shared_ptr<IBattleRoyaleActivation> activation,
        const std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureEvents>& featureEvents);
    Engine::Signal<>& FeatureActivated() override { return activated_; }
    Engine::Signal<>& FeatureDeactivated() override { return deactivated_; }
    // Both must hold, so switching the feature off makes it inactive immediately, even while the
    // instance still exists. ShouldDeactivate then answers true, which lets the caller end that
    // instance.
    bool IsActive() override { return activation_->FeatureEnabled() && activation_->HasActiveFeature(); }
    bool ShouldActivate() override {
        // The switch is tested first, so nothing else is asked while the feature is off, whichever
        // activation is behind the interface.
        return activation_->FeatureEnabled() && activation_->ShouldActivateFeature();
    }
    // Switched off in configuration, a running instance ends.
    bool ShouldDeactivate() override;
    // Does not repeat the checks, and neither does Deactivate; ask ShouldActivate or
    // ShouldDeactivate first.
    void Activate() override { activation_->ActivateFeature(); }
    void Deactivate() override { activation_->DeactivateFeature(); }
    // Whole seconds: 1 left is still running, while 0 or a negative number has expired.
    bool HasExpired() { return activation_->GetSecondsLeft() < 1; }

private:
    std::shared_ptr<IBattleRoyaleActivation> activation_;
    Engine::Signal<> activated_, deactivated_;
    Engine::Subscription activatedSubscription_, deactivatedSubscription_;
};

// Offers the rules package the state of the feature without giving it the means to start or end an
// instance.
class BattleRoyaleActiveFeatureQuerier final
    : public KorvaneModules::BattleRoyale::IBattleRoyaleActiveFeatureQuerier {
public:
    BattleRoyaleActiveFeatureQuerier(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration)
        : featureManager_(std::move(featureManager)), featureHandler_(std::move(featureHandler)),
          configuration_(std::move(configuration)) {}
    bool FeatureEnabled() override { return BattleRoyaleFeatureEnabled(configuration_.get()); }
    bool HasActiveFeature() override {
        // An instance that is still running counts as absent while the feature is switched off,
        // the same rule as in the activator's IsActive.
        return featureManager_->HasActiveFeature(featureHandler_) && FeatureEnabled();
    }
    bool ShouldDeactivateFeature() override {
        // The framework's answer alone; the configuration switch shows in HasActiveFeature and
        // FeatureEnabled instead.
        return featureManager_->ShouldDeactivateFeature(featureHandler_);
    }
    std::int32_t GetSecondsLeft() override {
        return featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(featureHandler_);
    }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler featureHandler_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration_;
};

// The active instance's scheduled data; without one, or with data that cannot run a battle royale,
// a default record (no players, no progress, no cool-down, no rewards).
class BattleRoyaleFeatureDataRetriever final
    : public KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever {
public:
    // The checker is the one the activation uses, so both judge an instance by the same rules. It
    // may be null, in which case data is not checked.
    BattleRoyaleFeatureDataRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler, SharedMetaDataChecker checker)
        : featureManager_(std::move(featureManager)), featureHandler_(std::move(featureHandler)),
          checker_(std::move(checker)) {}
    std::int32_t GetProgressRequiredForCompletion() override {
        // Current never returns null, so this and the getters below need no test. Each call looks
        // the instance up afresh; code that needs several values from one and the same record
        // should call Current once and keep the pointer.
        return Current()->ProgressRequiredForCompletion;
    }
    std::int32_t GetStartingNumberOfPlayers() override { return Current()->StartingNumberOfPlayers; }
    bool IsCooldownTimerEnabled() override { return Current()->CooldownTimerEnabled; }
    std::int32_t GetCooldownTimeDuration() override { return Current()->CooldownTimeDuration; }
    // Built anew on each call and owned by the caller, so changing the package does not alter the
    // schedule.
    KorvaneModules::GameItems::GameItemsPackage GetRewardsPackage() override;
    KorvaneModules::BattleRoyale::EliminationAlgorithmPrecalculatedSettings
    GetEliminationAlgorithmSettings() override;

    // The returned pointer shares ownership of the record, which therefore stays readable even if
    // the instance ends meanwhile.
    std::shared_ptr<const BattleRoyaleMetaData> Current();

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler featureHandler_;
    SharedMetaDataChecker checker_;
};

// The saved run of the active instance. Without an active battle royale instance there is no run:
// reads give a new run's values and writes are dropped (nothing would keep them).
class BattleRoyalePersistedState final : public KorvaneModules::BattleRoyale::IBattleRoyalePersistedState {
public:
    // Only stores its collaborators. The run is looked up on each access, so one object serves
    // successive instances.
    BattleRoyalePersistedState(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IBattleRoyaleActivation> activation,
        KorvaneModules::FeatureManager::FeatureHandler featureHandler)
        : userSettings_(std::move(userSettings)), featureManager_(std::move(featureManager)),
          activation_(std::move(activation)), featureHandler_(std::move(featureHandler)) {}

    // The live record inside the active instance, or null without one. A change made through it is
    // not saved until something calls Save, which is why the setters use Write.
    std::shared_ptr<BattleRoyaleInstanceCustomData> Data();

    KorvaneModules::BattleRoyale::BattleRoyaleProgressionState GetProgressionState() override {
        // Like the other getters, this copies the whole record and picks one field, so a reader
        // never holds a reference into the live run.
        return Read().ProgressionState;
    }
    void SetProgressionState(KorvaneModules::BattleRoyale::BattleRoyaleProgressionState value) override {
        // Example: with an instance active, the setter finds the record, changes this one field
        // and saves. With none, Write returns before calling the lambda, and the next read still
        // gives the default.
        Write([&](auto& d) { d.ProgressionState = value; });
    }
    std::int32_t GetCurrentAttempt() override { return Read().CurrentAttempt; }
    void SetCurrentAttempt(std::int32_t value) override {
        Write([&](auto& d) { d.CurrentAttempt = value; });
    }
    std::int32_t GetProgress() override { return Read().Progress; }
    void SetProgress(std::int32_t value) override {
        Write([&](auto& d) { d.Progress = value; });
    }
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return Read().NumberOfPlayersInCurrentRun; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override {
        Write([&](auto& d) { d.NumberOfPlayersInCurrentRun = value; });
    }
    bool GetRewardClaimed() override { return Read().RewardClaimed; }
    void SetRewardClaimed(bool value) override {
        Write([&](auto& d) { d.RewardClaimed = value; });
    }
    bool GetReadyToClaimReward() override { return Read().ReadyToClaimReward; }
    void SetReadyToClaimReward(bool value) override {
        Write([&](auto& d) { d.ReadyToClaimReward = value; });
    }
    std::vector<std::int32_t> GetPlayerAmountToProgressMap() override {
        // A map that was never stored and one stored empty read the same here: both give an empty
        // list.
        return Read().PlayerAmountToProgressMap.value_or(std::vector<std::int32_t>());
    }
    void SetPlayerAmountToProgressMap(std::vector<std::int32_t> value) override {
        // Moving out of the parameter is fine because Write calls the change at most once; if it
        // ever repeated the call, the second would store an emptied list.
        Write([&](auto& d) { d.PlayerAmountToProgressMap = std::move(value); });
    }
    std::int64_t GetCooldownEndUnixTime() override { return Read().CooldownEndUnixTime; }
    void SetCooldownEndUnixTime(std::int64_t value) override {
        Write([&](auto& d) { d.CooldownEndUnixTime = value; });
    }

private:
    BattleRoyaleInstanceCustomData Read();
    // Every setter passes through here, and each call saves on its own: setting the attempt and
    // then the progress saves twice, with a moment in between when only the first is stored. The
    // change is applied before Save so that the log and the settings both see the new value.
    template <class F> void Write(F&& change) {
        std::shared_ptr<BattleRoyaleInstanceCustomData> data = Data();
        if (!data) return;
        change(*data);
        Save(*data);
    }
    // Expects the record to be changed already; the argument is used for the log line, not as the
    // thing to store.
    void Save(const BattleRoyaleInstanceCustomData& data);

    // May be null, in which case changes stay in the active instance's memory and no save is
    // requested.
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    // Decides through HasActiveFeature whether there is a run at all; a null activation counts as
    // none.
    std::shared_ptr<IBattleRoyaleActivation> activation_;
    KorvaneModules::FeatureManager::FeatureHandler featureHandler_;
};

// Builds the feature side in its constructor and offers the results as public members, so they are
// ready as soon as the composer exists.
class BattleRoyaleFeatureSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The analytics argument may be null, since the handler tests it. The feature manager may not:
    // the feature events subscribe to its signals during construction.
    BattleRoyaleFeatureSystemComposer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics);

    // The products are exposed as interfaces, and the concrete classes stay a detail of the
    // composer. Several hold one another, for example the activator holds the activation, so
    // replacing a member here later would not change what the others use.
    std::shared_ptr<IBattleRoyaleFeatureHandler> featureHandler;
    std::shared_ptr<IBattleRoyaleActivation> activation;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> featureDataRetriever;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyalePersistedState> persistedState;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureEvents> featureEvents;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleActiveFeatureQuerier> activeFeatureQuerier;
    std::shared_ptr<IBattleRoyaleActivator> activator;
};

} // namespace Client::BattleRoyale::Feature
