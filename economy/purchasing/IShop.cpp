/*
 * Renders a purchase context as one labelled line; a missing analytics tag prints the same as an
 * empty one.
 */
#include "economy/purchasing/IShop.h"

namespace KorvaneModules::Purchasing {

std::string Context::ToString() const {
    return "SourceCategory: " + SourceCategory + ", SourceDetails: " + SourceDetails +
           ", Milestone: " + Milestone + ", Location: " + Location +
           ", FeatureInstanceId: " + FeatureInstanceId +
           ", AnalyticsTag: " + AnalyticsTag.value_or(std::string());
}

} // namespace KorvaneModules::Purchasing
