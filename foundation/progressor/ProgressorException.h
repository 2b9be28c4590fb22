/*
 * Gives the progressor code its own exception type, so handlers can catch it separately from other
 * System::Exception errors.
 */
#pragma once

#include "platform/system/Exceptions.h"

namespace KorvaneModules::Progressor {

class ProgressorException : public System::Exception {
public:
    explicit ProgressorException(const std::string& message) : System::Exception(message) {}
};

} // namespace KorvaneModules::Progressor
