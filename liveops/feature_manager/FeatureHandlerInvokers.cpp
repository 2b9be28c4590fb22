/*
 * Wraps a feature handler's state hooks in try blocks, so that an exception derived from
 * std::exception ends as a log entry plus a null state or an unreplaced merge target. Creating
 * instance state also sends an analytics event, while the other hooks only log. The type lookup
 * works the other way round and throws when the handler has no descriptor for the requested base.
 * LocalFeature builds the id and meta data table with which FeatureLifecycleService activates a
 * local feature, and recognises such ids by their prefix.
 */
#include "liveops/feature_manager/FeatureHandlerInvokers.h"

#include "core/fibers/StackTrace.h"
#include "core/json/JsonSerializer.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <typeinfo>

namespace KorvaneModules::FeatureManager {

namespace {

// Shared by the analytics event and the log line, so both reports of one failure carry the same
// text.
constexpr const char* kInstanceHookFailed = "FeatureInstanceCustomData invocation failed, probably wrong "
                                            "signature of FeatureInstanceCustomData method";

// typeid on the reference gives the concrete handler class, not the interface; the spelling of
// name() depends on the compiler, so use it for messages only.
std::string Description(const IFeatureTypeHandler& handler, const char* operation) {
    return std::string(typeid(handler).name()) + "::" + operation;
}

} // namespace

std::shared_ptr<FeatureInstanceCustomData>
FeatureHandlerInvokers::NewFeatureInstanceCustomData(IFeatureTypeHandler& handler,
                                                     const FeatureData* featureData,
                                                     Analytics::IFeatureManagerAnalytics& analytics) {
    try {
        // The conditional yields a temporary copy in both cases, so a null feature reaches the
        // hook as a default FeatureData, and the hook must not keep a reference to its argument.
        return handler.UntypedNewFeatureInstanceCustomData(featureData ? *featureData : FeatureData());
    } catch (const std::exception& e) {
        const std::string trace = Fibers::StackTrace::Capture(std::source_location::current()).ToString();
        // Encodes through the caller's pointer, so a null feature is reported as the text "null"
        // and not as the default object the hook received.
        analytics.LogClientErrorEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
            "NewFeatureInstanceCustomDataError", trace, &e, kInstanceHookFailed,
            Analytics::FeatureManagerAnalytics::HandlerClassName(&handler),
            featureData ? JsonSerializer::Encode(*featureData) : std::string("null")));
        Engine::Debug::LogError(std::string(kInstanceHookFailed) + " : " +
                                Description(handler, "NewFeatureInstanceCustomData") +
                                ".\nException: " + e.what());
        // ActivateFeature takes this null as "store the instance without state" and carries on.
        return nullptr;
    }
}

// Takes no analytics object, so a failure here shows in the log alone; callers have to accept null
// as "no type state".
std::shared_ptr<FeatureTypeCustomData>
FeatureHandlerInvokers::NewFeatureTypeCustomData(IFeatureTypeHandler& handler) {
    try {
        return handler.UntypedNewFeatureTypeCustomData();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("NewFeatureTypeCustomData invocation failed, probably wrong signature of "
                                "NewFeatureTypeCustomData "
                                "method : " +
                                Description(handler, "NewFeatureTypeCustomData") +
                                ".\nException: " + e.what());
        return nullptr;
    }
}

void FeatureHandlerInvokers::MergeFeatureInstanceStates(
    IFeatureTypeHandler& handler, std::shared_ptr<FeatureInstanceCustomData>& toMerge,
    const std::shared_ptr<FeatureInstanceCustomData>& current,
    const std::shared_ptr<FeatureInstanceCustomData>& cloud) {
    // The handler works on a copy of the target, so a failure halfway leaves the caller's whole.
    std::shared_ptr<FeatureInstanceCustomData> target = toMerge;
    try {
        handler.UntypedMergeFeatureInstanceStates(target, current, cloud);
        // Reached only after the hook returned normally; a throw skips it and toMerge keeps the
        // pointer it had.
        toMerge = std::move(target);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("MergeFeatureInstanceStates invocation failed, probably wrong signature of "
                                "MergeFeatureInstanceStates "
                                "method : " +
                                Description(handler, "MergeFeatureInstanceStates") +
                                ".\nException: " + e.what());
    }
}

// Same scheme as the instance merge: the hook may replace the local pointer, which is handed back
// only on success. The log entry is the bare exception text, without the handler's name.
void FeatureHandlerInvokers::MergeFeatureTypeState(IFeatureTypeHandler& handler,
                                                   std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                                   const std::shared_ptr<FeatureTypeCustomData>& current,
                                                   const std::shared_ptr<FeatureTypeCustomData>& cloud) {
    std::shared_ptr<FeatureTypeCustomData> target = toMerge;
    try {
        handler.UntypedMergeFeatureTypeState(target, current, cloud);
        toMerge = std::move(target);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

const JSON::TypeDescriptor&
FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(const IFeatureTypeHandler& handler,
                                                       const JSON::TypeDescriptor& baseClass) {
    const JSON::TypeDescriptor* found = nullptr;
    // Descriptors are compared by address, so pass the object that JSON::TypeOf returns; a copy of
    // it matches neither branch and ends in the exception.
    if (&baseClass == &JSON::TypeOf<FeatureInstanceCustomData>())
        found = handler.InstanceDataType();
    else if (&baseClass == &JSON::TypeOf<FeatureTypeCustomData>())
        found = handler.TypeDataType();
    // Covers two cases: a base class that is neither of the two, and a handler that returned null
    // for its data type.
    if (found == nullptr)
        throw System::InvalidOperationException("FeatureHandler " + std::string(typeid(handler).name()) +
                                                " does not implement type " + std::string(baseClass.name));
    return *found;
}

// The server time is the only variable part of the id: 1700000000 gives "local-1700000000", and
// two calls with the same time give the same id.
LocalFeature LocalFeature::CreateFromServerTime(std::int32_t serverTime, const FeatureMetaData& metaData) {
    // Falls back to an empty table if the meta data can't be converted. "isLocal" is written
    // afterwards, so it wins over a key of that name in the meta data.
    auto table = std::make_shared<JSON::Hashtable>(
        JsonSerializer::ObjectToHashtable(metaData).value_or(JSON::Hashtable()));
    (*table)["isLocal"] = true;
    return {LOCAL_FEATURE_INSTANCE_PREFIX + std::to_string(serverTime), std::move(table)};
}

// Takes the id as it is, without adding or checking the prefix, and the table holds nothing but
// "isLocal".
LocalFeature LocalFeature::CreateFromFeatureInstanceIdentifier(std::string id) {
    auto table = std::make_shared<JSON::Hashtable>();
    (*table)["isLocal"] = true;
    return {std::move(id), std::move(table)};
}

// Looks at the prefix alone, case-sensitively: "local-5" is local, "Local-5" is not, and the meta
// data plays no part.
bool LocalFeature::IsLocalFeature(std::string_view id) {
    return id.starts_with(LOCAL_FEATURE_INSTANCE_PREFIX);
}

} // namespace KorvaneModules::FeatureManager
