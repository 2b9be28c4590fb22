#pragma once

#include "platform/system/Exceptions.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KorvaneModules::UserSupport {

class InvalidUrlException : public System::Exception {
public:
    explicit InvalidUrlException(const std::string& url)
        : System::Exception("Url " + url + " is not valid.") {}
};

// Links taken from a message, each one checked: only secure links are kept.
class UrlCollection {
public:
    // Throws InvalidUrlException for the first link that fails; no collection is made then.
    explicit UrlCollection(std::vector<std::string> urls);

    // The secure scheme at a word boundary, then at least one non-space character up to a word
    // boundary, anywhere in the text. Scanned by hand: a staff message may be long, and a
    // backtracking pattern over it costs time and stack.
    static bool IsValid(const std::string& url);

    const std::vector<std::string>& Urls() const { return urls_; }
    std::size_t Count() const { return urls_.size(); }
    bool IsEmpty() const { return urls_.empty(); }

private:
    std::vector<std::string> urls_;
};

} // namespace KorvaneModules::UserSupport
