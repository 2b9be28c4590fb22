#include "foundation/runtime_tools/CompareUtils.h"

#include "base/reflection/TypeInfo.h"
#include "platform/system/Utf16.h"

#include <cstdint>
#include <string>
#include <typeindex>

namespace {

using KorvaneModules::ReflectionUtilities::BindingFlags;
using KorvaneModules::ReflectionUtilities::ObjectRef;

template <class T>
bool SameValue(const ObjectRef& a, const ObjectRef& b, const std::type_index& id, bool& matched) {
    if (id != std::type_index(typeid(T))) return false;
    matched = true;
    return *static_cast<const T*>(a.Get()) == *static_cast<const T*>(b.Get());
}

// Ordinal, ignoring case per UTF-16 code unit in the ASCII and Latin-1 ranges.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    const auto left = System::Utf16::FromUtf8(a);
    const auto right = System::Utf16::FromUtf8(b);
    if (left.size() != right.size()) return false;
    const auto upper = [](char16_t c) -> char16_t {
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            return static_cast<char16_t>(c - 32);
        return c;
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (upper(left[i]) != upper(right[i])) return false;
    }
    return true;
}

} // namespace

bool CompareUtils::AreObjectsEqual(const ObjectRef& obj1, const ObjectRef& obj2) {
    if (obj1.IsNull() || obj2.IsNull()) return false;
    const auto* type = obj1.GetType();
    if (type == nullptr || type != obj2.GetType()) return false;

    if (const auto& id = type->TypeId()) {
        bool matched = false;
        bool equal =
            SameValue<bool>(obj1, obj2, *id, matched) || SameValue<char16_t>(obj1, obj2, *id, matched) ||
            SameValue<char>(obj1, obj2, *id, matched) || SameValue<std::int8_t>(obj1, obj2, *id, matched) ||
            SameValue<std::uint8_t>(obj1, obj2, *id, matched) ||
            SameValue<std::int16_t>(obj1, obj2, *id, matched) ||
            SameValue<std::uint16_t>(obj1, obj2, *id, matched) ||
            SameValue<std::int32_t>(obj1, obj2, *id, matched) ||
            SameValue<std::uint32_t>(obj1, obj2, *id, matched) ||
            SameValue<std::int64_t>(obj1, obj2, *id, matched) ||
            SameValue<std::uint64_t>(obj1, obj2, *id, matched) ||
            SameValue<float>(obj1, obj2, *id, matched) || SameValue<double>(obj1, obj2, *id, matched);
        if (matched) return equal;
        if (*id == std::type_index(typeid(std::string))) {
            return EqualsIgnoreCase(*static_cast<const std::string*>(obj1.Get()),
                                    *static_cast<const std::string*>(obj2.Get()));
        }
    }

    // Lists of different lengths are unequal: comparing only obj1's length would call a longer
    // obj2 equal and index past the end of a shorter one.
    if (type->IsSequence()) {
        const auto left = type->ListElements(obj1);
        const auto right = type->ListElements(obj2);
        if (left.size() != right.size()) return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!AreObjectsEqual(left[i], right[i])) return false;
        }
        return true;
    }

    const BindingFlags instance = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
    for (const auto* property : type->GetProperties(instance)) {
        if (!property->CanRead()) continue;
        if (!AreObjectsEqual(property->GetValue(obj1), property->GetValue(obj2))) return false;
    }
    for (const auto* field : type->GetFields(instance)) {
        if (!AreObjectsEqual(field->GetValue(obj1), field->GetValue(obj2))) return false;
    }
    return true;
}
