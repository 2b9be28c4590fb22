/*
 * Declares the adapters through which the level climb reads and writes game state. The persisted
 * state funnels its getters and setters through a few private helpers that find the active record,
 * supply a fallback when there is none, and save after a change. The data retriever does the same
 * kind of lookup for the climb's meta data, and the event classes turn calls or manager notices
 * into signals. The composer owns the shared objects and publishes them as public fields, with one
 * handler and one activation behind them.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
// A forward declaration is enough because this header only stores shared pointers to it; the
// source file includes the full interface where it calls it.
class IUserSettings;
}

// The game's side of the level climb's persisted record, feature data and events.
namespace KorvaneModules::LevelClimb {

// The activated instance's record; every setter saves the local settings at once.
class LevelClimbPersistedState final : public ILevelClimbPersistedState {
public:
    // Any of the three may be null. Without a manager or handler there is no record, so reads give
    // fallbacks and writes are dropped; without settings, writes change the record but are not
    // saved.
    LevelClimbPersistedState(std::shared_ptr<Korvane::IUserSettings> userSettings,
                             std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                             std::shared_ptr<ILevelClimbFeatureHandler> featureHandler)
        : userSettings(std::move(userSettings)), featureManager(std::move(featureManager)),
          featureHandler(std::move(featureHandler)) {}

    // The way to tell a missing record from a stored value, since a getter's fallback can equal a
    // real value, such as a progression of 0.
    bool HasInstance() override { return GetData() != nullptr; }
    std::int32_t Progression() override { return Read(&LevelClimbFeatureInstanceData::Progression, 0); }
    void SetProgression(std::int32_t v) override { Write(&LevelClimbFeatureInstanceData::Progression, v); }
    std::int32_t DefaultProgression() override {
        return Read(&LevelClimbFeatureInstanceData::DefaultProgression, 0);
    }
    // Leaves the current progression alone; the new default takes effect at the next
    // ResetProgression.
    void SetDefaultProgression(std::int32_t v) override {
        Write(&LevelClimbFeatureInstanceData::DefaultProgression, v);
    }
    std::int32_t Tier() override { return Read(&LevelClimbFeatureInstanceData::Tier, 0); }
    void SetTier(std::int32_t v) override { Write(&LevelClimbFeatureInstanceData::Tier, v); }
    std::int32_t PreviousTier() override { return Read(&LevelClimbFeatureInstanceData::PreviousTier, 0); }
    void SetPreviousTier(std::int32_t v) override { Write(&LevelClimbFeatureInstanceData::PreviousTier, v); }
    // Empty when there is no record or no id was stored. LevelClimbFeatureActivator takes an empty
    // id to mean that no tournament is open, and only then lets a climb that has run out be
    // deactivated.
    std::string CurrentTournamentId() override {
        return Text(&LevelClimbFeatureInstanceData::CurrentTournamentId);
    }
    // Wrapped in an optional to match the field's type. Storing an empty string leaves the
    // optional set, yet it reads back the same as an unset one.
    void SetCurrentTournamentId(std::string v) override {
        Write(&LevelClimbFeatureInstanceData::CurrentTournamentId, std::optional<std::string>(std::move(v)));
    }
    std::string TournamentBucketId() override {
        return Text(&LevelClimbFeatureInstanceData::TournamentBucketId);
    }
    void SetTournamentBucketId(std::string v) override {
        Write(&LevelClimbFeatureInstanceData::TournamentBucketId, std::optional<std::string>(std::move(v)));
    }
    bool StartedNextStage() override { return Read(&LevelClimbFeatureInstanceData::StartedNextStage, false); }
    void SetStartedNextStage(bool v) override { Write(&LevelClimbFeatureInstanceData::StartedNextStage, v); }
    // Falls back to -1 and not 0, so a missing record is not mistaken for a stored 0.
    std::int32_t PositionOnTournamentEnd() override {
        return Read(&LevelClimbFeatureInstanceData::PositionOnTournamentEnd, -1);
    }
    void SetPositionOnTournamentEnd(std::int32_t v) override {
        Write(&LevelClimbFeatureInstanceData::PositionOnTournamentEnd, v);
    }
    std::string LastClaimedTournamentID() override {
        return Text(&LevelClimbFeatureInstanceData::LastClaimedTournamentID);
    }
    void SetLastClaimedTournamentID(std::string v) override {
        Write(&LevelClimbFeatureInstanceData::LastClaimedTournamentID,
              std::optional<std::string>(std::move(v)));
    }
    bool HasShownRequirementsView() override {
        return Read(&LevelClimbFeatureInstanceData::HasShownRequirementsView, false);
    }
    void SetHasShownRequirementsView(bool v) override {
        Write(&LevelClimbFeatureInstanceData::HasShownRequirementsView, v);
    }
    // Without a record the state reads as New, so check HasInstance where that difference matters.
    LevelClimbEndState EndState() override {
        return Read(&LevelClimbFeatureInstanceData::EndState, LevelClimbEndState::New);
    }
    void SetEndState(LevelClimbEndState v) override { Write(&LevelClimbFeatureInstanceData::EndState, v); }
    bool HasUnsubmittedProgression() override {
        return Read(&LevelClimbFeatureInstanceData::HasUnsubmittedProgression, false);
    }
    void SetHasUnsubmittedProgression(bool v) override {
        Write(&LevelClimbFeatureInstanceData::HasUnsubmittedProgression, v);
    }
    bool HasClaimedParticipationRewards() override {
        return Read(&LevelClimbFeatureInstanceData::HasClaimedParticipationRewards, false);
    }
    void SetHasClaimedParticipationRewards(bool v) override {
        Write(&LevelClimbFeatureInstanceData::HasClaimedParticipationRewards, v);
    }
    bool ShouldEnd() override { return Read(&LevelClimbFeatureInstanceData::ShouldEnd, false); }
    void SetShouldEnd(bool v) override { Write(&LevelClimbFeatureInstanceData::ShouldEnd, v); }
    // The fallback is -1 because 0 could be a real level index.
    std::int32_t LevelReachedWhenJoining() override {
        return Read(&LevelClimbFeatureInstanceData::LevelReachedWhenJoining, -1);
    }
    void SetLevelReachedWhenJoining(std::int32_t v) override {
        Write(&LevelClimbFeatureInstanceData::LevelReachedWhenJoining, v);
    }
    void ResetProgression() override;

private:
    // Null without an active instance whose record is a level climb record.
    std::shared_ptr<LevelClimbFeatureInstanceData> GetData();
    void Save();
    // Takes a pointer to the member, so one function serves the plain fields. T is deduced from
    // both arguments, which means the fallback must have exactly the field's type. The value is
    // returned as a copy.
    template <class T> T Read(T LevelClimbFeatureInstanceData::*field, T fallback) {
        auto data = GetData();
        return data ? (*data).*field : fallback;
    }
    // Joins two cases into an empty string: no record, and a record whose optional field is unset.
    std::string Text(std::optional<std::string> LevelClimbFeatureInstanceData::*field) {
        auto data = GetData();
        return data ? ((*data).*field).value_or(std::string()) : std::string();
    }
    // Without a record the value is dropped silently and nothing is saved. There is no comparison
    // with the old value, so writing an equal one saves again, and setting three fields in a row
    // saves three times. V is separate from T, so the value only has to be assignable to the
    // field.
    template <class T, class V> void Write(T LevelClimbFeatureInstanceData::*field, V value) {
        if (auto data = GetData()) {
            (*data).*field = std::move(value);
            // Comes after the assignment, so the saved settings can include the new value.
            Save();
        }
    }

    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
    // Serves as the key for asking the manager about this feature.
    std::shared_ptr<ILevelClimbFeatureHandler> featureHandler;
};

// Answers each question with a new lookup, so two calls may describe different climbs if one ended
// in between. When no climb is active the answers come from a default-constructed
// LevelClimbMetaData.
class LevelClimbFeatureDataRetriever final : public ILevelClimbFeatureDataRetriever {
public:
    LevelClimbFeatureDataRetriever(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<ILevelClimbFeatureHandler> featureHandler)
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler)) {}
    // Dereferences without a check because GetMetaData falls back to a default object. The
    // temporary pointer keeps that object alive until the value has been copied out.
    std::int32_t NumberOfWinners() override { return GetMetaData()->NumberOfWinners; }
    std::vector<LevelClimbTierData> Tiers() override;
    bool LocalMode() override { return GetMetaData()->LocalMode; }

private:
    // The active instance's meta data, or one with the defaults.
    std::shared_ptr<LevelClimbMetaData> GetMetaData();

    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<ILevelClimbFeatureHandler> featureHandler;
};

// Narrows the game's main level progression to the two numbers the climb asks for, reading them on
// each call without storing them.
class LevelClimbMainLevelsProgressionAdapter final : public ILevelClimbMainLevelsProgression {
public:
    explicit LevelClimbMainLevelsProgressionAdapter(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels)
        : mainLevels(std::move(mainLevels)) {}
    std::int32_t GetCurrentLevelIndex() override;
    std::int32_t GetTotalLevelCount() override;

private:
    // Must not be null, since both methods call through it unchecked.
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels;
};

class ILevelClimbMetaDataProvider {
public:
    virtual ~ILevelClimbMetaDataProvider() = default;
    virtual std::shared_ptr<LevelClimbMetaData> MetaData() = 0;
};

// Forwards to the activation on each call. Unlike LevelClimbFeatureDataRetriever it adds no
// defaults of its own, so callers get exactly what the activation returns, and the activation must
// not be null.
class LevelClimbMetaDataProvider final : public ILevelClimbMetaDataProvider {
public:
    explicit LevelClimbMetaDataProvider(std::shared_ptr<ILevelClimbActivation> activation)
        : activation(std::move(activation)) {}
    std::shared_ptr<LevelClimbMetaData> MetaData() override { return activation->GetMetaData(); }

private:
    std::shared_ptr<ILevelClimbActivation> activation;
};

// Passes on the manager's activation notices for this feature only. Listeners subscribe to the two
// signals here and so need no type check of their own.
class LevelClimbFeatureEvents final : public ILevelClimbFeatureEvents {
public:
    LevelClimbFeatureEvents(
        const std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager>& featureManager,
        std::shared_ptr<ILevelClimbFeatureHandler> featureHandler);
    // Hands out a reference to a member, so it is valid only while this object lives.
    Engine::Signal<>& FeatureActivated() override { return activated_; }
    Engine::Signal<>& FeatureDeactivated() override { return deactivated_; }

private:
    // Called from both manager callbacks, so activation and deactivation follow the same rule.
    bool IsLevelClimb(const KorvaneModules::FeatureManager::ActivatedFeatureInstanceData& instance) const;

    std::shared_ptr<ILevelClimbFeatureHandler> featureHandler;
    // Declared before the subscriptions. Members are destroyed in reverse order, so the
    // subscriptions go first, while the signals their callbacks raise still exist.
    Engine::Signal<> activated_, deactivated_;
    Engine::Subscription onActivated_, onDeactivated_;
};

// Separates listening from announcing: code that runs the tournament calls the Invoke methods, and
// listeners use the signals. Nothing here enforces an order or stops an event from being raised
// twice.
class ILevelClimbTournamentEvents {
public:
    virtual ~ILevelClimbTournamentEvents() = default;
    virtual Engine::Signal<>& JoinedTournament() = 0;
    virtual Engine::Signal<>& EndedTournament() = 0;
    virtual void InvokeJoined() = 0;
    virtual void InvokeEnding() = 0;
    virtual void InvokeEnded() = 0;
};

class LevelClimbTournamentEvents final : public ILevelClimbTournamentEvents {
public:
    Engine::Signal<>& JoinedTournament() override { return joined_; }
    Engine::Signal<>& EndedTournament() override { return ended_; }
    // Not part of the interface, so only code holding the concrete class can listen for the
    // ending, although InvokeEnding can be called through the interface.
    Engine::Signal<>& EndingTournament() { return ending_; }
    void InvokeJoined() override { joined_.Raise(); }
    void InvokeEnding() override { ending_.Raise(); }
    void InvokeEnded() override { ended_.Raise(); }

private:
    // Three independent signals: raising the ended one does not raise the ending one first.
    Engine::Signal<> joined_, ending_, ended_;
};

// Combines the leaderboard's score and rank with the reward rules. It stores no result, so the
// answers change as soon as the leaderboard or the claim state does.
class LevelClimbUnclaimedRewards final {
public:
    // Both arguments must be non-null, because the methods use them unchecked. Only a missing
    // leaderboard is handled, as having no rewards.
    LevelClimbUnclaimedRewards(std::shared_ptr<ILevelClimbRewards> rewards,
                               std::shared_ptr<ILevelClimbTournamentAggregate> tournament)
        : rewards(std::move(rewards)), tournament(std::move(tournament)) {}
    // A finisher within the rewarded ranks whose reward is not claimed yet.
    bool HasUnclaimed();
    std::vector<GameItems::GameItemAmount> GetUnclaimedRewards();
    // Takes any rank, not just the player's own, and applies neither the finishing test nor the
    // claim test.
    std::vector<GameItems::GameItemAmount> GetRankRewards(std::int32_t rank);

private:
    std::shared_ptr<ILevelClimbRewards> rewards;
    std::shared_ptr<ILevelClimbTournamentAggregate> tournament;
};

// Starts a scheduled climb once the player has reached its level, and ends one that has run out
// while no tournament of it is open.
class LevelClimbFeatureActivator final : public FeatureActivation::IFeatureActivator {
public:
    // Both are used unchecked in Run, so neither may be null. The composer passes the same objects
    // it publishes, so the activator sees every change made through them.
    LevelClimbFeatureActivator(std::shared_ptr<LevelClimbActivation> activation,
                               std::shared_ptr<ILevelClimbPersistedState> state)
        : activation(std::move(activation)), state(std::move(state)) {}
    std::string Name() const override { return "LevelClimbFeatureActivator"; }
    void Run() override;

private:
    std::shared_ptr<LevelClimbActivation> activation;
    // Read only for the current tournament id, which holds back the end of a climb while it is not
    // empty.
    std::shared_ptr<ILevelClimbPersistedState> state;
};

// Does all its work in the constructor; afterwards the public fields are the result.
// RegisterLevelClimbGameTypes registers most of them by name, so renaming one means changing that
// list too.
class LevelClimbFeatureSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LevelClimbFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<ILevelClimbMetaDataUpgrader> metaDataUpgrader,
        std::shared_ptr<ILevelClimbConfigProvider> configProvider,
        std::shared_ptr<ILevelClimbClientConfigProvider> clientConfigProvider,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics,
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevels,
        const std::shared_ptr<FeatureActivation::IFeatureActivatorRegistry>& activatorRegistry);

    std::shared_ptr<ILevelClimbFeatureHandler> featureHandler;
    // The concrete type, which the activator needs; activeFeatureQuerier and levelClimbActivation
    // refer to this same object.
    std::shared_ptr<LevelClimbActivation> activation;
    std::shared_ptr<ILevelClimbActiveFeatureQuerier> activeFeatureQuerier;
    std::shared_ptr<ILevelClimbActivation> levelClimbActivation;
    std::shared_ptr<ILevelClimbFeatureEvents> featureEvents;
    std::shared_ptr<ILevelClimbFeatureDataRetriever> dataRetriever;
    std::shared_ptr<ILevelClimbPersistedState> persistedState;
    // Null when the composer was given no main level progression, so users of this field must
    // allow for that.
    std::shared_ptr<ILevelClimbMainLevelsProgression> mainLevelsProgression;
    // The package writes nothing in this game.
    std::shared_ptr<ILogger> logger;
    // Shared with the activator registry when there is one, and kept here in either case.
    std::shared_ptr<LevelClimbFeatureActivator> activator;
};

// Registers the climb's own types first through RegisterLevelClimbTypes, then adds the game's
// configuration module, interfaces and composers, so a caller needs only this one call for both.
void RegisterLevelClimbGameTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelClimb
