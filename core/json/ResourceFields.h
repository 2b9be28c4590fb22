#pragma once

#include "base/logging/ILogCategory.h"
#include "core/json/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::JSON {

// Reads the fields of one shipped data file. A field that is there with a value of the wrong kind
// (a number where a text belongs, "600" where a number belongs) is refused with a line naming the
// file, the entry and the key, and the caller's default stands; an absent field is not a fault.
// The same line is written once per run, however often the file is read.
class ResourceFields {
public:
    static constexpr std::string_view kDefaultUsed = "the default is used";
    static constexpr std::string_view kEntryLeftOut = "the entry is left out";

    ResourceFields(std::string file, const KorvaneLogging::ILogCategory& category)
        : file_(std::move(file)), category_(category) {}

    const std::string* Text(const Hashtable& entry, std::string_view entryName, std::string_view key,
                            std::string_view outcome = kDefaultUsed) const;
    std::optional<double> Number(const Hashtable& entry, std::string_view entryName, std::string_view key,
                                 std::string_view outcome = kDefaultUsed) const;
    std::optional<bool> Bool(const Hashtable& entry, std::string_view entryName, std::string_view key,
                             std::string_view outcome = kDefaultUsed) const;
    const Hashtable* Object(const Hashtable& entry, std::string_view entryName, std::string_view key,
                            std::string_view outcome = kDefaultUsed) const;
    const ArrayList* List(const Hashtable& entry, std::string_view entryName, std::string_view key,
                          std::string_view outcome = kDefaultUsed) const;

    // "<file>: <entry> \"<key>\" refused: <why>; <outcome>"
    void Refuse(std::string_view entryName, std::string_view key, std::string_view why,
                std::string_view outcome = kDefaultUsed) const;
    // The name of a list's entry in a line: "InventoryItems"[3].
    static std::string EntryName(std::string_view list, std::size_t index) {
        return "\"" + std::string(list) + "\"[" + std::to_string(index) + "]";
    }
    // "a number", "a text", ... for a refusal's reason.
    static std::string KindOf(const Value& value);

private:
    std::string file_;
    const KorvaneLogging::ILogCategory& category_;
};

} // namespace KorvaneModules::JSON
