/*
 * Creates CSV readers and writers for a given record type from shared conversion services. The
 * abstract factories hold the creation step, and the concrete ones only supply the converter
 * registry and the property factory they were built with. Readers or writers from one concrete
 * factory therefore receive the same registry and property factory objects.
 */
#pragma once

#include "boot/csv/CSVReader.h"
#include "boot/csv/CSVWriter.h"

#include <memory>

namespace KorvaneModules::CSV {

class ICSVReaderFactory {
public:
    virtual ~ICSVReaderFactory() = default;

    // A member template cannot be virtual, so Create is fixed here and reaches the concrete
    // factory through the two virtual accessors below. The caller owns the returned reader.
    template <class T> std::unique_ptr<ICSVReader<T>> Create() {
        return std::make_unique<CSVReader<T>>(ValueSetterRegistry(), GetPropertyFactory());
    }

protected:
    // Returned by value, so the reader receives its own share in the registry's ownership.
    virtual std::shared_ptr<ICSVParamValueSetterRegistry> ValueSetterRegistry() const = 0;
    virtual std::shared_ptr<IPropertyFactory> GetPropertyFactory() const = 0;
};

class ICSVWriterFactory {
public:
    virtual ~ICSVWriterFactory() = default;

    // Mirrors the reader factory, but with getters, since writing turns property values into
    // cells.
    template <class T> std::unique_ptr<ICSVWriter<T>> Create() {
        return std::make_unique<CSVWriter<T>>(ValueGetterRegistry(), GetPropertyFactory());
    }

protected:
    virtual std::shared_ptr<ICSVParamValueGetterRegistry> ValueGetterRegistry() const = 0;
    virtual std::shared_ptr<IPropertyFactory> GetPropertyFactory() const = 0;
};

class CSVReaderFactory final : public ICSVReaderFactory {
public:
    CSVReaderFactory(std::shared_ptr<ICSVParamValueSetterRegistry> valueSetterRegistry,
                     std::shared_ptr<IPropertyFactory> propertyFactory)
        : valueSetterRegistry_(std::move(valueSetterRegistry)), propertyFactory_(std::move(propertyFactory)) {
    }

protected:
    std::shared_ptr<ICSVParamValueSetterRegistry> ValueSetterRegistry() const override {
        return valueSetterRegistry_;
    }
    std::shared_ptr<IPropertyFactory> GetPropertyFactory() const override { return propertyFactory_; }

private:
    std::shared_ptr<ICSVParamValueSetterRegistry> valueSetterRegistry_;
    std::shared_ptr<IPropertyFactory> propertyFactory_;
};

class CSVWriterFactory final : public ICSVWriterFactory {
public:
    CSVWriterFactory(std::shared_ptr<ICSVParamValueGetterRegistry> valueGetterRegistry,
                     std::shared_ptr<IPropertyFactory> propertyFactory)
        : valueGetterRegistry_(std::move(valueGetterRegistry)), propertyFactory_(std::move(propertyFactory)) {
    }

protected:
    std::shared_ptr<ICSVParamValueGetterRegistry> ValueGetterRegistry() const override {
        return valueGetterRegistry_;
    }
    std::shared_ptr<IPropertyFactory> GetPropertyFactory() const override { return propertyFactory_; }

private:
    std::shared_ptr<ICSVParamValueGetterRegistry> valueGetterRegistry_;
    std::shared_ptr<IPropertyFactory> propertyFactory_;
};

} // namespace KorvaneModules::CSV
