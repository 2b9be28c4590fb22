#pragma once

#include "core/json/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class TextAsset;
}

namespace KorvaneModules::KorvaneLogging {
class ILogCategory;
}

namespace BoardEngine {

// How every board settings reader reads its object: a key that is absent keeps its default without
// a word; a value of the wrong kind or outside its range keeps the default too, and is logged at
// level Error as `<owner>: "<key>" <why>` under the reader's log category. Nothing is thrown.
class SettingsReader {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;
    using Value = KorvaneModules::JSON::Value;
    using ILogCategory = KorvaneModules::KorvaneLogging::ILogCategory;

    // The numbers a key accepts: finite, from minimum to maximum, and above the minimum (also once
    // stored as a float) when it is exclusive.
    struct Range {
        double minimum;
        double maximum;
        bool exclusiveMinimum = false;
    };

    // Reads `object`, which must outlive the reader.
    SettingsReader(const Hashtable& object, std::string owner, const ILogCategory& category);

    // The root object of a settings text, held by the reader; none, with
    // `<owner>: not a JSON object; <fallback>` logged, when the text is not one.
    static std::optional<SettingsReader> Parse(std::string_view json, std::string owner,
                                               const ILogCategory& category, std::string_view fallback);
    // The settings asset GameBoardSettings/<name> from the resources; none, with
    // `<owner>: GameBoardSettings/<name> is missing; <fallback>` logged, when there is none.
    static std::shared_ptr<Engine::TextAsset> LoadAsset(std::string_view name, std::string_view owner,
                                                        const ILogCategory& category,
                                                        std::string_view fallback);

    // A reader of an object nested in this one, logging as this one does.
    SettingsReader At(const Hashtable& nested) const { return SettingsReader(nested, owner_, *category_); }

    const Hashtable& Object() const { return *object_; }
    const Value* Find(std::string_view key) const { return object_->Find(key); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Each stores the value and answers true when it is taken; false when the key is absent or
    // its value refused (and logged).
    bool Float(std::string_view key, float& target, Range range, std::string_view why) const;
    // A duration of 0 to 60 seconds, refused as `must be 0 to 60 seconds; the default stays`.
    bool Seconds(std::string_view key, float& target) const;
    // Whole numbers only.
    bool Int(std::string_view key, std::int32_t& target, Range range, std::string_view why) const;
    // Refused as `is not a whole number from <minimum> to <maximum>; the default stays`.
    bool WholeNumber(std::string_view key, std::int32_t& target, std::int32_t minimum,
                     std::int32_t maximum) const;
    bool Bool(std::string_view key, bool& target, std::string_view why) const;
    bool Text(std::string_view key, std::string& target, std::string_view why) const;
    // The number at `key` when it is finite and in range; none when absent or refused (logged).
    std::optional<double> Number(std::string_view key, Range range, std::string_view why) const;

    // Logs `<owner>: "<key>" <why>`.
    void Refuse(std::string_view key, std::string_view why) const;
    // Logs `<owner>: <message>`.
    void Error(std::string_view message) const;
    static void Error(std::string_view owner, const ILogCategory& category, std::string_view message);

private:
    enum class Outcome { Absent, Taken, Refused };
    Outcome ReadNumber(std::string_view key, Range range, bool whole, double& out) const;
    template <class T> bool TakeKind(std::string_view key, T& target, std::string_view why) const;

    std::shared_ptr<const Value> root_; // set when the reader parsed its own text
    const Hashtable* object_;
    std::string owner_;
    const ILogCategory* category_;
};

// A settings member by its key, for the readers that read a run of keys alike.
template <class T, class M> struct SettingsKey {
    const char* key;
    M T::*member;
};

} // namespace BoardEngine
