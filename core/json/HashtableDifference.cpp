/*
 * Walks two tables side by side and reports, through a callback, what must be set or removed to
 * turn the current one into the new one. EnumerateDifferences does the walking and recurses where
 * both sides hold a table; AnyDifference and CollectDiffPaths are thin callers that differ only in
 * their callback. Lists go through AreArrayListsEqual and DeepValueCompare, which call each other
 * for nested content, and scalars end in AreValuesEqual. The class keeps no state, so results live
 * only in what the callback captures.
 */
#include "core/json/HashtableDifference.h"

#include "platform/system/NumberText.h"

namespace KorvaneModules::CollectionUtilities {

using KorvaneModules::JSON::ArrayList;
using Kind = KorvaneModules::JSON::Value::Kind;

std::string HashtableDifference::ScalarText(const Value& value) {
    switch (value.GetKind()) {
    case Kind::Null:
        return "";
    case Kind::Bool:
        return *value.As<bool>() ? "True" : "False";
    case Kind::Int:
        return System::NumberText::ToString(static_cast<std::int64_t>(*value.As<std::int32_t>()));
    case Kind::UInt:
        return System::NumberText::ToString(static_cast<std::uint64_t>(*value.As<std::uint32_t>()));
    case Kind::Long:
        return System::NumberText::ToString(*value.As<std::int64_t>());
    case Kind::Float:
        return System::NumberText::ToString(*value.As<float>());
    case Kind::Double:
        return System::NumberText::ToString(*value.As<double>());
    case Kind::String:
        return *value.AsString();
    case Kind::Array:
    case Kind::Object:
        return "";
    }
    return "";
}

bool HashtableDifference::AreValuesEqual(const Value& a, const Value& b) {
    // Nulls are settled before any text is compared: ScalarText gives "" for null, so otherwise
    // null would equal an empty string.
    if (a.IsNull() && b.IsNull()) return true;
    if (a.IsNull() || b.IsNull()) return false;
    // A container is never equal to a scalar, nor a list to a table (whatever a text might read).
    const auto isContainer = [](const Value& v) { return v.AsArray() != nullptr || v.AsObject() != nullptr; };
    if (isContainer(a) || isContainer(b)) return false;
    return ScalarText(a) == ScalarText(b);
}

// Two values that are both not lists count as equal here, so a caller must know that at least one
// side is a list before trusting a true result. Order matters: [1, 2] and [2, 1] differ.
bool HashtableDifference::AreArrayListsEqual(const Value& a, const Value& b) {
    const ArrayList* left = a.AsArray();
    const ArrayList* right = b.AsArray();
    if (left == nullptr && right == nullptr) return true;
    if (left == nullptr || right == nullptr) return false;
    if (left->size() != right->size()) return false;
    for (std::size_t i = 0; i < left->size(); ++i) {
        if (!DeepValueCompare((*left)[i], (*right)[i])) return false;
    }
    return true;
}

bool HashtableDifference::DeepValueCompare(const Value& a, const Value& b) {
    const Hashtable* left = a.AsObject();
    const Hashtable* right = b.AsObject();
    if (left != nullptr && right != nullptr) {
        // With equal sizes, finding each left key on the right proves the key sets match, so no
        // second pass from the right is needed.
        if (left->size() != right->size()) return false;
        for (const auto& [key, value] : *left) {
            const Value* other = right->Find(key);
            if (other == nullptr || !DeepValueCompare(value, *other)) return false;
        }
        return true;
    }
    if (a.AsArray() != nullptr && b.AsArray() != nullptr) return AreArrayListsEqual(a, b);
    return AreValuesEqual(a, b);
}

// Keys of the new table come first, then removals, at each level. With current {"a": {"b": 1, "c":
// 2}} and new {"a": {"b": 3}}, the callback gets "a.b" with 3, then "a.c" as deleted. rootPath is
// put before the key unchanged, so a non-empty one must bring its own trailing dot.
bool HashtableDifference::EnumerateDifferences(const Hashtable& currentTable, const Hashtable& newTable,
                                               const std::string& rootPath, const Callback& callback) {
    for (const auto& [key, newValue] : newTable) {
        const std::string path = rootPath + key;
        const Value* currentValue = currentTable.Find(key);
        CallbackResult result = CallbackResult::Continue;
        if (currentValue == nullptr) {
            result = callback(path, false, newValue);
        } else if (const Hashtable* newNested = newValue.AsObject()) {
            if (const Hashtable* currentNested = currentValue->AsObject()) {
                // A stop inside the nested table has to end the outer walk too, so the false is
                // passed straight up, skipping this level's removals.
                if (!EnumerateDifferences(*currentNested, *newNested, path + ".", callback)) return false;
            } else {
                // A table replacing a scalar or a list is reported whole at its own path, since
                // there is nothing to descend into on the current side.
                result = callback(path, false, newValue);
            }
        } else if (newValue.AsArray() != nullptr) {
            if (!AreArrayListsEqual(newValue, *currentValue)) result = callback(path, false, newValue);
        } else if (!AreValuesEqual(newValue, *currentValue)) {
            result = callback(path, false, newValue);
        }
        if (result == CallbackResult::Break) return false;
    }
    // Keys present now and gone in the new table, in the current table's order.
    const Value removed(true);
    for (const auto& [key, value] : currentTable) {
        (void)value;
        if (newTable.ContainsKey(key)) continue;
        if (callback(rootPath + key, true, removed) == CallbackResult::Break) return false;
    }
    return true;
}

bool HashtableDifference::AnyDifference(const Hashtable& currentTable, const Hashtable& newTable) {
    bool found = false;
    // Breaking at the first report keeps this cheap when the tables differ early; the return value
    // is not needed because found already tells the outcome.
    EnumerateDifferences(currentTable, newTable, "", [&found](const std::string&, bool, const Value&) {
        found = true;
        return CallbackResult::Break;
    });
    return found;
}

void HashtableDifference::CollectDiffPaths(const Hashtable& currentTable, const Hashtable& newTable,
                                           const std::string& rootPath, Hashtable& pathsToChange,
                                           Hashtable& pathsToRemove) {
    // The lambda may capture by reference because EnumerateDifferences calls it only while it
    // runs.
    EnumerateDifferences(currentTable, newTable, rootPath,
                         [&](const std::string& path, bool isDeleted, const Value& value) {
                             if (isDeleted) {
                                 pathsToRemove.Set(path, Value(true));
                             } else {
                                 pathsToChange.Set(path, value);
                             }
                             return CallbackResult::Continue;
                         });
}

} // namespace KorvaneModules::CollectionUtilities
