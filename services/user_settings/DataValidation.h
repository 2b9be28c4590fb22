#pragma once

#include "core/json/Value.h"
#include "platform/system/Exceptions.h"

namespace Korvane {

class InvalidKeyException : public System::Exception {
public:
    explicit InvalidKeyException(const std::string& message) : System::Exception(message) {}
};

// Runs on every provider table before it is written.
class IUserSettingsDataValidation {
public:
    virtual ~IUserSettingsDataValidation() = default;
    virtual void Validate(const KorvaneModules::JSON::Value& table) = 0;
};

// Accepts everything: the composed game's validation.
class ProductionUserSettingsValidation final : public IUserSettingsDataValidation {
public:
    void Validate(const KorvaneModules::JSON::Value&) override {}
};

// Refuses member names, at any depth of nested objects (lists are not searched), holding "." or
// "$": the cloud document cannot keep such keys.
class DevelopmentUserSettingsValidation final : public IUserSettingsDataValidation {
public:
    void Validate(const KorvaneModules::JSON::Value& table) override;
};

// Whether a member name cannot stand in the cloud document.
bool IsInvalidSettingsKey(const std::string& name);

class BakedTypeNotFoundException : public System::Exception {
public:
    explicit BakedTypeNotFoundException(const std::string& message) : System::Exception(message) {}
};

} // namespace Korvane
