/*
 * Turns the text of an answer into its common fields and its typed result, and turns text that
 * does not fit into a failed answer that says why. SetBody keeps the text and starts Decode, which
 * has DeserializeBody work on copies through the thread enumerator and stores both objects once
 * that is done. If a decode throws, the helpers above it walk the type description alongside the
 * value to find the key to blame. Code, success and error text are then read from the common
 * fields, with fixed replies while there are none.
 */
#include "services/cloud/request/CloudResponse.h"

#include "core/json/JsonText.h"
#include "platform/system/NumberText.h"

#include <cmath>
#include <exception>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// The quoted keys are the names in the answer's JSON, and they also appear in refusal texts, so
// renaming one changes what is read.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NonceData>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.CloudResponseObject.NonceData")
        .Field("session", &NonceData::Session)
        .Field("value", &NonceData::Value);
}

// DeserializeBody looks up "returnCode" in the raw table as well, so that key has to be changed in
// both places.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudResponseObject>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.CloudResponseObject")
        .Field("time", &CloudResponseObject::ServerTime)
        .Field("isTimeShifted", &CloudResponseObject::IsTimeShifted)
        .Field("metaData", &CloudResponseObject::MetaData)
        .Field("nonce", &CloudResponseObject::Nonce)
        .Field("returnCode", &CloudResponseObject::ReturnCodeValue)
        .Field("errorInfo", &CloudResponseObject::ErrorInfo);
}

namespace {

using KorvaneModules::JSON::TypeDescriptor;
using KorvaneModules::JSON::TypeKind;
using KorvaneModules::JSON::Value;

// The kind of value a field takes, for the refusal of one that holds another.
std::string KindOf(const TypeDescriptor& type) {
    switch (type.kind) {
    case TypeKind::String:
        return "a text";
    case TypeKind::Bool:
        return "true or false";
    case TypeKind::Int:
        return "a 32-bit integer";
    case TypeKind::UInt:
        return "an unsigned 32-bit integer";
    case TypeKind::Long:
        return "a 64-bit integer";
    case TypeKind::Float:
    case TypeKind::Double:
        return "a finite number";
    case TypeKind::Hashtable:
    case TypeKind::Dictionary:
    case TypeKind::Record:
        return "an object";
    case TypeKind::RecordRef:
        return "an object or null";
    case TypeKind::List:
        return "a list";
    case TypeKind::Enum: {
        // Both the lookup and its result may be null, and the name may be empty; the text then
        // ends in "its enumeration".
        const auto* info = type.enumInfo ? type.enumInfo() : nullptr;
        return "a member of " + (info && !info->name.empty() ? info->name : std::string("its enumeration"));
    }
    case TypeKind::Color:
        return "a colour";
    case TypeKind::DateTime:
        return "a date";
    case TypeKind::MiniJsonValue:
        return "a list or an object";
    case TypeKind::Nullable:
        // Describes the wrapped type by recursion, so a nullable Int reads "a 32-bit integer or
        // null".
        return (type.inner ? KindOf(*type.inner) : std::string("a value")) + " or null";
    case TypeKind::Unsupported:
        break;
    }
    return "a value of its type";
}

// Gives only the kind for texts, numbers, lists and objects, so their content does not end up in
// the error text. The kind is checked before As is dereferenced.
std::string Describe(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return *value.As<bool>() ? "true" : "false";
    case Value::Kind::String:
        return "a text";
    case Value::Kind::Array:
        return "a list";
    case Value::Kind::Object:
        return "an object";
    default:
        return "a number";
    }
}

// Null reads as absent on its own; a field of a value kind (a number, a boolean) refuses it.
bool IsValueKind(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Int:
    case TypeKind::UInt:
    case TypeKind::Long:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
    case TypeKind::Color:
    case TypeKind::DateTime:
        return true;
    default:
        return false;
    }
}

