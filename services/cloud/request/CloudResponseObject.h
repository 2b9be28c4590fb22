#pragma once

#include "core/json/Record.h"
#include "services/cloud/request/ReturnCode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// The nonce the next signed request must carry.
struct NonceData {
    std::optional<std::string> Session;
    std::optional<std::string> Value;
};

// The common fields at the top level of every answer.
struct CloudResponseObject {
    std::int32_t ServerTime = 0;
    bool IsTimeShifted = false;
    std::optional<KorvaneModules::JSON::Hashtable> MetaData;
    std::shared_ptr<NonceData> Nonce;
    // Kept as the number the server sent: a code that is no member must not read as success.
    std::int32_t ReturnCodeValue = static_cast<std::int32_t>(ReturnCode::UnexpectedError);
    std::string ErrorInfo = "errorInfo was not available in response data";

    RequestManagement::ReturnCode ReturnCode() const {
        return static_cast<RequestManagement::ReturnCode>(ReturnCodeValue);
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NonceData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CloudResponseObject>& r);

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
