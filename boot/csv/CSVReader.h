#pragma once

#include "boot/csv/CSVParamValueConverters.h"
#include "boot/csv/CSVUtility.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace KorvaneModules::CSV {

template <class T> class ICSVReader {
public:
    virtual ~ICSVReader() = default;
    virtual std::vector<T> FromCSV(std::string_view text) = 0;
};

namespace Detail {
// Reads every line of text into records made by addRecord (a fresh record each call, valid until
// the next call). Throws on the first fault; the caller then drops what was read.
void ReadCSV(std::string_view text, const std::vector<PropertyInfo>& properties,
             ICSVParamValueSetterRegistry& valueSetterRegistry, IPropertyFactory& propertyFactory,
             const std::function<void*()>& addRecord);
} // namespace Detail

template <class T> class CSVReader final : public ICSVReader<T> {
public:
    CSVReader(std::shared_ptr<ICSVParamValueSetterRegistry> valueSetterRegistry,
              std::shared_ptr<IPropertyFactory> propertyFactory)
        : valueSetterRegistry_(std::move(valueSetterRegistry)), propertyFactory_(std::move(propertyFactory)),
          properties_(CSVUtility::GetCSVProperties<T>()) {
        parameters_.reserve(properties_.size());
        for (const PropertyInfo& property : properties_)
            parameters_.push_back(property.Attribute);
    }

    std::vector<T> FromCSV(std::string_view text) override {
        std::vector<T> records;
        Detail::ReadCSV(text, properties_, *valueSetterRegistry_, *propertyFactory_,
                        [&records]() -> void* { return &records.emplace_back(); });
        return records;
    }

    const std::vector<CSVParamAttribute>& Parameters() const { return parameters_; }

private:
    std::shared_ptr<ICSVParamValueSetterRegistry> valueSetterRegistry_;
    std::shared_ptr<IPropertyFactory> propertyFactory_;
    std::vector<PropertyInfo> properties_;
    std::vector<CSVParamAttribute> parameters_;
};

} // namespace KorvaneModules::CSV
