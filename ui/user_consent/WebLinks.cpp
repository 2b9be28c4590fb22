/*
 * Lets a configured address reach the system's browser only if it passes the web address check.
 * OpenWebAddress runs IsWebAddress before handing anything over; a refusal is logged and ends
 * there, and the caller gets no result.
 */
#include "ui/user_consent/WebLinks.h"

#include "base/logging/Log.h"
#include "foundation/runtime_tools/TextHelpers.h"

#include <algorithm>
#include <cctype>

namespace Client::UserConsent {

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool IsWebAddress(const std::string& address) {
    std::size_t schemeLength = 0;
    if (StartsWithIgnoringCase(address, "https://"))
        schemeLength = 8;
    else if (StartsWithIgnoringCase(address, "http://"))
        schemeLength = 7;
    else
        return false;
    if (address.size() == schemeLength || address[schemeLength] == '/') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Unsigned, because a UTF-8 byte from 0x80 up could otherwise be negative and count as a
        // control character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

void OpenWebAddress(const std::optional<std::string>& address,
                    const KorvaneModules::KorvaneLogging::ILogCategory& category) {
    if (!address.has_value() || !IsWebAddress(*address)) {
        KorvaneModules::KorvaneLogging::Log::Error(category, [&] {
            return "Not opening \"" + address.value_or("") + "\": only http and https addresses are opened";
        });
        return;
    }
    URLHelper::OpenURL(*address);
}

} // namespace Client::UserConsent
