/*
 * Does the annotation work that goes beyond holding a value: refusing bad constructor arguments,
 * and finding values through reflection or the record registry. Argument checks run while an
 * annotation is constructed, so a refused one never comes into being. A method-based text list is
 * fetched once, at construction, while constant values and child types are worked out anew on each
 * call and so reflect what is registered at that moment.
 */
#include "core/json/SchemaAnnotations.h"

#include "base/reflection/TypeInfo.h"
#include "core/json/JsonTypes.h"
#include "core/json/Record.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::JsonSchemaGeneration {

using KorvaneModules::ReflectionUtilities::BindingFlags;

// Null is caught here; the list is then copied and passed through the by-value constructor, so an
// empty list fails there with the other error.
DevelopmentStateAttribute::DevelopmentStateAttribute(const std::vector<DevelopmentState>* developmentState) {
    if (developmentState == nullptr)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'developmentState')");
    *this = DevelopmentStateAttribute(*developmentState);
}
DevelopmentStateAttribute::DevelopmentStateAttribute(std::vector<DevelopmentState> developmentState)
    : DevelopmentStates(std::move(developmentState)) {
    // Tests the member, not the parameter, which has already been moved from.
    if (DevelopmentStates.empty())
        throw System::ArgumentException("Amount of developmentStates can not be 0!");
}

PlatformAttribute::PlatformAttribute(const std::vector<Platform>* platforms) {
    if (platforms == nullptr)
        throw System::ArgumentNullException("Value cannot be null. (Parameter 'platforms')");
    *this = PlatformAttribute(*platforms);
}
// Shared end of both constructors: a null pointer never gets here, an empty list is refused here.
PlatformAttribute::PlatformAttribute(std::vector<Platform> platforms) : Platforms(std::move(platforms)) {
    if (Platforms.empty()) throw System::ArgumentException("Amount of platforms can not be 0!");
}

StringEnumAttribute::StringEnumAttribute(const std::vector<std::string>* enums) {
    if (enums == nullptr) throw System::ArgumentNullException("Value cannot be null. (Parameter 'enums')");
    // Unlike the platform and development state lists, an empty list is accepted.
    Enums = *enums;
}

StringEnumAttribute::StringEnumAttribute(Type type, const std::string& methodName) {
    if (type == nullptr) throw System::ArgumentNullException("Value cannot be null. (Parameter 'type')");
    // Instance methods are searched as well, so that one is found and refused below with a message
    // naming it, instead of being reported as not found.
    const auto* method = type->GetMethod(methodName, BindingFlags::Public | BindingFlags::NonPublic |
                                                         BindingFlags::Static | BindingFlags::Instance);
    if (method == nullptr)
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    if (!method->IsStatic() || !method->Parameters().empty())
        throw System::InvalidOperationException("Method " + methodName +
                                                " must be static and take no parameters.");
    // The method is static and takes nothing, so both the target and the argument list are empty.
    auto result = method->Invoke({}, {});
    auto list = result.As<std::vector<std::string>>();
    if (!list) throw System::InvalidCastException("Specified cast is not valid.");
    Enums = *list;
}

std::vector<std::string> PartialStructEnumAttribute::Values() const {
    std::vector<std::string> values;
    if (type == nullptr) return values;
    for (const auto* field : type->GetFields(BindingFlags::Public | BindingFlags::Static)) {
        // A constant that is not a text yields nothing here and is skipped, as is an empty one.
        auto text = field->GetValue({}).As<std::string>();
        if (text && !text->empty()) values.push_back(*text);
    }
    return values;
}

} // namespace KorvaneModules::JsonSchemaGeneration

namespace ConfigSchema {

std::vector<const KorvaneModules::JSON::RecordInfo*> PolymorphismEnabledAttribute::GetChildTypes() const {
    std::vector<const KorvaneModules::JSON::RecordInfo*> children;
    if (type == nullptr) return children;
    for (const auto* r : KorvaneModules::JSON::JsonTypes::All()) {
        // The derivation test below also accepts the base itself, so it is excluded here to keep
        // the result strict.
        if (r == type || !r->jsonTypeId || r->isAbstract) continue;
        if (r->IsSameOrDerivedFrom(*type)) children.push_back(r);
    }
    return children;
}

std::vector<std::string> PolymorphismEnabledAttribute::GetChildTypesAsStrings() const {
    std::vector<std::string> names;
    for (const auto* r : GetChildTypes()) {
        // Keeps what follows the last dot: "A.B.Item" gives "Item", and a name without a dot is
        // taken whole. Equal short names from different namespaces both stay in the list.
        auto dot = r->fullName.find_last_of('.');
        names.push_back(dot == std::string::npos ? r->fullName : r->fullName.substr(dot + 1));
    }
    return names;
}

} // namespace ConfigSchema
