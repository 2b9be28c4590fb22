/*
 * Builds the system that hands out the request factory and registers it with its builder; the
 * builder's registered constructor takes the cloud request runner, which Build passes on to the
 * new factory.
 */
#include "services/cloud/api/KorvaneQumoApiSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "services/cloud/api/IRequestFactory.h"

namespace KorvaneModules::KorvaneCloud::GameWebServiceApi {

std::shared_ptr<Foundation::ISystem> KorvaneQumoApiSystemBuilder::Build() {
    // The runner pointer is copied, so the builder keeps it, and a second Build makes another
    // factory and system on the same runner.
    return std::make_shared<KorvaneQumoApiSystem>(std::make_shared<Api::RequestFactory>(cloudRequestRunner_));
}

void RegisterKorvaneQumoApiTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto types = registry.Assembly("com.zarozudidado.korvanequmoapi");
    types.Interface<Api::IRequestFactory>("KorvaneModules.KorvaneCloud.Api.IRequestFactory");
    // The system is registered with its field but no constructor, because the builder creates it.
    types.Class<KorvaneQumoApiSystem>("KorvaneModules.KorvaneCloud.GameWebServiceApi.KorvaneQumoApiSystem")
        .Implements<Foundation::ISystem>()
        .Field("requestFactory", &KorvaneQumoApiSystem::requestFactory);
    types
        .Class<KorvaneQumoApiSystemBuilder>(
            "KorvaneModules.KorvaneCloud.GameWebServiceApi.KorvaneQumoApiSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<RequestManagement::ICloudRequestRunner>>(
            {.Parameters = {"cloudRequestRunner"}});
}

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceApi
