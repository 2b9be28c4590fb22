#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/web_requests/RequestPriority.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/request/AuthenticationMode.h"
#include "services/cloud/request/CloudDto.h"
#include "services/cloud/request/CloudRequestEvents.h"
#include "services/cloud/request/CloudResponse.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using KorvaneRequest::RequestPriority;
std::string ToString(RequestPriority priority);

using CloudResponseBox = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ICloudResponse>>>;
// Makes the empty typed response of one request, decoding with the given thread enumerator.
using CloudResponseMaker =
    std::function<std::shared_ptr<ICloudResponse>(std::shared_ptr<RuntimeTools::IThreadEnumerator>)>;

// One call as the pipeline sees it.
struct CloudRequestCall {
    std::string endpoint;
    CloudDto parameters;
    RequestPriority priority = RequestPriority::Default;
    AuthenticationMode authenticationMode = AuthenticationMode::None;
    CloudResponseMaker makeResponse;
};

class ICloudRequestRunner {
public:
    virtual ~ICloudRequestRunner() = default;
    virtual Engine::Signal<const RequestInfo&>& OnRequestStarted() = 0;
    virtual Engine::Signal<const ResponseInfo&>& OnHeadersReceived() = 0;
    // Leaves a response in the box, unless it fails with an exception.
    virtual Fibers::Routine ExecuteRequest(CloudRequestCall call, CloudResponseBox result) = 0;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