bool Decodes(const TypeDescriptor& type, const Value& value) {
    // Tested first because the serializer takes a bare null as absent and would not throw, which
    // would hide the field that caused the refusal.
    if (value.IsNull() && IsValueKind(type.kind)) return false;
    try {
        (void)JsonSerializer::GetPartialSerialization().HashtableToObject(type, value);
        // The decoded object is dropped: only whether decoding throws matters here.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An empty path means that no part below the top could be singled out.
struct Refusal {
    std::string path;
    std::string expected;
    std::string found;
};

// The deepest part of `value` that `type` refuses, following record fields, list elements and
// dictionary entries. The path grows with the type's own nesting only, never with the input's.
Refusal Narrow(const TypeDescriptor& type, const Value& value, const std::string& path) {
    // Looks through nullable and reference wrappers to reach the record or list inside. The
    // original type is kept for the final text, so that "or null" is not lost.
    const TypeDescriptor* t = &type;
    while ((t->kind == TypeKind::Nullable || t->kind == TypeKind::RecordRef) && t->inner != nullptr)
        t = t->inner;
    // At the top the key stands alone; below it a dot is added, so "value" inside "nonce" becomes
    // "nonce.value".
    auto inside = [&](const std::string& key) { return path.empty() ? key : path + "." + key; };
    if (t->kind == TypeKind::Record && t->record != nullptr && value.AsObject() != nullptr) {
        if (const KorvaneModules::JSON::RecordInfo* record = t->record()) {
            for (const KorvaneModules::JSON::FieldInfo& field : record->fields) {
                const Value* inner = value.AsObject()->Find(field.key);
                // Follows the first refused field in the order of the description. A key missing
                // from the answer is passed over, as there is no value to blame.
                if (inner != nullptr && field.type != nullptr && !Decodes(*field.type, *inner))
                    return Narrow(*field.type, *inner, inside(field.key));
            }
        }
    } else if (t->kind == TypeKind::List && t->inner != nullptr && value.AsArray() != nullptr) {
        const auto& list = *value.AsArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Indices count from 0: a refused second element of "items" gives "items[1]", and a
            // refused "id" within it "items[1].id".
            if (!Decodes(*t->inner, list[i]))
                return Narrow(*t->inner, list[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (t->kind == TypeKind::Dictionary && t->inner != nullptr && value.AsObject() != nullptr) {
        for (const auto& [key, inner] : *value.AsObject()) {
            if (!Decodes(*t->inner, inner)) return Narrow(*t->inner, inner, inside(key));
        }
    }
    // Reached when the value has the wrong shape for its type, is a plain value, or has no part
    // that fails alone. The value itself is then reported.
    return {path, KindOf(type), Describe(value)};
}

// For {"returnCode": null} Narrow yields the path "returnCode", and the text reads: Answer
// refused: "returnCode" must be a 32-bit integer, not null. With an empty path the exception's own
// message is used instead.
std::string RefusalText(const TypeDescriptor& type, const Value& table, const std::exception& error) {
    const Refusal refusal = Narrow(type, table, "");
    if (refusal.path.empty()) return std::string("Answer refused: it does not decode (") + error.what() + ")";
    return "Answer refused: \"" + refusal.path + "\" must be " + refusal.expected + ", not " + refusal.found;
}

} // namespace

// Only the address of resultType is kept, so the descriptor must outlive the response and a
// decoding still running for it.
CloudResponseBase::CloudResponseBase(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                     ResultDecoder decodeResult, const TypeDescriptor& resultType)
    : threadEnumerator_(std::move(threadEnumerator)), decodeResult_(decodeResult), resultType_(&resultType) {}

Fibers::Routine CloudResponseBase::SetBody(std::string body) {
    // Copied before the move below and outside the coroutine, so Body() has the text as soon as
    // SetBody returns, while the decoded fields follow only when the routine ends.
    body_ = body;
    return Decode(threadEnumerator_, this, std::move(body));
}

Fibers::Routine CloudResponseBase::Decode(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                          CloudResponseBase* self, std::string body) {
    // Shared with the worker's job: if the waiting fiber ends early, the job still has somewhere
    // to write. For the same reason the decoder and the type are copied out of self before the
    // yield.
    auto decoded = std::make_shared<Decoded>();
    const ResultDecoder decodeResult = self->decodeResult_;
    const TypeDescriptor* resultType = self->resultType_;
    co_yield threadEnumerator->Run([decoded, decodeResult, resultType, body = std::move(body)] {
        DeserializeBody(body, decodeResult, *resultType, *decoded);
    });
    // Resumed only while the waiting fiber runs, which keeps the response alive.
    self->bodyAsCloudResponse = std::move(decoded->common);
    // Both pointers are replaced even when nothing was decoded, so objects from an earlier body do
    // not remain.
    self->bodyAsResult = std::move(decoded->result);
}

void CloudResponseBase::DeserializeBody(const std::string& body, ResultDecoder decodeResult,
                                        const TypeDescriptor& resultType, Decoded& decoded) {
    std::optional<Value> table = KorvaneModules::JSON::JsonText::Read(body);
    // Leaves both objects null, which the getters report as UnexpectedError with
    // NoResponseDataErrorInfo.
    if (!table || table->AsObject() == nullptr) return;
    // A value of the wrong kind is the server's fault: the answer fails like any other, with the
    // key named, and nothing of it is kept (no nonce, no time from a half-read envelope).
    std::shared_ptr<CloudResponseObject> common;
    try {
        common = JsonSerializer::HashtableToObject<CloudResponseObject>(*table);
    } catch (const std::exception& error) {
        // Only the error text is set, so the failure relies on a new CloudResponseObject starting
        // with a negative code. The result is not decoded at all.
        common = std::make_shared<CloudResponseObject>();
        common->ErrorInfo = RefusalText(KorvaneModules::JSON::TypeOf<CloudResponseObject>(), *table, error);
        decoded.common = std::move(common);
        return;
    }
    if (!common) return;
    // Text that is no number would read as 0, and 0.5 would round to 0: success. A code that is
    // no whole number is an error.
    if (const Value* code = table->AsObject()->Find("returnCode"); code != nullptr) {
        const std::optional<double> number = code->AsFiniteNumber();
        // Examples: 0.5 differs from its truncated 0 and becomes UnexpectedError, -3 is whole and
        // stays, the text "12" parses and stays, "abc" does not. A missing key skips this check.
        if (number ? *number != std::trunc(*number)
                   : !(code->AsString() && System::NumberText::ParseInt32(*code->AsString())))
            common->ReturnCodeValue = static_cast<std::int32_t>(ReturnCode::UnexpectedError);
    }
    try {
        // Reads the same table as the common fields, since the result's keys lie beside them in
        // one object. If it throws, decoded.result stays null.
        decoded.result = decodeResult(*table);
    } catch (const std::exception& error) {
        // A failure the server reported keeps its own code and text; a success with a result
        // that cannot be read is not one.
        if (common->ReturnCodeValue >= 0) {
            common->ReturnCodeValue = static_cast<std::int32_t>(ReturnCode::UnexpectedError);
            common->ErrorInfo = RefusalText(resultType, *table, error);
        }
    }
    decoded.common = std::move(common);
}

RequestManagement::ReturnCode CloudResponseBase::GetReturnCode() const {
    return bodyAsCloudResponse ? bodyAsCloudResponse->ReturnCode() : ReturnCode::UnexpectedError;
}

// Judges the raw number: 0 and above is success, and an answer without decoded data is a failure.
bool CloudResponseBase::WasSuccessful() const {
    return bodyAsCloudResponse && bodyAsCloudResponse->ReturnCodeValue >= 0;
}

std::string CloudResponseBase::GetErrorInfo() const {
    return bodyAsCloudResponse ? bodyAsCloudResponse->ErrorInfo : NoResponseDataErrorInfo;
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
