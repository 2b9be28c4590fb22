/*
 * Declares the converters between CSV cells and typed properties, and the registries that hold
 * them. Setters serve reading and getters serve writing; both report an unfamiliar type with
 * false, so a list of them can be tried one after another until one accepts. The registries start
 * empty and hand out their lists by reference, in the order in which the converters were added.
 */
#pragma once

#include "boot/csv/Property.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CSV {

// Turns a cell into a property value; false when the property's type is not its own.
class ICSVParamValueSetter {
public:
    virtual ~ICSVParamValueSetter() = default;
    // In the setters below, a false result leaves the property untouched. Text that does not
    // convert to a matching type is reported by an exception, not by false.
    virtual bool TrySet(IProperty& property, const std::string& value) = 0;
};

// Turns a property value into a cell; false when the property's type is not its own.
class ICSVParamValueGetter {
public:
    virtual ~ICSVParamValueGetter() = default;
    // When a getter below returns false, value keeps its former content.
    virtual bool TryGet(const IProperty& property, std::string& value) = 0;
};

class StringCSVParamValueSetter final : public ICSVParamValueSetter {
public:
    bool TrySet(IProperty& property, const std::string& value) override;
};
class IntCSVParamValueSetter final : public ICSVParamValueSetter {
public:
    bool TrySet(IProperty& property, const std::string& value) override;
};
// Accepts any property whose type carries an enumeration description; names are matched without
// regard to case or spaces.
class EnumCSVParamValueSetter final : public ICSVParamValueSetter {
public:
    bool TrySet(IProperty& property, const std::string& value) override;
};
class BoolCSVParamValueSetter final : public ICSVParamValueSetter {
public:
    bool TrySet(IProperty& property, const std::string& value) override;
};

class StringCSVParamValueGetter final : public ICSVParamValueGetter {
public:
    bool TryGet(const IProperty& property, std::string& value) override;
};
class IntCSVParamValueGetter final : public ICSVParamValueGetter {
public:
    bool TryGet(const IProperty& property, std::string& value) override;
};
// Writes a list of strings into one cell, in brackets and separated by vertical bars.
class StringEnumerableCSVParamValueGetter final : public ICSVParamValueGetter {
public:
    bool TryGet(const IProperty& property, std::string& value) override;
};
class EnumCSVParamValueGetter final : public ICSVParamValueGetter {
public:
    bool TryGet(const IProperty& property, std::string& value) override;
};
class BoolCSVParamValueGetter final : public ICSVParamValueGetter {
public:
    bool TryGet(const IProperty& property, std::string& value) override;
};

// Converters are tried in registration order.
class ICSVParamValueSetterRegistry {
public:
    virtual ~ICSVParamValueSetterRegistry() = default;
    virtual const std::vector<std::shared_ptr<ICSVParamValueSetter>>& ValueSetters() const = 0;
    // Adding a converter for a type already covered does not replace the earlier one, which is
    // still tried first.
    virtual void Register(std::shared_ptr<ICSVParamValueSetter> setter) = 0;
};

class ICSVParamValueGetterRegistry {
public:
    virtual ~ICSVParamValueGetterRegistry() = default;
    virtual const std::vector<std::shared_ptr<ICSVParamValueGetter>>& ValueGetters() const = 0;
    virtual void Register(std::shared_ptr<ICSVParamValueGetter> getter) = 0;
};

class CSVParamValueSetterRegistry final : public ICSVParamValueSetterRegistry {
public:
    // The reference is tied to the registry's lifetime; a Register call during iteration over the
    // list can invalidate the iterators.
    const std::vector<std::shared_ptr<ICSVParamValueSetter>>& ValueSetters() const override {
        return setters_;
    }
    void Register(std::shared_ptr<ICSVParamValueSetter> setter) override {
        setters_.push_back(std::move(setter));
    }

private:
    std::vector<std::shared_ptr<ICSVParamValueSetter>> setters_;
};

class CSVParamValueGetterRegistry final : public ICSVParamValueGetterRegistry {
public:
    const std::vector<std::shared_ptr<ICSVParamValueGetter>>& ValueGetters() const override {
        return getters_;
    }
    void Register(std::shared_ptr<ICSVParamValueGetter> getter) override {
        getters_.push_back(std::move(getter));
    }

private:
    std::vector<std::shared_ptr<ICSVParamValueGetter>> getters_;
};

} // namespace KorvaneModules::CSV
