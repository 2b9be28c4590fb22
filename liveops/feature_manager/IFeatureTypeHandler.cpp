/*
 * Supplies the default bodies of the untyped state operations, which all throw, so that a handler
 * deriving straight from the base class still links and fails only when its state is asked for.
 */
#include "liveops/feature_manager/IFeatureTypeHandler.h"

#include "platform/system/Exceptions.h"

namespace KorvaneModules::FeatureManager {

namespace {

// Being [[noreturn]], it lets the callers that have a return type end without a return statement.
[[noreturn]] void NoTypedForm(const IFeatureTypeHandler& handler) {
    throw System::NotSupportedException("FeatureHandler " + handler.FeatureType() +
                                        " does not implement the typed feature handler interface");
}

} // namespace

std::shared_ptr<FeatureInstanceCustomData>
IFeatureTypeHandler::UntypedNewFeatureInstanceCustomData(const FeatureData&) {
    NoTypedForm(*this);
}

std::shared_ptr<FeatureTypeCustomData> IFeatureTypeHandler::UntypedNewFeatureTypeCustomData() {
    NoTypedForm(*this);
}

// Throws before touching toMerge, so the caller's state stays as it was.
void IFeatureTypeHandler::UntypedMergeFeatureInstanceStates(
    std::shared_ptr<FeatureInstanceCustomData>&, const std::shared_ptr<FeatureInstanceCustomData>&,
    const std::shared_ptr<FeatureInstanceCustomData>&) {
    NoTypedForm(*this);
}

void IFeatureTypeHandler::UntypedMergeFeatureTypeState(std::shared_ptr<FeatureTypeCustomData>&,
                                                       const std::shared_ptr<FeatureTypeCustomData>&,
                                                       const std::shared_ptr<FeatureTypeCustomData>&) {
    NoTypedForm(*this);
}

} // namespace KorvaneModules::FeatureManager
