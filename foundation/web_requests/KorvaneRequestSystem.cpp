/*
 * Connects the request runner to the container: Build makes a runner over a WWWFactory and wraps
 * it in a system, and the registration function describes the system, its builder and both
 * interfaces to the type registry.
 */
#include "foundation/web_requests/KorvaneRequestSystem.h"

#include "foundation/web_requests/EngineRequests.h"

namespace KorvaneModules::KorvaneRequest {

std::shared_ptr<Foundation::ISystem> KorvaneRequestSystemBuilder::Build() {
    // Each call makes a new runner with its own queue and disposal routine. The configuration is
    // copied, so the builder keeps its own.
    auto runner =
        std::make_shared<KorvaneRequest>(std::make_shared<WWWFactory>(), korvaneRequestConfiguration);
    return std::make_shared<KorvaneRequestSystem>(runner);
}

} // namespace KorvaneModules::KorvaneRequest

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::KorvaneRequest {

void RegisterKorvaneRequestTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.korvanerequest");
    types.Interface<IKorvaneRequest>("KorvaneModules.KorvaneRequest.IKorvaneRequest");
    types.Interface<KorvaneCloud::RequestManagement::IRequestEvents>(
        "KorvaneModules.KorvaneCloud.RequestManagement.IRequestEvents");
    types.Class<KorvaneRequestSystem>("KorvaneModules.KorvaneRequest.KorvaneRequestSystem")
        .Implements<Foundation::ISystem>()
        .Field("korvaneRequest", &KorvaneRequestSystem::korvaneRequest)
        .Field("requestEvents", &KorvaneRequestSystem::requestEvents);
    // The constructor is registered with its parameter's name, which must follow any change to the
    // builder's signature.
    types.Class<KorvaneRequestSystemBuilder>("KorvaneModules.KorvaneRequest.KorvaneRequestSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<KorvaneRequestConfiguration>({.Parameters = {"korvaneRequestConfiguration"}});
}

} // namespace KorvaneModules::KorvaneRequest
