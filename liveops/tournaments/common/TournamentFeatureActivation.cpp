/*
 * Decides whether a player's level allows a tournament, maps the tournament meta data to JSON and
 * signals while a routine blocks input.
 */
#include "liveops/tournaments/common/TournamentFeatureActivation.h"

#include "liveops/tournaments/common/TournamentRewardRecords.h"

namespace KorvaneModules::TournamentCommon {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentFeatureMetaData>& r) {
    r.Name("KorvaneModules.TournamentCommon.TournamentFeatureMetaData")
        .Field("ObjectiveType", &TournamentFeatureMetaData::ObjectiveType)
        .Base<FeatureManager::DataClasses::FeatureMetaData>();
}

bool LevelRequirementsFulfilled(std::int32_t farthestUnlockedIndex, std::int32_t maxAvailableLevel,
                                std::int32_t metaMinimumLevelsRemaining,
                                std::int32_t configMinimumLevelsRemaining, std::int32_t levelRequired) {
    const std::int64_t f = farthestUnlockedIndex;
    // A negative meta minimum selects the configuration's, while 0 is a real value that switches
    // the check off. With 10 levels and a minimum of 3, index 7 passes (10 - 3 >= 7) and index 8
    // fails.
    const std::int64_t m =
        metaMinimumLevelsRemaining >= 0 ? metaMinimumLevelsRemaining : configMinimumLevelsRemaining;
    // In 64 bits: a large minimum must not wrap round into "plenty left".
    const bool enoughLeft = m == 0 || std::int64_t{maxAvailableLevel} - m >= f;
    // The index is one below the level number: index 9 meets a required level of 10.
    return enoughLeft && f + 1 >= std::int64_t{levelRequired};
}

Fibers::Routine InputBlocker::BlockWhileRunning(Fibers::Routine routine) {
    // Registered before true is raised, so a stop at any later point still raises false. The
    // handler holds this, so the blocker must outlive the routine.
    co_yield Fibers::FiberOnExit{[this] { changed_.Raise(false); }};
    changed_.Raise(true);
    co_yield std::move(routine);
}

} // namespace KorvaneModules::TournamentCommon
