#pragma once

#include "core/json/Record.h"
#include "core/json/TypeDescriptor.h"

#include <memory>
#include <utility>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// Marker base of every parameters and result record of the web service.
struct ICloudDto {};

// A parameters record seen by the pipeline without its static type: the record and the JSON
// layer's descriptor of its exact type.
struct CloudDto {
    std::shared_ptr<const void> record;
    const KorvaneModules::JSON::TypeDescriptor* type = nullptr;

    template <class P> static CloudDto Of(std::shared_ptr<const P> parameters) {
        return CloudDto{std::move(parameters), &KorvaneModules::JSON::TypeOf<P>()};
    }
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
