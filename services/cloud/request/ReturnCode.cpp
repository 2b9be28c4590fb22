/*
 * Turns return codes and authentication modes into text for logs. NameOf holds the table of names,
 * ToString falls back to the number where there is no name, and GetErrorMessage joins a fixed
 * sentence to the response body and uses ToString for codes without a sentence. Nothing here keeps
 * state.
 */
#include "services/cloud/request/ReturnCode.h"

#include "services/cloud/request/AuthenticationMode.h"

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// A value that matches no case leaves the switch and comes out as its decimal number.
std::string ToString(AuthenticationMode mode) {
    switch (mode) {
    case AuthenticationMode::None:
        return "None";
    case AuthenticationMode::DeviceRegistration:
        return "DeviceRegistration";
    case AuthenticationMode::Device:
        return "Device";
    case AuthenticationMode::User:
        return "User";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

// The cases mirror the members of ReturnCode and have to be extended together with them: a member
// without a case here would be logged as a bare number. Leaving out a default lets compilers that
// check enum switches warn about such a gap.
std::optional<std::string> NameOf(ReturnCode code) {
    switch (code) {
    case ReturnCode::NoErrorAlreadyLatestVersion:
        return "NoErrorAlreadyLatestVersion";
    case ReturnCode::NoError:
        return "NoError";
    case ReturnCode::UnexpectedError:
        return "UnexpectedError";
    case ReturnCode::UnexpectedMongoDbError:
        return "UnexpectedMongoDbError";
    case ReturnCode::InvalidDeviceInContext:
        return "InvalidDeviceInContext";
    case ReturnCode::InvalidUserInContext:
        return "InvalidUserInContext";
    case ReturnCode::MissingDeviceInContext:
        return "MissingDeviceInContext";
    case ReturnCode::MissingUserInContext:
        return "MissingUserInContext";
    case ReturnCode::InvalidOrMissingDataInBody:
        return "InvalidOrMissingDataInBody";
    case ReturnCode::NotLatestVersion:
        return "NotLatestVersion";
    case ReturnCode::ValidationError:
        return "ValidationError";
    case ReturnCode::AuthenticationFailed:
        return "AuthenticationFailed";
    case ReturnCode::AuthenticationFailedInvalidNonce:
        return "AuthenticationFailedInvalidNonce";
    case ReturnCode::AuthenticatedDataNotAllowed:
        return "AuthenticatedDataNotAllowed";
    case ReturnCode::InvalidFacebookAccessToken:
        return "InvalidFacebookAccessToken";
    case ReturnCode::ExternalConnectionError:
        return "ExternalConnectionError";
    case ReturnCode::TimedOut:
        return "TimedOut";
    case ReturnCode::NotAllowedOperation:
        return "NotAllowedOperation";
    case ReturnCode::ProfileMissing:
        return "ProfileMissing";
    case ReturnCode::Incompatible:
        return "Incompatible";
    case ReturnCode::ExternalIDMigrationConflict:
        return "ExternalIDMigrationConflict";
    case ReturnCode::DeviceIsLoggedOut:
        return "DeviceIsLoggedOut";
    case ReturnCode::AlreadyLoggedInOnOtherDevice:
        return "AlreadyLoggedInOnOtherDevice";
    case ReturnCode::IncompatibleLoginVersion:
        return "IncompatibleLoginVersion";
    case ReturnCode::NotFound:
        return "NotFound";
    case ReturnCode::DevelopmentNotImplemented:
        return "DevelopmentNotImplemented";
    case ReturnCode::ClientConnectionError:
        return "ClientConnectionError";
    }
    // Reached for numbers that are no member, such as -16. An enum with a fixed underlying type
    // may hold any std::int32_t, so a code unknown to the client can be carried this far.
    return std::nullopt;
}

std::string ToString(ReturnCode code) {
    // NotFound gives "NotFound", while -16 has no name and gives "-16".
    if (auto name = NameOf(code)) return *name;
    return std::to_string(static_cast<std::int32_t>(code));
}

// Picks a sentence by code and puts the result on the next line, so TimedOut with "{}" gives "Task
// timed out on server:" followed by "{}". The result is added as it comes: masking and shortening
// are up to the caller, as HandleResponse does.
std::string ErrorMessages::GetErrorMessage(ReturnCode returnCode, const std::string& result) {
    // Stays null for a code without a sentence of its own, which selects the general message at
    // the end.
    const char* line = nullptr;
    switch (returnCode) {
    case ReturnCode::UnexpectedError:
        line = "Unexpected error received from server:";
        break;
    case ReturnCode::UnexpectedMongoDbError:
        line = "Unexpected mongodb related error received from server:";
        break;
    case ReturnCode::InvalidDeviceInContext:
        line = "An invalid device was specified in context - client logic error!";
        break;
    case ReturnCode::InvalidUserInContext:
        line = "An invalid user was specified in context - client logic error!";
        break;
    case ReturnCode::MissingDeviceInContext:
        line = "Device was missing from the context - client logic error!";
        break;
    case ReturnCode::MissingUserInContext:
        line = "User was missing from the context - client logic error!";
        break;
    case ReturnCode::InvalidOrMissingDataInBody:
        line = "Something was missing from the request body - client logic error!";
        break;
    case ReturnCode::NotLatestVersion:
        line = "Not latest version error received from server:";
        break;
    case ReturnCode::ValidationError:
        line = "Validation error received from server:";
        break;
    // Returns at once instead of setting the line, so it bypasses the shared ending that would
    // append the result.
    case ReturnCode::AuthenticatedDataNotAllowed:
        // This one never repeats what the server said.
        return "Tried to access data not available for the authenticated user/device - client logic error!\n";
    case ReturnCode::InvalidFacebookAccessToken:
        line = "Facebook access token was invalid:";
        break;
    case ReturnCode::ExternalConnectionError:
        line = "The server was unable to reach an external source from the server:";
        break;
    case ReturnCode::TimedOut:
        line = "Task timed out on server:";
        break;
    case ReturnCode::NotAllowedOperation:
        line = "The current state of the object does not allow this operation:";
        break;
    case ReturnCode::DevelopmentNotImplemented:
        line = "Something was not implemented on the server - client logic error!";
        break;
    // The client gives this code itself, so the result added below is normally a body made by
    // SynthesiseBody, which tells for instance that the request timed out.
    case ReturnCode::ClientConnectionError:
        line = "Client side connection error. No response received.";
        break;
    // Named codes land here too, among them AuthenticationFailed, ProfileMissing and NotFound. So
    // do the success codes, but HandleResponse returns before it asks for a message for those.
    default:
        break;
    }
    if (line != nullptr) return std::string(line) + "\n" + result;
    // ToString keeps the code recognisable: NotFound reads "(NotFound)" and an unlisted -16 reads
    // "(-16)". The response body still follows on the next line.
    return "An unknown error return code (" + ToString(returnCode) +
           ") was received - client/server logic error!\n" + result;
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
