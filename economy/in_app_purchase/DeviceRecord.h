#pragma once

#include "core/json/JsonSerializer.h"

#include <exception>
#include <optional>
#include <string>

namespace KorvaneModules::InAppPurchase::Data {

// One device-only record as signed JSON in the player prefs (the name is domain then key). What
// cannot be read (a tampered entry, text that is no such record) loads as the default, but the
// stored text is first copied aside once under name + ".KeptAside" and an Error logged: these
// records hold what a player paid for, and the next save would otherwise write over it.
class DeviceRecordText {
public:
    DeviceRecordText(std::string domain, std::string key) : name_(std::move(domain) + std::move(key)) {}
    // The signed text; nothing when the record is missing or could not be read (kept aside).
    std::optional<std::string> Load() const;
    void Save(const std::string& text) const;
    // A stored text that holds no record: kept aside the same way.
    void KeepAside(const std::string& reason) const;
    const std::string& Name() const { return name_; }
    std::string KeptAsideName() const { return name_ + ".KeptAside"; }

private:
    std::string name_;
};

template <class T> class DeviceRecord {
public:
    DeviceRecord(std::string domain, std::string key) : text_(std::move(domain), std::move(key)) {}

    T Load() const {
        const std::optional<std::string> text = text_.Load();
        if (!text) return T();
        try {
            if (auto record = JsonSerializer::Decode<T>(*text)) return T(*record);
        } catch (const std::exception& e) {
            text_.KeepAside(e.what());
            return T();
        }
        text_.KeepAside("it holds no record");
        return T();
    }
    void Save(const T& record) const { text_.Save(JsonSerializer::Encode(record, false)); }

private:
    DeviceRecordText text_;
};

} // namespace KorvaneModules::InAppPurchase::Data
