#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"

#include <memory>

namespace KorvaneModules::UserConsent {

// The game's side of the consent question: the routine shows the consent view and fills the box
// with true when the player accepted.
class IUserConsentFlowFactory {
public:
    virtual ~IUserConsentFlowFactory() = default;
    virtual Fibers::Routine
    CreateConsentFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> acceptedResult) = 0;
};

} // namespace KorvaneModules::UserConsent
