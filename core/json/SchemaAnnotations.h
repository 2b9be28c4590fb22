/*
 * Declares the values that schema annotations carry, in two parallel namespaces. The first holds
 * the data and the constructor checks; the second derives from it under the same names, mostly
 * inheriting constructors, so code that looks for a first-namespace type also matches its
 * counterpart. Most types are plain carriers or empty markers whose meaning lies in their type
 * alone. A few compute lists on request from reflection data or from the registered records, which
 * they refer to by pointer and do not own.
 */
#pragma once

// Annotations for the configuration schema tooling. The game keeps them with its record
// declarations and never reads them while it runs; what matters is the values they carry and
// the checks their constructors make.

#include "base/reflection/Forward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::JSON {
// Only pointers to it are used here, so a forward declaration is enough and the header stays
// independent of the record definitions.
class RecordInfo;
}

namespace KorvaneModules::JsonSchemaGeneration {

using Type = const KorvaneModules::ReflectionUtilities::TypeInfo*;

// The virtual destructor lets an annotation be deleted through this base and lets its real type be
// found at run time, which is all an empty marker has to offer.
class Attribute {
public:
    virtual ~Attribute() = default;
};

class ArrayFormatAttribute : public Attribute {
public:
    // The numbers are fixed explicitly, so reordering the names does not change their values.
    enum class ArrayFormat : std::int32_t { tabs = 0, table = 1, navbar = 2, dropdown = 3 };
    explicit ArrayFormatAttribute(ArrayFormat arrayFormat) : format(arrayFormat) {}
    ArrayFormat format;
};

// The types from here to RequiredAttribute carry no data; being present is their whole message.
class DateAttribute : public Attribute {};
class DatetimeAttribute : public Attribute {};
class DurationAttribute : public Attribute {};
class GameItemAmountAttribute : public Attribute {};
class GameItemIdAttribute : public Attribute {};
class IapProductIdAttribute : public Attribute {};
class IgnorePropertyAttribute : public Attribute {};
class ImageUrlAttribute : public Attribute {};
class RequireAllAttribute : public Attribute {};
class RequiredAttribute : public Attribute {};

// The default is any JSON-form value; a text, number or boolean covers what the schema shows.
class DefaultValueAttribute : public Attribute {
public:
    using DefaultValue = std::optional<std::string>;
    // Each constructor fills one of the three fields and leaves the other two empty, so a reader
    // finds the kind of the default by looking for the engaged one. A default of 0, false or an
    // empty text is still engaged and differs from having none.
    explicit DefaultValueAttribute(std::string value) : value(std::move(value)) {}
    explicit DefaultValueAttribute(double number) : numberValue(number) {}
    explicit DefaultValueAttribute(bool flag) : boolValue(flag) {}
    DefaultValue value;
    std::optional<double> numberValue;
    std::optional<bool> boolValue;
};

class DescriptionAttribute : public Attribute {
public:
    explicit DescriptionAttribute(std::string description) : Description(std::move(description)) {}
    std::string Description;
};

// Holds at least one state after construction, since both constructors refuse an empty list. The
// list is public and can be changed later without a check.
class DevelopmentStateAttribute : public Attribute {
public:
    enum class DevelopmentState : std::int32_t { Default = 0, dev = 1, prod = 2 };
    // An absent or empty list is an argument error.
    explicit DevelopmentStateAttribute(const std::vector<DevelopmentState>* developmentState);
    // Takes the list by value and moves it into the member; the pointer form ends up here too.
    explicit DevelopmentStateAttribute(std::vector<DevelopmentState> developmentState);
    std::vector<DevelopmentState> DevelopmentStates;
};

class GridColumnsAttribute : public Attribute {
public:
    // Widths in twelfths of a row. Several names share a number, such as HALF and SIX_TWELFTH with
    // 6, or QUARTER and THREE_TWELFTH with 3, so a switch cannot have a case for both names of a
    // pair.
    enum class ElementWidth : std::int32_t {
        FULL = 12,
        HALF = 6,
        THIRD = 4,
        QUARTER = 3,
        ONE_TWELFTH = 1,
        TWO_TWELFTH = 2,
        THREE_TWELFTH = 3,
        FOUR_TWELFTH = 4,
        FIVE_TWELFTH = 5,
        SIX_TWELFTH = 6,
        SEVEN_TWELFTH = 7,
        EIGHT_TWELFTH = 8,
        NINE_TWELFTH = 9,
        TEN_TWELFTH = 10,
        ELEVEN_TWELFTH = 11,
        TWELVE_TWELFTH = 12,
    };
    // Stores the plain number, so THIRD becomes 4 and can no longer be told from FOUR_TWELFTH.
    explicit GridColumnsAttribute(ElementWidth width) : value(static_cast<std::int32_t>(width)) {}
    std::int32_t value;
};

class HeaderTemplateAttribute : public Attribute {
public:
    explicit HeaderTemplateAttribute(std::string header) : Header(std::move(header)) {}
    std::string Header;
};

// An upper bound held as a double, so whole numbers beyond 2^53 may be rounded. It knows nothing
// of a MinimumAttribute beside it; the two are not compared.
class MaximumAttribute : public Attribute {
public:
    explicit MaximumAttribute(double v) : value(v) {}
    double value;
};

class MinimumAttribute : public Attribute {
public:
    explicit MinimumAttribute(double v) : value(v) {}
    double value;
};

// Offers a type's text constants as the allowed values. The constants are read when Values is
// called, not when the annotation is made.
class PartialStructEnumAttribute : public Attribute {
public:
    explicit PartialStructEnumAttribute(Type t) : type(t) {}
    // The non-empty values of the type's public static text constants.
    std::vector<std::string> Values() const;
    // May be null: the constructor does not check it, and Values then returns an empty list.
    Type type;
};

// Names at least one platform after construction; null and empty lists are refused with different
// errors.
class PlatformAttribute : public Attribute {
public:
    // These are consecutive numbers, not bit flags: 3 is fireos, not ios and android together.
    // Several platforms are given as a list.
    enum class Platform : std::int32_t {
        Default = 0,
        ios = 1,
        android = 2,
        fireos = 3,
        webgl = 4,
        windows = 5,
        osx = 6
    };
    explicit PlatformAttribute(const std::vector<Platform>* platforms);
    explicit PlatformAttribute(std::vector<Platform> platforms);
    std::vector<Platform> Platforms;
};

// Only holds the base here; the search for its child types is added by the derived class in
// ConfigSchema.
class PolymorphismEnabledAttribute : public Attribute {
public:
    // The polymorphic base: a record of the JSON layer.
    explicit PolymorphismEnabledAttribute(const KorvaneModules::JSON::RecordInfo* t) : type(t) {}
    // Not owned, so the record must outlive the annotation. Null is accepted, and the child type
    // search then finds nothing.
    const KorvaneModules::JSON::RecordInfo* type;
};

// Refers to a set of values by its identifier rather than carrying the values.
class SchemaEnumAttribute : public Attribute {
public:
    SchemaEnumAttribute(std::string enumIdentifier, bool autocomplete)
        : EnumIdentifier(std::move(enumIdentifier)), Autocomplete(autocomplete) {}
    std::string EnumIdentifier;
    bool Autocomplete;
};

// Carries the allowed texts themselves. Whichever constructor is used, Enums is a copy of its own,
// so later changes to the source list do not show here.
class StringEnumAttribute : public Attribute {
public:
    // An absent list is an absent-argument error naming "enums".
    explicit StringEnumAttribute(const std::vector<std::string>* enums);
    explicit StringEnumAttribute(std::vector<std::string> enums) : Enums(std::move(enums)) {}
    // Calls the static, parameterless method `methodName` of `type`, which returns a list of texts;
    // anything else is an error.
    StringEnumAttribute(Type type, const std::string& methodName);
    std::vector<std::string> Enums;
};

class TitleAttribute : public Attribute {
public:
    explicit TitleAttribute(std::string title) : Title(std::move(title)) {}
    std::string Title;
};

// Supplies a set of values together with the identifier it goes by. The values are asked for
// through a call, so an implementation can work them out at run time.
class ICustomSchemaEnumValuesProvider {
public:
    virtual ~ICustomSchemaEnumValuesProvider() = default;
    virtual std::vector<std::string> GetValues() = 0;
    virtual std::string GetEnumIdentifier() = 0;
};

} // namespace KorvaneModules::JsonSchemaGeneration

