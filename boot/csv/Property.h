#pragma once

#include "boot/csv/CSVParamAttribute.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace KorvaneModules::CSV {

// The names of an enumeration's values, sorted by value.
struct CSVEnumDescription {
    std::string TypeName;
    std::vector<std::pair<std::int64_t, std::string>> Values;
};

// What the converters know of a member's type. Enumeration values travel as std::int64_t.
struct CSVType {
    std::type_index Id = typeid(void);
    std::string Name;
    const CSVEnumDescription* Enum = nullptr;
    bool IsStringSequence = false;

    bool Is(std::type_index id) const { return Id == id; }
};

// One column of a record type: its attribute, declared type and accessors over an erased record.
// A nullable member (std::optional) names its underlying type too; absent travels as an empty any.
struct PropertyInfo {
    CSVParamAttribute Attribute;
    CSVType DeclaredType;
    bool IsNullable = false;
    CSVType UnderlyingType;
    std::function<std::any(const void* obj)> Get;
    std::function<void(void* obj, std::any value)> Set;

    const CSVType& EffectiveType() const { return IsNullable ? UnderlyingType : DeclaredType; }
};

class IProperty {
public:
    virtual ~IProperty() = default;
    virtual const CSVType& Type() const = 0;
    virtual void SetValue(std::any value) = 0;
    virtual std::any GetValue() const = 0;
};

// One property of one record object.
class Property final : public IProperty {
public:
    Property(const CSVType& type, void* obj, const PropertyInfo& propertyInfo)
        : type_(type), obj_(obj), propertyInfo_(propertyInfo) {}

    const CSVType& Type() const override { return type_; }
    void SetValue(std::any value) override { propertyInfo_.Set(obj_, std::move(value)); }
    std::any GetValue() const override { return propertyInfo_.Get(obj_); }

private:
    const CSVType& type_;
    void* obj_;
    const PropertyInfo& propertyInfo_;
};

class IPropertyFactory {
public:
    virtual ~IPropertyFactory() = default;
    virtual std::unique_ptr<IProperty> Create(const CSVType& type, void* obj,
                                              const PropertyInfo& propertyInfo) = 0;
};

class PropertyFactory final : public IPropertyFactory {
public:
    std::unique_ptr<IProperty> Create(const CSVType& type, void* obj,
                                      const PropertyInfo& propertyInfo) override {
        return std::make_unique<Property>(type, obj, propertyInfo);
    }
};

} // namespace KorvaneModules::CSV
