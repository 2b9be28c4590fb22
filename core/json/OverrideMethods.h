#pragma once

#include "core/json/TypeDescriptor.h"
#include "core/json/Value.h"

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace KorvaneModules::JSON {

// An override encoder gets a record of its exact type and returns its table form, null for null;
// an override decoder gets a table-form value (null included) and returns a new instance of its
// exact type, or null for absent.
using OverrideEncodeFunction = std::function<Value(const void* record)>;
using OverrideDecodeFunction = std::function<std::shared_ptr<void>(const Value& data)>;
using OverrideEncoders = std::unordered_map<std::type_index, OverrideEncodeFunction>;
using OverrideDecoders = std::unordered_map<std::type_index, OverrideDecodeFunction>;

class IOverrideMethodsContainer {
public:
    virtual ~IOverrideMethodsContainer() = default;
    virtual const OverrideEncoders& Encoders() const = 0;
    virtual const OverrideDecoders& Decoders() const = 0;
};

class NullOverrideMethodsContainer final : public IOverrideMethodsContainer {
public:
    const OverrideEncoders& Encoders() const override { return encoders_; }
    const OverrideDecoders& Decoders() const override { return decoders_; }

private:
    OverrideEncoders encoders_;
    OverrideDecoders decoders_;
};

// A table of per-type codecs, filled by exact type (the generated codec table is one).
class OverrideMethodsContainer : public IOverrideMethodsContainer {
public:
    template <class T, class F> void AddEncoder(F encode) {
        TypeOf<T>(); // known by its run-time type from now on
        encoders_[typeid(T)] = [encode = std::move(encode)](const void* record) -> Value {
            if (record == nullptr) return Value();
            return encode(*static_cast<const T*>(record));
        };
    }
    template <class T, class F> void AddDecoder(F decode) {
        TypeOf<T>();
        decoders_[typeid(T)] = [decode = std::move(decode)](const Value& data) -> std::shared_ptr<void> {
            std::shared_ptr<T> made = decode(data);
            return made;
        };
    }
    const OverrideEncoders& Encoders() const override { return encoders_; }
    const OverrideDecoders& Decoders() const override { return decoders_; }

private:
    OverrideEncoders encoders_;
    OverrideDecoders decoders_;
};

class IOverrideMethods {
public:
    virtual ~IOverrideMethods() = default;
    // The function registered for exactly this type (a base class's entry never serves a
    // derived type), kept alive by the result even if the container is replaced meanwhile.
    virtual std::shared_ptr<const OverrideEncodeFunction>
    TryGetOverrideEncodeMethod(std::type_index type) const = 0;
    virtual std::shared_ptr<const OverrideDecodeFunction>
    TryGetOverrideDecodeMethod(std::type_index type) const = 0;
    // Replaces the container; the previous one is dropped, not merged.
    virtual void RegisterMethods(std::shared_ptr<const IOverrideMethodsContainer> container) = 0;
};

class OverrideMethods final : public IOverrideMethods {
public:
    OverrideMethods();
    std::shared_ptr<const OverrideEncodeFunction>
    TryGetOverrideEncodeMethod(std::type_index type) const override;
    std::shared_ptr<const OverrideDecodeFunction>
    TryGetOverrideDecodeMethod(std::type_index type) const override;
    void RegisterMethods(std::shared_ptr<const IOverrideMethodsContainer> container) override;

private:
    std::shared_ptr<const IOverrideMethodsContainer> Container() const;
    mutable std::mutex mutex_;
    std::shared_ptr<const IOverrideMethodsContainer> container_;
};

} // namespace KorvaneModules::JSON
