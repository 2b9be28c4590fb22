#pragma once

#include "core/fibers/Routine.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::KorvaneRequest {

// One web request as the game sees it, whichever engine object runs it.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    // Empty when there is none.
    virtual std::string Error() const = 0;
    virtual std::string Text() const = 0;
    virtual std::string Url() const = 0;
    virtual bool IsDone() const = 0;
    virtual std::vector<std::uint8_t> Bytes() const = 0;
    virtual std::map<std::string, std::string> ResponseHeaders() const = 0;
    virtual void Dispose() = 0;
    // A routine for a fiber to yield; it ends when the request is done.
    virtual Fibers::Routine WaitForCompletion() = 0;
};

} // namespace KorvaneModules::KorvaneRequest
