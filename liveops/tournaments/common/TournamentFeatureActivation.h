/*
 * Connects a tournament to the feature manager and answers whether the player may join, has joined
 * and should see the info screen. The activation template is the centre: it fetches the instance
 * data, changes it in place and has the user settings written. The two getters and the enabler
 * wrap it behind interfaces without template parameters, so their callers need not know the
 * concrete data types. The info view model goes to the manager directly, because its counter
 * belongs to the feature type. Level requirements and input blocking share no state with the
 * activation.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/tournaments/TournamentCustomData.h"
#include "platform/engine/core/Signal.h"
#include "services/user_settings/IUserSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace KorvaneModules::TournamentCommon {

// Per-instance data from the back end: what the tournament counts.
struct TournamentFeatureMetaData : FeatureManager::DataClasses::FeatureMetaData {
    // May be absent from the back end's data; the objective type getter then returns an empty
    // string.
    std::optional<std::string> ObjectiveType;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentFeatureMetaData>& r);

class ITournamentCommonConfig {
public:
    virtual ~ITournamentCommonConfig() = default;
    // An upper limit on views: with none seen yet, a value of 0 or less already keeps the screen
    // hidden.
    virtual std::int32_t TimesToShowInfoView() const = 0;
};

class IConfigWithLevelRequired {
public:
    virtual ~IConfigWithLevelRequired() = default;
    virtual std::int32_t LevelRequired() const = 0;
    virtual void SetLevelRequired(std::int32_t value) = 0;
};

// In meta data, -1 stands for "the configuration's value".
class IConfigWithMinimumLevelsRemaining {
public:
    virtual ~IConfigWithMinimumLevelsRemaining() = default;
    virtual std::int32_t MinimumLevelsRemaining() const = 0;
    virtual void SetMinimumLevelsRemaining(std::int32_t value) = 0;
};

// The virtual bases let a configuration class inherit either part by a second path and still hold
// one copy of it, so converting to that part stays unambiguous.
class IConfigWithLevelRequirements : public virtual IConfigWithLevelRequired,
                                     public virtual IConfigWithMinimumLevelsRemaining {};

// The host game's level progress.
class IMainLevelsProgress {
public:
    virtual ~IMainLevelsProgress() = default;
    virtual std::int32_t MaxAvailableLevel() = 0;
    // An index, not a level number: the level rule adds 1 before comparing it with the required
    // level.
    virtual std::int32_t GetFarthestUnlockedLevelIndex() = 0;
};

class ITournamentFeatureInstanceCustomDataGetter {
public:
    virtual ~ITournamentFeatureInstanceCustomDataGetter() = default;
    // Null without an active instance.
    virtual std::shared_ptr<TournamentFeatureInstanceCustomData> Get() = 0;
};

class ITournamentFeatureObjectiveTypeGetter {
public:
    virtual ~ITournamentFeatureObjectiveTypeGetter() = default;
    // Empty both without an active instance and when the meta data names no objective.
    virtual std::string Get() = 0;
};

// The tournament's share of a feature activation. The activation's own operations are reached
// through Activation(): FeatureActivationBase implements IFeatureActivation directly, so this
// interface cannot derive from it a second time without two copies of every slot.
template <class TMetaData, class TInstanceData> class ITournamentFeatureActivation {
public:
    virtual ~ITournamentFeatureActivation() = default;
    virtual FeatureManager::IFeatureActivation& Activation() = 0;
    virtual std::shared_ptr<TMetaData> GetMetaData() = 0;
    virtual std::shared_ptr<TInstanceData> GetInstanceCustomData() = 0;
    // Empty both without instance data and before a bucket has been stored, so the result alone
    // does not tell the two apart.
    virtual std::string TournamentBucketID() = 0;
    virtual bool TriedToJoinTournament() = 0;
    virtual void SetTriedToJoinTournament() = 0;
    virtual bool CanJoinTournament() = 0;
    virtual void SetCanJoinTournament() = 0;
    virtual bool HasJoinedTournament() = 0;
    virtual bool TournamentIsInProgress() = 0;
    // Stores the bucket together with the current feature id, which is what HasJoinedTournament()
    // looks at.
    virtual void SetHasJoinedTournament(const std::string& tournamentBucketId) = 0;
    // Both need an active instance.
    virtual void SetTournamentStarted(bool value) = 0;
    virtual bool GetTournamentStarted() = 0;
    virtual bool TournamentShouldEnd() = 0;
};

// A tournament's activation: never a local feature; its instance state read and written through
// the manager on each call, and every setter saves the local settings at once.
template <class TMetaData, class TInstanceData>
class TournamentFeatureActivationBase : public FeatureManager::FeatureActivationBase<TMetaData>,
                                        public ITournamentFeatureActivation<TMetaData, TInstanceData> {
    // The custom data getter further down returns a TInstanceData pointer as this base, which
    // needs the inheritance.
    static_assert(std::is_base_of_v<TournamentFeatureInstanceCustomData, TInstanceData>);
    using Base = FeatureManager::FeatureActivationBase<TMetaData>;

public:
    TournamentFeatureActivationBase(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                    FeatureManager::FeatureHandler featureHandler,
                                    std::shared_ptr<Korvane::IUserSettings> userSettings)
        : Base(std::move(featureManager), std::move(featureHandler)), userSettings_(std::move(userSettings)) {
    }

    const std::shared_ptr<Korvane::IUserSettings>& UserSettings() const { return userSettings_; }

    FeatureManager::IFeatureActivation& Activation() override { return *this; }

    std::shared_ptr<TMetaData> GetMetaData() override {
        // Null is a normal answer here: there may be no active instance, or one without feature
        // data, which must be checked because the manager takes that data by reference.
        FeatureManager::ActivatedFeature active = Active();
        if (!active || !active->GetFeatureData()) return nullptr;
        // The base class depends on a template parameter, so its members are found only through
        // this->, and the template keyword makes the compiler read the following < as an argument
        // list.
        return this->featureManager->template GetFeatureInstanceMetaData<TMetaData>(
            *active->GetFeatureData());
    }

    std::shared_ptr<TInstanceData> GetInstanceCustomData() override {
        return this->template GetFeatureInstanceData<TInstanceData>();
    }

    std::string TournamentBucketID() override {
        auto data = GetInstanceCustomData();
        return data ? data->TournamentBucketId.value_or(std::string()) : std::string();
    }

    bool TriedToJoinTournament() override {
        auto data = GetInstanceCustomData();
        // No instance data reads as false, the same as an attempt not yet made. The setter only
        // turns the flag on; this class has no call that clears it.
        return data && data->TriedToJoinTournament;
    }
    void SetTriedToJoinTournament() override {
        Update([](TInstanceData& data) { data.TriedToJoinTournament = true; });
    }
    bool CanJoinTournament() override {
        auto data = GetInstanceCustomData();
        return data && data->CanJoinTournament;
    }
    void SetCanJoinTournament() override {
        Update([](TInstanceData& data) { data.CanJoinTournament = true; });
    }
    bool HasJoinedTournament() override {
        auto data = GetInstanceCustomData();
        // An empty id counts as not joined, so joining takes effect only if FeatureID() was not
        // empty when SetHasJoinedTournament() ran. The id is not compared with the current one.
        return data && data->JoinedInstanceId && !data->JoinedInstanceId->empty();
    }
    // The active check comes first, so the end condition is evaluated only for an active feature.
    bool TournamentIsInProgress() override { return this->HasActiveFeature() && !TournamentShouldEnd(); }
    void SetHasJoinedTournament(const std::string& tournamentBucketId) override {
        // Read once before the update, so the lambda only assigns; both fields change before the
        // single save.
        const std::string instanceId = this->FeatureID();
        Update([&](TInstanceData& data) {
            data.JoinedInstanceId = instanceId;
            data.TournamentBucketId = tournamentBucketId;
        });
    }
    void SetTournamentStarted(bool value) override {
        Update([value](TInstanceData& data) { data.TournamentStarted = value; });
    }
    bool GetTournamentStarted() override {
        auto data = GetInstanceCustomData();
        return data && data->TournamentStarted;
    }
    bool TournamentShouldEnd() override { return this->ShouldDeactivateFeature(); }

protected:
    std::int32_t LocalFeatureDuration() override { return 0; }
    bool ShouldActivateLocalFeatureInternal(std::int32_t) override { return false; }

private:
    // Asks for the activated feature only when there is one, and gives callers a single null to
    // test for.
    FeatureManager::ActivatedFeature Active() {
        if (!this->HasActiveFeature()) return nullptr;
        return this->featureManager->GetActivatedFeature(this->featureHandler);
    }
    // The one path by which the setters write. Without instance data the change is dropped
    // silently and nothing is saved, so a caller that must know has to read the value back. The
    // change works on the object behind the shared pointer, and the save must follow it, or the
    // settings would be written with the old value.
    template <class F> void Update(F&& change) {
        auto data = GetInstanceCustomData();
        if (!data) return;
        change(*data);
        userSettings_->SaveLocalSettings();
    }

    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

template <class TMetaData, class TInstanceData>
class TournamentFeatureInstanceCustomDataGetter final : public ITournamentFeatureInstanceCustomDataGetter {
public:
    explicit TournamentFeatureInstanceCustomDataGetter(
        std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation)
        : activation_(std::move(activation)) {}
    std::shared_ptr<TournamentFeatureInstanceCustomData> Get() override {
        // Converts the concrete instance data to its common base; a null stays null.
        return activation_->GetInstanceCustomData();
    }

private:
    std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation_;
};

template <class TMetaData, class TInstanceData>
class TournamentFeatureObjectiveTypeGetter final : public ITournamentFeatureObjectiveTypeGetter {
    // Get() reads ObjectiveType from the concrete meta data, so that type must carry the common
    // fields.
    static_assert(std::is_base_of_v<TournamentFeatureMetaData, TMetaData>);

public:
    explicit TournamentFeatureObjectiveTypeGetter(
        std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation)
        : activation_(std::move(activation)) {}
    std::string Get() override {
        auto metaData = activation_->GetMetaData();
        // Missing meta data and a missing objective both end as an empty string, so callers need
        // no null check.
        return metaData ? metaData->ObjectiveType.value_or(std::string()) : std::string();
    }

private:
    std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation_;
};

// Lets level completion open the tournament for joining without knowing the tournament's data
// types.
class ILevelCompleteTournamentEnabler {
public:
    virtual ~ILevelCompleteTournamentEnabler() = default;
    virtual void SetCanJoinTournament() = 0;
};

template <class TMetaData, class TInstanceData>
class LevelCompleteTournamentEnabler final : public ILevelCompleteTournamentEnabler {
public:
    explicit LevelCompleteTournamentEnabler(
        std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation)
        : activation_(std::move(activation)) {}
    // Saves only on the first change.
    void SetCanJoinTournament() override {
        // The active check is needed as well as the flag: without an instance CanJoinTournament()
        // is false too, and would let the call through to no purpose.
        if (activation_->Activation().HasActiveFeature() && !activation_->CanJoinTournament())
            activation_->SetCanJoinTournament();
    }

private:
    std::shared_ptr<ITournamentFeatureActivation<TMetaData, TInstanceData>> activation_;
};

class ITournamentInfoViewModel {
public:
    virtual ~ITournamentInfoViewModel() = default;
    virtual bool ShouldShowInfoView() = 0;
    virtual void MarkInfoViewAsSeen() = 0;
};

// The info screen is shown the configured number of times per feature type, across instances.
template <class T, class U> class TournamentInfoViewModel final : public ITournamentInfoViewModel {
    // The view counter is a field of the common type data, so T must derive from it.
    static_assert(std::is_base_of_v<TournamentCommonTypeCustomData, T>);

public:
    TournamentInfoViewModel(std::shared_ptr<Configuration::IConfigGetter<ITournamentCommonConfig>> config,
                            std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                            FeatureManager::FeatureHandler featureHandler,
                            std::shared_ptr<Korvane::IUserSettings> userSettings)
        : config_(std::move(config)), featureManager_(std::move(featureManager)),
          featureHandler_(std::move(featureHandler)), userSettings_(std::move(userSettings)) {}

    bool ShouldShowInfoView() override {
        auto config = config_->Get();
        auto data = TypeData();
        // Missing type data counts as no views. With a limit of 2, the counts 0 and 1 show the
        // screen and 2 does not; without a configuration it stays hidden.
        const std::int32_t seen = data ? data->TimesSeenInfoView : 0;
        return config && seen < config->TimesToShowInfoView();
    }
    void MarkInfoViewAsSeen() override {
        // Without type data there is nowhere to count, so the call returns without saving. Each
        // call adds one view, so call it once per showing.
        auto data = TypeData();
        if (!data) return;
        ++data->TimesSeenInfoView;
        userSettings_->SaveLocalSettings();
    }

    // Null when the manager has no type data for the handler or when that data is not a T.
    std::shared_ptr<T> TypeData() {
        return std::dynamic_pointer_cast<T>(featureManager_->GetFeatureTypeCustomData(featureHandler_));
    }
    std::shared_ptr<U> InstanceData() {
        FeatureManager::ActivatedFeature active = featureManager_->GetActivatedFeature(featureHandler_);
        // The cast gives null for instance data of another type, so a null does not prove that no
        // feature is active.
        return active ? std::dynamic_pointer_cast<U>(active->GetCustomInstanceData()) : nullptr;
    }

private:
    std::shared_ptr<Configuration::IConfigGetter<ITournamentCommonConfig>> config_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    FeatureManager::FeatureHandler featureHandler_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class IFeatureLevelRequirements {
public:
    virtual ~IFeatureLevelRequirements() = default;
    // The pointer may be null, and is used only during the call in the implementation below.
    virtual bool AreLevelRequirementsFulfilled(const IConfigWithMinimumLevelsRemaining* metaData) = 0;
};

// Both rules: enough levels left to play (unless none are asked for) and the level reached.
bool LevelRequirementsFulfilled(std::int32_t farthestUnlockedIndex, std::int32_t maxAvailableLevel,
                                std::int32_t metaMinimumLevelsRemaining,
                                std::int32_t configMinimumLevelsRemaining, std::int32_t levelRequired);

template <class TConfig> class FeatureLevelRequirements final : public IFeatureLevelRequirements {
    // Both the required level and the minimum of remaining levels are read from the one
    // configuration object.
    static_assert(std::is_base_of_v<IConfigWithLevelRequirements, TConfig>);

public:
    FeatureLevelRequirements(std::shared_ptr<IMainLevelsProgress> levels,
                             std::shared_ptr<Configuration::IConfigGetter<TConfig>> config)
        : levels_(std::move(levels)), config_(std::move(config)) {}

    std::shared_ptr<TConfig> Config() { return config_->Get(); }

    // Without meta data the configuration's minimum holds.
    bool AreLevelRequirementsFulfilled(const IConfigWithMinimumLevelsRemaining* metaData) override {
        auto config = Config();
        // Without a configuration the requirements count as not met, whatever the meta data says.
        if (!config) return false;
        // All five arguments are 32-bit integers, so the compiler would not notice a swapped pair.
        // The -1 for missing meta data selects the configuration's minimum, whereas a 0 from the
        // meta data overrides it and asks for no remaining levels.
        return LevelRequirementsFulfilled(levels_->GetFarthestUnlockedLevelIndex(),
                                          levels_->MaxAvailableLevel(),
                                          metaData ? metaData->MinimumLevelsRemaining() : -1,
                                          config->MinimumLevelsRemaining(), config->LevelRequired());
    }

private:
    std::shared_ptr<IMainLevelsProgress> levels_;
    std::shared_ptr<Configuration::IConfigGetter<TConfig>> config_;
};

class IInputBlocker {
public:
    virtual ~IInputBlocker() = default;
    // Carries true when blocking starts and false when it ends. The implementation below keeps no
    // count: two overlapping routines can raise true, true, false, false, so a listener gets the
    // first false while the other still runs.
    virtual Engine::Signal<bool>& BlockingStateChanged() = 0;
    virtual Fibers::Routine BlockWhileRunning(Fibers::Routine routine) = 0;
};

// Every true is followed by one false: the exit handler fires when the routine ends and when its
// fiber is terminated.
class InputBlocker final : public IInputBlocker {
public:
    // A reference to a member, valid only as long as the blocker lives.
    Engine::Signal<bool>& BlockingStateChanged() override { return changed_; }
    Fibers::Routine BlockWhileRunning(Fibers::Routine routine) override;

private:
    Engine::Signal<bool> changed_;
};

} // namespace KorvaneModules::TournamentCommon
