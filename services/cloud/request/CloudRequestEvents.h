#pragma once

#include "core/json/Value.h"
#include "services/cloud/request/ReturnCode.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

class ICloudResponse;

// Raised before every send: the full URL and the body table before it became text.
struct RequestInfo {
    std::string Url;
    KorvaneModules::JSON::Hashtable Body;
};

// Raised after every attempt's response is filled.
struct ResponseInfo {
    // `webRequestHeaders` is none when no web request finished (a time-out).
    ResponseInfo(std::string url, const ICloudResponse* response,
                 const std::map<std::string, std::string>* webRequestHeaders);

    std::string Url;
    // The answer's "metaData"; an empty table without an answer or without decoded data.
    std::shared_ptr<const KorvaneModules::JSON::Hashtable> Headers;
    bool DidTimeOut = false;
    std::string Error;
    RequestManagement::ReturnCode ReturnCode = RequestManagement::ReturnCode::UnexpectedError;
    std::string ResponseBody;
    std::map<std::string, std::string> ResponseHeaders;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
