/*
 * Offers a typed writer over the untyped WriteCSV. CSVWriter fetches the columns of T and joins
 * their headers once, at construction, then reuses both for each ToCSV call. The template only
 * supplies record addresses, which keeps the row and cell logic out of the header.
 */
#pragma once

#include "boot/csv/CSVParamValueConverters.h"
#include "boot/csv/CSVUtility.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CSV {

template <class T> class ICSVWriter {
public:
    virtual ~ICSVWriter() = default;
    virtual std::string ToCSV(const std::vector<T>& objects) = 0;
};

namespace Detail {
std::string MakeHeaders(const std::vector<PropertyInfo>& properties);
std::string WriteCSV(const std::vector<PropertyInfo>& properties, const std::string& headers,
                     ICSVParamValueGetterRegistry& valueGetterRegistry, IPropertyFactory& propertyFactory,
                     std::size_t count, const std::function<const void*(std::size_t)>& record);
} // namespace Detail

template <class T> class CSVWriter final : public ICSVWriter<T> {
public:
    CSVWriter(std::shared_ptr<ICSVParamValueGetterRegistry> valueGetterRegistry,
              std::shared_ptr<IPropertyFactory> propertyFactory)
        : valueGetterRegistry_(std::move(valueGetterRegistry)), propertyFactory_(std::move(propertyFactory)),
          properties_(CSVUtility::GetCSVProperties<T>()), headers_(Detail::MakeHeaders(properties_)) {}

    // The callback refers to the caller's vector and is used only during this call. Both the
    // registry and the property factory are dereferenced here, so neither may be null.
    std::string ToCSV(const std::vector<T>& objects) override {
        return Detail::WriteCSV(properties_, headers_, *valueGetterRegistry_, *propertyFactory_,
                                objects.size(),
                                [&objects](std::size_t i) -> const void* { return &objects[i]; });
    }

    const std::string& Headers() const { return headers_; }

private:
    std::shared_ptr<ICSVParamValueGetterRegistry> valueGetterRegistry_;
    std::shared_ptr<IPropertyFactory> propertyFactory_;
    // Must stay declared before headers_: members are initialised in declaration order, and
    // headers_ is made from this table.
    std::vector<PropertyInfo> properties_;
    std::string headers_;
};

} // namespace KorvaneModules::CSV
