// Serves the fake back end until stdin closes, for pointing a game run at it:
//   fake_backend [shared-game-secret] [secret part of DeviceRegistration] [secret part of Device]
// prints the base URL to set as BRISEVALE_CLOUD_URL. With FAKE_BACKEND_BODY set, every request is
// answered with that text, to watch the game meet a hostile answer.
#include "boot/constants/BuildSecrets.h"
#include "tests/support/net/FakeBackend.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string secret = argc > 1 ? argv[1] : BuildSecrets::BuiltIn().SHARED_GAME_SECRET;
    TestSupport::FakeBackend backend(secret);
    if (argc > 2) backend.SetSecretPart(TestSupport::FakeBackend::DeviceRegistration, argv[2]);
    if (argc > 3) backend.SetSecretPart(TestSupport::FakeBackend::Device, argv[3]);
    if (const char* body = std::getenv("FAKE_BACKEND_BODY"))
        backend.FailNext(10000, {.kind = TestSupport::FakeBackend::Fault::Kind::Body, .body = body});
    backend.Start();
    std::cout << backend.BaseUrl() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
