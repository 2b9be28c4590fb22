/*
 * Binds the tournament's instance, meta data and type records to the shared tiered tournament
 * base, which leaves this handler the parts that belong to this feature alone. The handler reports
 * the current meta data version and holds the upgrader for tables saved under an older one. It
 * also takes the feature manager's interaction and milestone notices, with a shared analytics
 * object at hand. The score resolver stands apart from the handler and keeps no state.
 */
#pragma once

// The end-of-content tournament's feature type: its handler, the upgrade of old meta data, the
// merge of the local and cloud copies and the score one won level is worth.

#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/tournaments/tiered/TieredTournamentModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Client::EocTournament {

class IEocTournamentMetaDataUpgrader {
public:
    virtual ~IEocTournamentMetaDataUpgrader() = default;
    // Works on the caller's table and returns a reference, so an implementation must return a
    // table that outlives the call, such as the one it was given.
    virtual KorvaneModules::JSON::Hashtable& Upgrade(KorvaneModules::JSON::Hashtable& table,
                                                     std::int32_t fromVersion, std::int32_t toVersion) = 0;
};

// Steps one version at a time; the framework calls it until the table reaches the current one.
class EocTournamentMetaDataUpgrader final : public IEocTournamentMetaDataUpgrader {
public:
    KorvaneModules::JSON::Hashtable& Upgrade(KorvaneModules::JSON::Hashtable& table, std::int32_t fromVersion,
                                             std::int32_t toVersion) override;
};

// Joins both roles in one interface, so a single object can be passed for either. Virtual bases
// let a class that also reaches them by another virtual path hold one copy of each.
class IEocTournamentFeatureHandler
    : public virtual KorvaneModules::FeatureManager::IFeatureTypeHandler,
      public virtual KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier {};

class EocTournamentFeatureHandler final
    : public KorvaneModules::TieredTournament::TieredTournamentFeatureHandlerBase<
          EocTournamentInstanceCustomData, EocTournamentMetaData, EocTournamentTypeCustomData>,
      public IEocTournamentFeatureHandler {
public:
    // With steps of one version, a table stored at version 2 takes two upgrades, 2 to 3 and 3 to
    // 4. Raising this number calls for a matching step in the upgrader.
    static constexpr std::int32_t CurrentMetaDataVersion = 4;

    // Inside the initialisers the parameters hide the members of the same name, so each move takes
    // from the parameter.
    EocTournamentFeatureHandler(
        std::shared_ptr<IEocTournamentMetaDataUpgrader> metaDataUpgrader,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            interactionAnalytics)
        : metaDataUpgrader(std::move(metaDataUpgrader)),
          interactionAnalytics(std::move(interactionAnalytics)) {}

    // The target is a reference to the pointer itself, so a merge can replace the whole record as
    // well as change its fields.
    void MergeFeatureInstanceStates(std::shared_ptr<EocTournamentInstanceCustomData>& toMerge,
                                    const std::shared_ptr<EocTournamentInstanceCustomData>& current,
                                    const std::shared_ptr<EocTournamentInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(std::shared_ptr<EocTournamentTypeCustomData>& toMerge,
                               const std::shared_ptr<EocTournamentTypeCustomData>& current,
                               const std::shared_ptr<EocTournamentTypeCustomData>& cloud) override;
    std::string FeatureType() const override;
    std::int32_t MetaDataVersion() const override { return CurrentMetaDataVersion; }
    // The source table is const here and the result is a separate pointer, while the upgrader
    // changes the table it is handed.
    std::shared_ptr<KorvaneModules::JSON::Hashtable>
    UpgradeMetaData(const KorvaneModules::JSON::Hashtable& table, std::int32_t fromVersion,
                    std::int32_t toVersion) override;
    void NotifyFeatureInteracted(
        const KorvaneModules::FeatureManager::Analytics::FeatureInteractedData& data) override;
    void NotifyFeatureMilestoneReached(
        const KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData& data) override;

private:
    std::shared_ptr<IEocTournamentMetaDataUpgrader> metaDataUpgrader;
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
        interactionAnalytics;
};

// One won end-of-content level is worth one point.
class EocTournamentScoreResolver final : public KorvaneModules::EocTournament::IEocTournamentScoreResolver {
public:
    std::int32_t Resolve() override { return 1; }
};

} // namespace Client::EocTournament
