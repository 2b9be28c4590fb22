/*
 * Declares two exceptions that carry only a message. They are siblings under System::Exception, so
 * catching JsonException does not catch the duplicate-name one.
 */
#pragma once

#include "platform/system/Exceptions.h"

namespace KorvaneModules::JSON {

class JsonException : public System::Exception {
public:
    explicit JsonException(const std::string& message) : System::Exception(message) {}
};

class DuplicateSerializableNameException : public System::Exception {
public:
    explicit DuplicateSerializableNameException(const std::string& message) : System::Exception(message) {}
};

} // namespace KorvaneModules::JSON
