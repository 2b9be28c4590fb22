#pragma once

#include <string_view>

namespace KorvaneModules::KorvaneLogging {

// A package's log category: one class per package with one shared instance. The logger knows a
// category by its name alone. The name must outlive the category object (a literal, as a rule).
class ILogCategory {
public:
    virtual ~ILogCategory() = default;
    virtual std::string_view CategoryName() const = 0;
};

// The usual category: a fixed name. `class LogCategory : public NamedLogCategory` with a static
// `Instance()` is all a package needs.
class NamedLogCategory : public ILogCategory {
public:
    explicit constexpr NamedLogCategory(std::string_view name) : name_(name) {}
    std::string_view CategoryName() const override { return name_; }

private:
    std::string_view name_;
};

} // namespace KorvaneModules::KorvaneLogging
