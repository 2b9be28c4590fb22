#pragma once

#include "base/reflection/Forward.h"
#include "boot/csv/CSVFactories.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::CSV {

// Offers readers and writers of records, with the built-in converters registered.
class CSVSystemComposer final : public SystemComposition::ISystemComposer {
public:
    CSVSystemComposer();

    std::shared_ptr<ICSVParamValueGetterRegistry> valueGetterRegistry;
    std::shared_ptr<ICSVWriterFactory> csvWriterFactory;
    std::shared_ptr<ICSVParamValueSetterRegistry> valueSetterRegistry;
    std::shared_ptr<ICSVReaderFactory> csvReaderFactory;
};

void RegisterCSVTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::CSV
