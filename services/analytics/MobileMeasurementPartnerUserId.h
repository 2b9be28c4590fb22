#pragma once

#include <string>

namespace KorvaneModules::Analytics {

// The attribution partner's id of this installation, which a logged purchase carries.
class IMobileMeasurementPartnerUserId {
public:
    virtual ~IMobileMeasurementPartnerUserId() = default;
    virtual std::string Get() = 0;
};

} // namespace KorvaneModules::Analytics
