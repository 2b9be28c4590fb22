#pragma once

#include "core/json/Value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace KorvaneModules::CollectionUtilities {

enum class CallbackResult : std::int32_t { Continue = 0, Break = 1 };

// Deep differences between two JSON-like tables, as the dotted key paths to set and to remove
// that turn the current table into the new one. Lists are compared whole: a change anywhere in a
// list reports the list at its key. Scalars compare by their invariant text form, so 5, 5.0 and
// "5" are the same value (stored numbers change kind on their way through JSON).
class HashtableDifference {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;
    using Value = KorvaneModules::JSON::Value;
    // (path, isDeleted, value): the new value, or true for a removal.
    using Callback =
        std::function<CallbackResult(const std::string& path, bool isDeleted, const Value& value)>;

    static bool AnyDifference(const Hashtable& currentTable, const Hashtable& newTable);

    // Fills (never clears) the two result tables: pathsToChange[path] = new value,
    // pathsToRemove[path] = true.
    static void CollectDiffPaths(const Hashtable& currentTable, const Hashtable& newTable,
                                 const std::string& rootPath, Hashtable& pathsToChange,
                                 Hashtable& pathsToRemove);

    // Reports every difference in walk order; false when the callback asked to stop.
    static bool EnumerateDifferences(const Hashtable& currentTable, const Hashtable& newTable,
                                     const std::string& rootPath, const Callback& callback);

    static bool AreValuesEqual(const Value& a, const Value& b);
    static bool AreArrayListsEqual(const Value& a, const Value& b);
    static bool DeepValueCompare(const Value& a, const Value& b);

    // The text a scalar compares by: invariant shortest round-trip numbers, "True"/"False"
    // (empty for null and containers, which never compare by text).
    static std::string ScalarText(const Value& value);
};

} // namespace KorvaneModules::CollectionUtilities
