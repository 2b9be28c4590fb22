#pragma once

#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/ILocalStorageString.h"

#include <memory>
#include <utility>

namespace KorvaneModules::KorvanePrefs {

template <class T> class ILocalStorageObject {
public:
    virtual ~ILocalStorageObject() = default;
    virtual void Save(const T& data) = 0;
    virtual bool Exists() = 0;
    virtual T Load() = 0;
    virtual void Delete() = 0;
};

// One record kept as compact JSON in a stored text. Nothing stored (or a tampered entry) loads as
// a fresh T, which is not stored.
template <class T> class LocalStorageJSONObject : public ILocalStorageObject<T> {
public:
    explicit LocalStorageJSONObject(std::shared_ptr<ILocalStorageString> localStorageString)
        : localStorageString(std::move(localStorageString)) {}

    void Save(const T& data) override { localStorageString->Save(JsonSerializer::Encode(data, false)); }
    bool Exists() override { return localStorageString->Exists(); }
    T Load() override {
        auto decoded = JsonSerializer::Decode<T>(localStorageString->Load());
        if (!decoded) return T();
        return T(*decoded);
    }
    void Delete() override { localStorageString->Delete(); }

protected:
    std::shared_ptr<ILocalStorageString> localStorageString;
};

} // namespace KorvaneModules::KorvanePrefs
