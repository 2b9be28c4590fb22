// libFuzzer target for a web-service answer: any bytes must decode into a response that reads a
// return code and an error text. An answer that does not decode is a failed answer; a throw that
// escapes the request would end the fiber stepper, so it is a fault like a crash. A successful
// read must agree with itself: success exactly when the code is not negative.
#include "core/fibers/Fiber.h"
#include "fuzz/QuietLog.h"
#include "services/cloud/api/CloudApiRecords.h"
#include "services/cloud/request/CloudResponse.h"
#include "services/cloud/request/ResponseHandling.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace KorvaneModules::KorvaneCloud;
    FuzzSupport::SilenceEngineLog();
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto response = std::make_shared<RequestManagement::CloudResponse<Api::GetTeamUserLeaderboardResult>>();
    try {
        Fibers::Fiber fiber;
        fiber.Start(response->SetBody(body));
        fiber.Terminate();
    } catch (const std::exception&) {
        std::abort();
    }
    const bool successful = response->WasSuccessful();
    if (successful != (static_cast<int>(response->GetReturnCode()) >= 0)) std::abort();
    if (successful && response->GetDataAsObject() == nullptr) std::abort();
    (void)response->GetErrorInfo();
    (void)RequestManagement::MaskSecrets(body);
    return 0;
}
