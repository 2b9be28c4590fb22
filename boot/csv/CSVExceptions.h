/*
 * Separate error types let a caller tell apart bad layout, unsupported column types and cells that
 * fail as enumerations or booleans.
 */
#pragma once

#include "platform/system/Exceptions.h"

namespace KorvaneModules::CSV {

// Each error carries only its message.
class CSVParameterException : public System::Exception {
public:
    using System::Exception::Exception;
};

// Thrown after every registered setter has declined the column's type.
class CSVUnsupportedException : public System::Exception {
public:
    using System::Exception::Exception;
};

class CSVEnumException : public System::Exception {
public:
    using System::Exception::Exception;
};

class CSVBoolException : public System::Exception {
public:
    using System::Exception::Exception;
};

} // namespace KorvaneModules::CSV
