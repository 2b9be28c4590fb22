#pragma once

#include <cstdint>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// How a request is authenticated; every mode but None is signed.
enum class AuthenticationMode : std::int32_t { None = 0, DeviceRegistration = 1, Device = 2, User = 3 };

std::string ToString(AuthenticationMode mode);

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
