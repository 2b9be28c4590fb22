/*
 * Maps the fields of the rate-us records to short JSON keys, with one DescribeJson overload for
 * each record type.
 */
#include "social/rate_us/RateUsRecords.h"

namespace KorvaneModules::RateUs {

// The keys are the data format: a renamed key no longer matches JSON written with the old one,
// while the C++ members can be renamed freely.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Reward>& r) {
    r.Name("KorvaneModules.RateUs.Reward").Field("i", &Reward::Id).Field("a", &Reward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RateUsConfig>& r) {
    r.Name("KorvaneModules.RateUs.RateUsConfig")
        .Field("ie", &RateUsConfig::IsEnabled)
        .Field("lr", &RateUsConfig::LevelRequirement)
        .Field("li", &RateUsConfig::LevelInterval)
        .Field("mrrs", &RateUsConfig::MaxRatingRewards)
        .Field("frs", &RateUsConfig::FeedbackRewards);
}

// "hbs" is the codec's: it reaches the legacy flag through its accessor.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RateUsPersistableState>& r) {
    r.Name("KorvaneModules.RateUs.RateUsPersistableState")
        .Field("dnsa", &RateUsPersistableState::DoNotShowAgain)
        .Field("lls", &RateUsPersistableState::LastLevelShown);
}

} // namespace KorvaneModules::RateUs
