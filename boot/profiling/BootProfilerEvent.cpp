/*
 * Flattens the boot event's typed fields into the list of named parameters that the analytics
 * library takes.
 */
#include "boot/profiling/BootProfilerEvent.h"

namespace KorvaneModules::BootProfiler {

namespace {
using KorvaneAnalytics::EventParameter;
using KorvaneModules::JSON::Value;

void Add(std::vector<EventParameter>& out, const char* name,
         const KorvaneAnalytics::OptionalParam<std::string>& p) {
    // An unset optional field leaves no entry at all, while one set to an empty text is still
    // sent.
    if (p.paramValue) out.push_back({name, Value(*p.paramValue), false});
}
template <class T>
void Add(std::vector<EventParameter>& out, const char* name, const KorvaneAnalytics::RequiredParam<T>& p) {
    // Required fields are added whatever they hold, zero included, and carry true as the last
    // member.
    out.push_back({name, Value(p.paramValue), true});
}
} // namespace

// The overload of Add follows from each field's type, so making a field optional changes its
// output without an edit here.
std::vector<EventParameter> BootProfilerEventBase::Parameters() const {
    std::vector<EventParameter> parameters;
    Add(parameters, "BootSessionId", BootSessionId);
    Add(parameters, "PackageType", PackageType);
    Add(parameters, "ReadyToPlayMs", ReadyToPlayMs);
    Add(parameters, "ReadyToPlayMinusNetworkMs", ReadyToPlayMinusNetworkMs);
    Add(parameters, "DIResolverMs", DIResolverMs);
    Add(parameters, "LoadAssetsMs", LoadAssetsMs);
    Add(parameters, "BlobJson", BlobJson);
    Add(parameters, "BranchName", BranchName);
    return parameters;
}

} // namespace KorvaneModules::BootProfiler
