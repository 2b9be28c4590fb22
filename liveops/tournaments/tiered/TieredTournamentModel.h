/*
 * Gives access to a tiered tournament's progress through three layers. The provider finds the
 * active feature's records and caches them until a feature of its type is activated. The two
 * models read and write those records and save the user settings, one for the current instance and
 * one for the tier across instances. The score submitter and the feature handler base build on
 * these. A game supplies its own record types, the tier and score resolvers, and whatever it wants
 * done after a submission.
 */
#pragma once

// The tiered tournament's saved progress: per instance the join, score and ranks, per feature type
// the tier and the last final ranks the next tier is resolved from.

#include "core/fibers/Routine.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/tournaments/TournamentCustomData.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Korvane {
// A forward declaration is enough, as the header only holds shared pointers to it.
class IUserSettings;
}

namespace KorvaneModules::TieredTournament {

using FeatureManager::IFeatureManager;
using FeatureManager::IFeatureTypeHandler;

class ITieredTournamentFeatureDataProvider {
public:
    virtual ~ITieredTournamentFeatureDataProvider() = default;
    // Forgets the cached records and id, so that the next getter looks them up again.
    virtual void ClearCache() = 0;
    // Null when no feature is active or its record is of another type.
    virtual std::shared_ptr<TieredTournamentInstanceCustomData> GetInstanceCustomData() = 0;
    virtual std::shared_ptr<TieredTournamentTypeCustomData> GetTypeCustomData() = 0;
    virtual std::optional<std::string> GetFeatureId() = 0;
    // 0 without an active feature, which makes TournamentFinished true, since any current time
    // lies beyond it.
    virtual std::int64_t GetFeatureEndTimestamp() = 0;
    // Unix seconds on the feature manager's server clock once it has one, else the wall clock:
    // the end times are the server's, and a device clock set ahead would end a tournament early.
    virtual std::int64_t GetCurrentUnixTime() = 0;
};

// A game derives its provider from this with its own instance and type records.
template <class TInstanceData, class TTypeData>
class TieredTournamentFeatureDataProvider : public virtual ITieredTournamentFeatureDataProvider {
public:
    TieredTournamentFeatureDataProvider(std::shared_ptr<IFeatureManager> featureManager,
                                        std::shared_ptr<IFeatureTypeHandler> featureHandler,
                                        std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock =
                                            std::make_shared<RuntimeTools::KorvaneDateTime>())
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler)),
          clock(std::move(clock)) {
        // Goes through this because the parameter of the same name has just been moved from. The
        // callback keeps a raw pointer to this object, so it must not run once the object is gone.
        activated_ = this->featureManager->OnFeatureActivated().Subscribe(
            [this](const FeatureManager::ActivatedFeatureInstanceData& instance) {
                OnFeatureActivated(instance);
            });
    }

    void ClearCache() override {
        instanceData = nullptr;
        typeData = nullptr;
        featureId.reset();
    }

    std::shared_ptr<TInstanceData> GetTypedInstanceCustomData() {
        // Only a found record is cached. A null result is looked up again on the next call, so
        // asking before the feature is active does no lasting harm.
        if (instanceData) return instanceData;
        auto instance = GetInstanceData();
        if (!instance) return nullptr;
        // The cast shares the instance's own record instead of copying it, so what the model
        // writes lands in that object. A record of another type gives null.
        instanceData = std::dynamic_pointer_cast<TInstanceData>(instance->GetCustomInstanceData());
        return instanceData;
    }
    std::shared_ptr<TTypeData> GetTypedTypeCustomData() {
        if (typeData) return typeData;
        // Needs no active instance: the type record is looked up by handler alone, so tier data
        // can be asked for between tournaments.
        typeData =
            std::dynamic_pointer_cast<TTypeData>(featureManager->GetFeatureTypeCustomData(featureHandler));
        return typeData;
    }

    std::shared_ptr<TieredTournamentInstanceCustomData> GetInstanceCustomData() override {
        return GetTypedInstanceCustomData();
    }
    std::shared_ptr<TieredTournamentTypeCustomData> GetTypeCustomData() override {
        return GetTypedTypeCustomData();
    }
    std::optional<std::string> GetFeatureId() override {
        if (featureId) return featureId;
        auto instance = GetInstanceData();
        // The id is kept only once the instance has its feature data; until then each call tries
        // again and returns nothing.
        if (instance && instance->GetFeatureData()) featureId = instance->Id();
        return featureId;
    }
    std::int64_t GetFeatureEndTimestamp() override {
        // Read anew on each call and never cached, so a changed end time takes effect at once.
        auto instance = GetInstanceData();
        if (!instance || !instance->GetFeatureData()) return 0;
        return instance->GetFeatureData()->CorrectedEndUnixTime();
    }
    std::int64_t GetCurrentUnixTime() override {
        const std::int32_t server = featureManager->ServerTime();
        // A server time of 0 or less means there is none yet, and the clock's UTC seconds are
        // used.
        return server > 0 ? server : clock->UtcNow().ToUnixTimeSeconds();
    }

