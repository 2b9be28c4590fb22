#pragma once

#include <optional>
#include <string>

// Whether this is a development build (the CMake option BRISEVALE_DEVELOPMENT: on in Debug
// builds and in ./scripts/play, off in a plain Release build). Every development-only behaviour
// asks here, and nowhere else: the test store, placeholder ads, developer tools and console
// commands, the development content key.
namespace Brisevale::Build {

bool IsDevelopmentBuild();

// The public key (base64 of 32 raw Ed25519 bytes) of the local development server's content
// signing pair, from the setting BRISEVALE_DEVELOPMENT_CONTENT_KEY. None in a release build,
// whatever the environment says, and none when unset or empty.
std::optional<std::string> DevelopmentContentKey();

} // namespace Brisevale::Build
