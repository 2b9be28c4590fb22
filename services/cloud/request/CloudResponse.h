#pragma once

#include "core/fibers/Routine.h"
#include "core/json/JsonSerializer.h"
#include "foundation/runtime_tools/ThreadEnumerator.h"
#include "services/cloud/request/CloudResponseObject.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

class ICloudResponse {
public:
    virtual ~ICloudResponse() = default;
    // None when the body was no JSON object (or there is no body yet).
    virtual std::shared_ptr<const CloudResponseObject> GetDataAsObject() const = 0;
    virtual const std::string& Body() const = 0;
    // Stores the body and decodes it off the main thread while the calling fiber waits. An answer
    // whose keys do not decode is a failed answer (-1, an error naming the key), never a throw.
    virtual Fibers::Routine SetBody(std::string body) = 0;
    virtual RequestManagement::ReturnCode GetReturnCode() const = 0;
    virtual bool WasSuccessful() const = 0;
    virtual std::string GetErrorInfo() const = 0;
};

template <class T> class ICloudResponseGeneric : public virtual ICloudResponse {
public:
    virtual std::shared_ptr<T> GetResult() const = 0;
};

// What every typed response shares: the body, its common fields and the decoding routine.
class CloudResponseBase : public virtual ICloudResponse {
public:
    static constexpr const char* NoResponseDataErrorInfo =
        "No response data available - errorInfo not available";

    // Decodes the result record from the answer's table, on a worker thread.
    using ResultDecoder = std::shared_ptr<void> (*)(const KorvaneModules::JSON::Value& table);

    // `resultType` is the type `decodeResult` makes: it names the key of a result that fails.
    CloudResponseBase(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                      ResultDecoder decodeResult, const KorvaneModules::JSON::TypeDescriptor& resultType);

    std::shared_ptr<const CloudResponseObject> GetDataAsObject() const override {
        return bodyAsCloudResponse;
    }
    const std::string& Body() const override { return body_; }
    Fibers::Routine SetBody(std::string body) override;
    RequestManagement::ReturnCode GetReturnCode() const override;
    bool WasSuccessful() const override;
    std::string GetErrorInfo() const override;

protected:
    struct Decoded {
        std::shared_ptr<CloudResponseObject> common;
        std::shared_ptr<void> result;
    };
    // Both decoded objects of the text; runs on a worker thread and touches no response, so a
    // response dropped while its decoding runs is never written to.
    static void DeserializeBody(const std::string& body, ResultDecoder decodeResult,
                                const KorvaneModules::JSON::TypeDescriptor& resultType, Decoded& decoded);

    std::shared_ptr<CloudResponseObject> bodyAsCloudResponse;
    std::shared_ptr<void> bodyAsResult;

private:
    static Fibers::Routine Decode(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator,
                                  CloudResponseBase* self, std::string body);

    std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator_;
    ResultDecoder decodeResult_;
    const KorvaneModules::JSON::TypeDescriptor* resultType_;
    std::string body_;
};

template <class T> class CloudResponse final : public CloudResponseBase, public ICloudResponseGeneric<T> {
public:
    explicit CloudResponse(std::shared_ptr<RuntimeTools::IThreadEnumerator> threadEnumerator =
                               std::make_shared<RuntimeTools::ThreadEnumeratorMainThread>())
        : CloudResponseBase(std::move(threadEnumerator), &DecodeResult, KorvaneModules::JSON::TypeOf<T>()) {}

    std::shared_ptr<T> GetResult() const override { return std::static_pointer_cast<T>(bodyAsResult); }

private:
    static std::shared_ptr<void> DecodeResult(const KorvaneModules::JSON::Value& table) {
        return JsonSerializer::HashtableToObject<T>(table);
    }
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