protected:
    std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData> GetInstanceData() {
        // Asked first, so that the activated feature is fetched only when there is one.
        if (!featureManager->HasActiveFeature(featureHandler)) return nullptr;
        return featureManager->GetActivatedFeature(featureHandler);
    }

    std::shared_ptr<IFeatureManager> featureManager;
    std::shared_ptr<IFeatureTypeHandler> featureHandler;
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock;
    // Null means not looked up yet, or not found. ClearCache has to reset all three cached values
    // together, or the id and the records could belong to different instances.
    std::shared_ptr<TInstanceData> instanceData;
    std::shared_ptr<TTypeData> typeData;
    std::optional<std::string> featureId;

private:
    void OnFeatureActivated(const FeatureManager::ActivatedFeatureInstanceData& instance) {
        // Activations of other feature types leave the cache alone. A missing type name is
        // compared as an empty one.
        if (instance.FeatureTypeName.value_or("") == featureHandler->FeatureType()) ClearCache();
    }

    // Declared last and therefore destroyed first, before the members that the callback reaches.
    Engine::Subscription activated_;
};

// The records read anew on every use: a new instance brings a new record.
class TieredTournamentModelBase {
public:
    TieredTournamentModelBase(std::shared_ptr<ITieredTournamentFeatureDataProvider> featureDataProvider,
                              std::shared_ptr<Korvane::IUserSettings> userSettings)
        : featureDataProvider(std::move(featureDataProvider)), userSettings(std::move(userSettings)) {}
    virtual ~TieredTournamentModelBase() = default;

protected:
    // Goes through the provider each time, so a model must not hold on to the pointer across an
    // activation.
    std::shared_ptr<TieredTournamentInstanceCustomData> InstanceData() const {
        return featureDataProvider->GetInstanceCustomData();
    }
    std::shared_ptr<TieredTournamentTypeCustomData> TypeData() const {
        return featureDataProvider->GetTypeCustomData();
    }
    // Virtual so that the tier model can update its record just before the settings are written.
    virtual void Save();

    std::shared_ptr<ITieredTournamentFeatureDataProvider> featureDataProvider;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
};

class ITieredTournamentModel {
public:
    virtual ~ITieredTournamentModel() = default;
    virtual std::optional<std::string> FeatureId() = 0;
    virtual bool JoinedTournament() = 0;
    virtual bool TournamentFinished() = 0;
    // Joined and not past the end; the submitter sends no score unless this holds.
    virtual bool TournamentInProgress() = 0;
    virtual std::optional<std::string> TournamentBucketId() = 0;
    virtual std::int64_t JoinTimestamp() = 0;
    virtual std::int32_t Score() = 0;
    // Each setter saves at once, so changing two values through two setters saves twice.
    virtual void SetScore(std::int32_t value) = 0;
    virtual std::int32_t LastScore() = 0;
    virtual void SetLastScore(std::int32_t value) = 0;
    virtual std::int32_t Rank() = 0;
    virtual void SetRank(std::int32_t value) = 0;
    virtual std::int32_t LastRank() = 0;
    virtual void SetLastRank(std::int32_t value) = 0;
    virtual bool FinalRankPresented() = 0;
    virtual void SetFinalRankPresented(bool value) = 0;
    // Stamps the join with the provider's current time and saves the three values together. An
    // unset or empty instance id leaves the player not joined.
    virtual void SetJoinedTournament(const std::optional<std::string>& joinedInstanceId,
                                     const std::optional<std::string>& bucketId) = 0;
    // Clears the join but not the scores or ranks, so a new join does not start from zero by this
    // call alone.
    virtual void ResetTournament() = 0;
};

// The interface is a virtual base, so a game's model can derive from this class and from an
// extended interface and still have a single ITieredTournamentModel.
class TieredTournamentModel : public TieredTournamentModelBase, public virtual ITieredTournamentModel {
public:
    using TieredTournamentModelBase::TieredTournamentModelBase;

    std::optional<std::string> FeatureId() override { return featureDataProvider->GetFeatureId(); }
    bool JoinedTournament() override;
    bool TournamentFinished() override;
    // Both halves are evaluated on each call, so the answer flips to false by itself when the end
    // time passes.
    bool TournamentInProgress() override { return JoinedTournament() && !TournamentFinished(); }
    std::optional<std::string> TournamentBucketId() override { return InstanceData()->TournamentBucketId; }
    std::int64_t JoinTimestamp() override { return InstanceData()->JoinTimestamp; }
    std::int32_t Score() override { return InstanceData()->Score; }
    void SetScore(std::int32_t value) override;
    std::int32_t LastScore() override { return InstanceData()->LastScore; }
    void SetLastScore(std::int32_t value) override;
    std::int32_t Rank() override { return InstanceData()->Rank; }
    void SetRank(std::int32_t value) override;
    std::int32_t LastRank() override { return InstanceData()->LastRank; }
    void SetLastRank(std::int32_t value) override;
    bool FinalRankPresented() override { return InstanceData()->FinalRankPresented; }
    void SetFinalRankPresented(bool value) override;
    void SetJoinedTournament(const std::optional<std::string>& joinedInstanceId,
                             const std::optional<std::string>& bucketId) override;
    void ResetTournament() override;
};

