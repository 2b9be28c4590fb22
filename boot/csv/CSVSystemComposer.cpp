/*
 * Builds the objects that read and write records as CSV, and describes them to the reflection
 * registry. The constructor fills one registry of converters for each direction and hands it to
 * the matching factory, then publishes registries and factories through the composer's fields.
 * Both factories are given the same PropertyFactory.
 */
#include "boot/csv/CSVSystemComposer.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::CSV {

CSVSystemComposer::CSVSystemComposer() {
    auto propertyFactory = std::make_shared<PropertyFactory>();
    auto getters = std::make_shared<CSVParamValueGetterRegistry>();
    getters->Register(std::make_shared<StringCSVParamValueGetter>());
    getters->Register(std::make_shared<IntCSVParamValueGetter>());
    getters->Register(std::make_shared<StringEnumerableCSVParamValueGetter>());
    getters->Register(std::make_shared<EnumCSVParamValueGetter>());
    getters->Register(std::make_shared<BoolCSVParamValueGetter>());
    // The field and the writer factory are given the same registry object, so a getter registered
    // through the field later goes into the registry that the factory was built with.
    valueGetterRegistry = getters;
    csvWriterFactory = std::make_shared<CSVWriterFactory>(getters, propertyFactory);
    auto setters = std::make_shared<CSVParamValueSetterRegistry>();
    setters->Register(std::make_shared<StringCSVParamValueSetter>());
    setters->Register(std::make_shared<IntCSVParamValueSetter>());
    setters->Register(std::make_shared<EnumCSVParamValueSetter>());
    setters->Register(std::make_shared<BoolCSVParamValueSetter>());
    valueSetterRegistry = setters;
    csvReaderFactory = std::make_shared<CSVReaderFactory>(setters, propertyFactory);
}

// The registered names are strings of their own: renaming a C++ type or member leaves them
// unchanged. The empty constructor list has to match the composer's constructor, which takes no
// arguments.
void RegisterCSVTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.csv");
    package.Interface<ICSVParamValueGetterRegistry>("KorvaneModules.CSV.ICSVParamValueGetterRegistry");
    package.Interface<ICSVWriterFactory>("KorvaneModules.CSV.ICSVWriterFactory");
    package.Interface<ICSVParamValueSetterRegistry>("KorvaneModules.CSV.ICSVParamValueSetterRegistry");
    package.Interface<ICSVReaderFactory>("KorvaneModules.CSV.ICSVReaderFactory");
    package.Class<CSVSystemComposer>("KorvaneModules.CSV.CSVSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("valueGetterRegistry", &CSVSystemComposer::valueGetterRegistry)
        .Field("csvWriterFactory", &CSVSystemComposer::csvWriterFactory)
        .Field("valueSetterRegistry", &CSVSystemComposer::valueSetterRegistry)
        .Field("csvReaderFactory", &CSVSystemComposer::csvReaderFactory);
}

} // namespace KorvaneModules::CSV
