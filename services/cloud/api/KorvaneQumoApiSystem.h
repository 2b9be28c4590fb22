/*
 * Declares a system that carries one shared request factory and the builder that makes it from a
 * cloud request runner.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::KorvaneCloud::RequestManagement {
// Forward declarations are enough here, since this header only stores and moves shared pointers to
// these types.
class ICloudRequestRunner;
}
namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}

namespace KorvaneModules::KorvaneCloud::GameWebServiceApi {

// Offers the request factory of every endpoint to the container.
class KorvaneQumoApiSystem final : public Foundation::ISystem {
public:
    explicit KorvaneQumoApiSystem(std::shared_ptr<Api::IRequestFactory> requestFactory)
        : requestFactory(std::move(requestFactory)) {}
    // Public because the registration function, which is not a member, takes this field's address.
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

class KorvaneQumoApiSystemBuilder final : public Foundation::ISystemBuilder {
public:
    explicit KorvaneQumoApiSystemBuilder(
        std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner)
        : cloudRequestRunner_(std::move(cloudRequestRunner)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Names the concrete class, not ISystem, and answers without building a system, so it can be
    // asked before Build.
    std::type_index GetSystemType() override { return typeid(KorvaneQumoApiSystem); }

private:
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner_;
};

// The request factory's system and builder for the container ("com.zarozudidado.korvanequmoapi").
void RegisterKorvaneQumoApiTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::KorvaneCloud::GameWebServiceApi