// Works out the tier from whatever the implementation reads; the tier model calls it on each save
// and stores the result.
class ITieredTournamentTierResolver {
public:
    virtual ~ITieredTournamentTierResolver() = default;
    virtual std::int32_t Resolve() = 0;
};

class ITieredTournamentTierModel {
public:
    virtual ~ITieredTournamentTierModel() = default;
    virtual std::int32_t Tier() = 0;
    virtual void IncrementTimesJoined() = 0;
    virtual void AddFinalRank(std::int32_t finalRank) = 0;
};

// The stored tier is re-resolved on each save: after a join is counted and after a final rank,
// so a join sends the tier resolved at the event before it.
class TieredTournamentTierModel : public TieredTournamentModelBase, public ITieredTournamentTierModel {
public:
    // The length of the stored rank history. AddFinalRank removes at most one rank per call, which
    // is enough as it also adds just one.
    static constexpr std::size_t MaxFinalRanks = 5;

    TieredTournamentTierModel(std::shared_ptr<ITieredTournamentFeatureDataProvider> featureDataProvider,
                              std::shared_ptr<Korvane::IUserSettings> userSettings,
                              std::shared_ptr<ITieredTournamentTierResolver> tierResolver)
        : TieredTournamentModelBase(std::move(featureDataProvider), std::move(userSettings)),
          tierResolver(std::move(tierResolver)) {}

    // The stored value, not a fresh resolve, so it changes only when this model saves.
    std::int32_t Tier() override { return TypeData()->Tier; }
    void IncrementTimesJoined() override;
    void AddFinalRank(std::int32_t finalRank) override;

protected:
    // Hides no call: the base's own uses of Save reach this version, and it ends by calling the
    // base to write the settings.
    void Save() override;

    std::shared_ptr<ITieredTournamentTierResolver> tierResolver;
};

class ITieredTournamentScoreResolver {
public:
    virtual ~ITieredTournamentScoreResolver() = default;
    // A result below 1 means there is nothing to submit.
    virtual std::int32_t Resolve() = 0;
};

class ITieredTournamentScoreSubmitter {
public:
    virtual ~ITieredTournamentScoreSubmitter() = default;
    virtual Fibers::Routine SubmitScore() = 0;
};

class ITieredTournamentCloud;

class TieredTournamentScoreSubmitterBase : public ITieredTournamentScoreSubmitter {
public:
    TieredTournamentScoreSubmitterBase(std::shared_ptr<ITieredTournamentCloud> tournamentCloud,
                                       std::shared_ptr<ITieredTournamentScoreResolver> scoreResolver,
                                       std::shared_ptr<ITieredTournamentModel> tournamentModel)
        : tournamentCloud(std::move(tournamentCloud)), scoreResolver(std::move(scoreResolver)),
          tournamentModel(std::move(tournamentModel)) {}

    // The score is resolved once, before the request, and the hooks get that same value even if
    // more points come in while the answer is awaited.
    Fibers::Routine SubmitScore() override;
    // Both hooks do nothing by default; a game overrides the ones it needs. Neither runs when the
    // submission was skipped.
    virtual void OnSubmitSuccess(std::int32_t) {}
    // Called for an error answer as well as for no answer at all.
    virtual void OnSubmitError(std::int32_t) {}

protected:
    std::shared_ptr<ITieredTournamentCloud> tournamentCloud;
    std::shared_ptr<ITieredTournamentScoreResolver> scoreResolver;
    std::shared_ptr<ITieredTournamentModel> tournamentModel;
};

// What every tiered tournament's feature handler shares: one instance at a time, and an instance
// taken off the dashboard ends at once.
template <class TInstanceData, class TMetaData, class TTypeData>
class TieredTournamentFeatureHandlerBase
    : public FeatureManager::IFeatureTypeHandlerOf<TInstanceData, TMetaData, TTypeData> {
public:
    // The provider caches the records of a single instance, which relies on this.
    bool AllowMultipleFeatureInstances() const override { return false; }
    void FeatureRemovedFromDashboard(const FeatureManager::ActivatedFeatureInstanceData& instance) override {
        // 1 is a Unix time just after the epoch, in the past for any real clock. An instance
        // without feature data is left as it is.
        if (const auto& data = instance.GetFeatureData()) data->EndUnixTime = 1;
    }
    // An optional step for a game to override; nothing happens by default.
    virtual void FadeToBlack() {}
};

} // namespace KorvaneModules::TieredTournament
