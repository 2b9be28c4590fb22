#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// The back end's verdict on a call, and the codes the client makes up itself (-10000 for no
// answer, -10 for unavailable authentication, -1 for an empty answer). 0 and above is success.
enum class ReturnCode : std::int32_t {
    NoErrorAlreadyLatestVersion = 1,
    NoError = 0,
    UnexpectedError = -1,
    UnexpectedMongoDbError = -2,
    InvalidDeviceInContext = -3,
    InvalidUserInContext = -4,
    MissingDeviceInContext = -5,
    MissingUserInContext = -6,
    InvalidOrMissingDataInBody = -7,
    NotLatestVersion = -8,
    ValidationError = -9,
    AuthenticationFailed = -10,
    AuthenticationFailedInvalidNonce = -11,
    AuthenticatedDataNotAllowed = -12,
    InvalidFacebookAccessToken = -13,
    ExternalConnectionError = -14,
    TimedOut = -15,
    NotAllowedOperation = -18,
    ProfileMissing = -19,
    Incompatible = -20,
    ExternalIDMigrationConflict = -21,
    DeviceIsLoggedOut = -22,
    AlreadyLoggedInOnOtherDevice = -23,
    IncompatibleLoginVersion = -24,
    NotFound = -404,
    DevelopmentNotImplemented = -1000,
    ClientConnectionError = -10000,
};

// The member's name; none for a number that is no member.
std::optional<std::string> NameOf(ReturnCode code);
// The member's name, or the decimal number of a value that is no member.
std::string ToString(ReturnCode code);

class IErrorMessages {
public:
    virtual ~IErrorMessages() = default;
    virtual std::string GetErrorMessage(ReturnCode returnCode, const std::string& result) = 0;
};

// The log text of a failed call: the code's own line, then the response body.
class ErrorMessages final : public IErrorMessages {
public:
    std::string GetErrorMessage(ReturnCode returnCode, const std::string& result) override;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