namespace ConfigSchema {

// Inheriting the constructors keeps this type usable with the same arguments as its base.
class ArrayFormatAttribute : public KorvaneModules::JsonSchemaGeneration::ArrayFormatAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::ArrayFormatAttribute::ArrayFormatAttribute;
};
class DateAttribute : public KorvaneModules::JsonSchemaGeneration::DateAttribute {};
class DefaultValueAttribute : public KorvaneModules::JsonSchemaGeneration::DefaultValueAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::DefaultValueAttribute::DefaultValueAttribute;
};
class DescriptionAttribute : public KorvaneModules::JsonSchemaGeneration::DescriptionAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::DescriptionAttribute::DescriptionAttribute;
};
// Both inherited constructors keep their checks, so a null or empty list is refused here as well.
class DevelopmentStateAttribute : public KorvaneModules::JsonSchemaGeneration::DevelopmentStateAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::DevelopmentStateAttribute::DevelopmentStateAttribute;
};
class GridColumnsAttribute : public KorvaneModules::JsonSchemaGeneration::GridColumnsAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::GridColumnsAttribute::GridColumnsAttribute;
};
class HeaderTemplateAttribute : public KorvaneModules::JsonSchemaGeneration::HeaderTemplateAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::HeaderTemplateAttribute::HeaderTemplateAttribute;
};
class IgnorePropertyAttribute : public KorvaneModules::JsonSchemaGeneration::IgnorePropertyAttribute {};
class PartialStructEnumAttribute : public KorvaneModules::JsonSchemaGeneration::PartialStructEnumAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::PartialStructEnumAttribute::PartialStructEnumAttribute;
};
class PlatformAttribute : public KorvaneModules::JsonSchemaGeneration::PlatformAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::PlatformAttribute::PlatformAttribute;
};
// Adds the search for child types to the base it inherits. The scan runs on each call, so a record
// registered in between appears in the next result.
class PolymorphismEnabledAttribute
    : public KorvaneModules::JsonSchemaGeneration::PolymorphismEnabledAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::PolymorphismEnabledAttribute::PolymorphismEnabledAttribute;
    // The registered records with a type id that derive (strictly) from the base, in scan order.
    std::vector<const KorvaneModules::JSON::RecordInfo*> GetChildTypes() const;
    // Their short names.
    std::vector<std::string> GetChildTypesAsStrings() const;
};
class RequireAllAttribute : public KorvaneModules::JsonSchemaGeneration::RequireAllAttribute {};
class RequiredAttribute : public KorvaneModules::JsonSchemaGeneration::RequiredAttribute {};
class SchemaEnumAttribute : public KorvaneModules::JsonSchemaGeneration::SchemaEnumAttribute {
public:
    // Autocomplete is fixed to false. The two-argument constructor is not inherited, so turning it
    // on takes the base class or a change to the field.
    explicit SchemaEnumAttribute(std::string enumIdentifier)
        : KorvaneModules::JsonSchemaGeneration::SchemaEnumAttribute(std::move(enumIdentifier), false) {}
};
// The method-based constructor is inherited too, so creating this annotation may call into the
// named type and raise its errors.
class StringEnumAttribute : public KorvaneModules::JsonSchemaGeneration::StringEnumAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::StringEnumAttribute::StringEnumAttribute;
};
class TitleAttribute : public KorvaneModules::JsonSchemaGeneration::TitleAttribute {
public:
    using KorvaneModules::JsonSchemaGeneration::TitleAttribute::TitleAttribute;
};
// Derives straight from Attribute, having no counterpart in the other namespace.
class InventoryItemProviderAttribute : public KorvaneModules::JsonSchemaGeneration::Attribute {};
// Still abstract: an implementer has to supply both functions, and can then be used through either
// interface.
class ICustomSchemaEnumValuesProvider
    : public KorvaneModules::JsonSchemaGeneration::ICustomSchemaEnumValuesProvider {};

} // namespace ConfigSchema
