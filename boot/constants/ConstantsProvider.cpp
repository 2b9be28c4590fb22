/*
 * Collects text constants from registered types through reflection and answers lookups by name
 * from one dictionary. ConstantsTypeIterator lists the types that carry the marker attribute, and
 * the provider copies the public static fields of the types it is given, each under its bare field
 * name. All types therefore share one set of names, and they must be added before the first
 * lookup.
 */
#include "boot/constants/ConstantsProvider.h"

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Foundation {

using ReflectionUtilities::BindingFlags;

std::string ConstantsProvider::GetConstantValue(const std::string& constantName) {
    // Tells a forgotten registration step apart from a misspelt name. Adding only types without
    // public static fields also leaves the dictionary empty and ends here.
    if (constantsDictionary_.empty())
        throw System::InvalidOperationException("No constant providers registered. Make sure to invoke "
                                                "method ConstantsProvider.AddConstantRepository to "
                                                "add at least one constants type!");
    if (const auto it = constantsDictionary_.find(constantName); it != constantsDictionary_.end())
        return it->second;
    throw System::KeyNotFoundException("Could not find a constant with name " + constantName);
}

// Takes the values as they are now; later changes to the fields do not reach the dictionary.
// Fields added before a throw stay in it.
void ConstantsProvider::AddConstantRepository(const ReflectionUtilities::TypeInfo* type) {
    if (type == nullptr) throw System::ArgumentNullException("Value cannot be null. (Parameter 'type')");
    // Types are compared by pointer below, so std::string is looked up in the registry that the
    // given type belongs to.
    const ReflectionUtilities::TypeInfo* text = type->Registry().TypeOf<std::string>();
    for (const ReflectionUtilities::FieldInfo* field :
         type->GetFields(BindingFlags::Public | BindingFlags::Static)) {
        if (field->FieldType() != text) throw System::InvalidCastException("Specified cast is not valid.");
        const auto value = field->GetValue({}).As<std::string>();
        if (!value) throw System::InvalidCastException("Specified cast is not valid.");
        // emplace does not overwrite, so a name already present throws instead of silently
        // replacing the first value: two types that both have GAME_ID cannot be combined, and
        // adding one type twice fails on its first field.
        if (!constantsDictionary_.emplace(field->Name(), *value).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            field->Name());
    }
}

void ConstantsProvider::AddConstantRepositories(
    const std::vector<const ReflectionUtilities::TypeInfo*>& types) {
    for (const auto* type : types)
        AddConstantRepository(type);
}

std::vector<const ReflectionUtilities::TypeInfo*> ConstantsTypeIterator::GetConstantsTypes() const {
    // A null registry_ selects the default registry when the types are asked for, not when the
    // iterator is built.
    auto& reg = registry_ ? const_cast<ReflectionUtilities::TypeRegistry&>(*registry_)
                          : ReflectionUtilities::TypeRegistry::Default();
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    query.HasAttributes = {reg.TypeOf<ConstantsTypeAttribute>()};
    std::vector<const ReflectionUtilities::TypeInfo*> types;
    for (const auto& type :
         ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&reg)->GetTypes(query))
        types.push_back(type->TypeHandle());
    return types;
}

void RegisterConstantsProviderTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.bootprofiler");
    package.AttributeType<ConstantsTypeAttribute>("KorvaneModules.Foundation.ConstantsTypeAttribute");
    package.AttributeType<MainBootAttribute>("KorvaneModules.Foundation.MainBootAttribute");
    package.AttributeType<DataTransferObjectAttribute>(
        "KorvaneModules.Foundation.DataTransferObjectAttribute");
    package.Interface<IConstantsProvider>("KorvaneModules.Foundation.IConstantsProvider");
    package.Class<ConstantsProvider>("KorvaneModules.Foundation.ConstantsProvider")
        .Implements<IConstantsProvider>()
        .Constructor<>();
}

} // namespace KorvaneModules::Foundation
