/*
 * Declares the system that exposes one request runner and the builder that makes it from a stored
 * configuration. The system offers the runner through two interfaces, one for running requests and
 * one for watching their events.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/web_requests/KorvaneRequest.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::KorvaneRequest {

class KorvaneRequestSystem final : public Foundation::ISystem {
public:
    // Both pointers share ownership of the same runner, so events seen through one belong to
    // requests run through the other.
    explicit KorvaneRequestSystem(std::shared_ptr<KorvaneRequest> runner)
        : korvaneRequest(runner), requestEvents(runner) {}
    std::shared_ptr<IKorvaneRequest> korvaneRequest;
    std::shared_ptr<KorvaneCloud::RequestManagement::IRequestEvents> requestEvents;
};

class KorvaneRequestSystemBuilder final : public Foundation::ISystemBuilder {
public:
    // Inside the initializer's parentheses the name means the parameter, not the member.
    explicit KorvaneRequestSystemBuilder(KorvaneRequestConfiguration korvaneRequestConfiguration)
        : korvaneRequestConfiguration(std::move(korvaneRequestConfiguration)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(KorvaneRequestSystem); }

    KorvaneRequestConfiguration korvaneRequestConfiguration;
};

} // namespace KorvaneModules::KorvaneRequest

namespace KorvaneModules::KorvaneRequest {
// The runner's system and builder for the container ("com.zarozudidado.korvanerequest").
void RegisterKorvaneRequestTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::KorvaneRequest
