#pragma once

#include "board/engine/grid/CellTrait.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/LevelFeatureData.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/json/Value.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace BoardEngine {

// The JSON form of level records, by hand over the JSON layer's tables: level texts arrive in
// downloaded bundles, so every key is checked for its kind and range and nothing outside input
// sizes an allocation unchecked.
namespace LevelJson {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// A level text that cannot be read: the whole read gives no level.
class FormatError : public System::FormatException {
public:
    using System::FormatException::FormatException;
};

// Lists longer than this are refused: no level needs them and they would cost memory.
inline constexpr std::size_t MaxListLength = 1 << 16;

void Read(const Hashtable& o, std::string_view key, std::int32_t& out);
void Read(const Hashtable& o, std::string_view key, float& out);
void Read(const Hashtable& o, std::string_view key, bool& out);
void Read(const Hashtable& o, std::string_view key, std::string& out);
void Read(const Hashtable& o, std::string_view key, std::optional<std::string>& out);
void Read(const Hashtable& o, std::string_view key, Coord& out);
void Read(const Hashtable& o, std::string_view key, std::vector<Coord>& out);
void Read(const Hashtable& o, std::string_view key, std::vector<std::string>& out);
template <class E>
    requires std::is_enum_v<E>
void Read(const Hashtable& o, std::string_view key, E& out) {
    auto raw = static_cast<std::int32_t>(out);
    Read(o, key, raw);
    out = static_cast<E>(raw);
}
std::int32_t ToInt(const Value& v, std::string_view what);
Coord ToCoord(const Value& v);
const ArrayList* ListAt(const Hashtable& o, std::string_view key); // null when absent or null
const Hashtable& AsObject(const Value& v, std::string_view what);

inline Value Write(std::int32_t v) { return Value(v); }
inline Value Write(float v) { return Value(v); }
inline Value Write(bool v) { return Value(v); }
Value Write(Coord c);
Value Write(const std::vector<Coord>& coords);
Value Write(const std::vector<std::string>& texts);
template <class E>
    requires std::is_enum_v<E>
Value Write(E e) {
    return Value(static_cast<std::int32_t>(e));
}

// The concrete records that may stand where the declared type is Base, by JSON type id.
template <class Base> class Registry {
public:
    struct Entry {
        std::string id;
        std::type_index type;
        std::function<std::shared_ptr<Base>(const Hashtable&)> decode;
        std::function<void(const Base&, Hashtable&)> encode;
    };

    template <class T>
    void Register(std::string id, std::function<void(const Hashtable&, T&)> decode, std::function<void(const T&, Hashtable&)> encode) {
        Entry entry{id, typeid(T),
                    [decode](const Hashtable& o) -> std::shared_ptr<Base> {
                        auto record = std::make_shared<T>();
                        if (decode) decode(o, *record);
                        return record;
                    },
                    [encode](const Base& b, Hashtable& o) {
                        if (encode) encode(static_cast<const T&>(b), o);
                    }};
        byId_.insert_or_assign(id, entry);
        byType_.insert_or_assign(std::type_index(typeid(T)), std::move(entry));
    }
    const Entry* FindById(const std::string& id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : &it->second;
    }
    const Entry* FindByType(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : &it->second;
    }

    // Null stays null; an object without "_type_" or "$type" cannot be read; an id this registry
    // does not know reads as null.
    std::shared_ptr<Base> Decode(const Value& v) const {
        if (v.IsNull()) return nullptr;
        const Hashtable& o = AsObject(v, "record");
        const Value* typeKey = o.Find("$type");
        if (typeKey == nullptr) typeKey = o.Find("_type_");
        const std::string* id = typeKey ? typeKey->AsString() : nullptr;
        if (id == nullptr) throw FormatError("A polymorphic record has no \"_type_\"");
        const Entry* entry = FindById(*id);
        return entry ? entry->decode(o) : nullptr;
    }
    // Records whose type declares no id are not written (runtime-only states).
    std::optional<Value> Encode(const Base& record) const {
        const Entry* entry = FindByType(typeid(record));
        if (entry == nullptr) return std::nullopt;
        Hashtable o;
        o.Append("_type_", Value(entry->id));
        entry->encode(record, o);
        return Value(std::move(o));
    }

private:
    std::map<std::string, Entry> byId_;
    std::map<std::type_index, Entry> byType_;
};

// Made once, on first use, with every record of the board core; read-only from then on, so boards
// on any thread may read them.
const Registry<LevelFeatureData>& SubDatas();
const Registry<CellTrait>& Traits();
const Registry<IRuntimeState>& States();
}
}
#include "board/engine/level_data/TutorialRecords.h"
namespace BoardEngine {
namespace LevelJson {
const Registry<TutorialStepData>& TutorialSteps();

template <class Base> std::vector<std::shared_ptr<Base>> ReadPolymorphicList(const Hashtable& o, std::string_view key, const Registry<Base>& registry) {
    std::vector<std::shared_ptr<Base>> result;
    if (const ArrayList* list = ListAt(o, key))
        for (const Value& v : *list) result.push_back(registry.Decode(v));
    return result;
}
template <class Base> Value WritePolymorphicList(const std::vector<std::shared_ptr<Base>>& list, const Registry<Base>& registry) {
    ArrayList array;
    for (const auto& item : list) {
        if (!item) continue;
        if (auto v = registry.Encode(*item)) array.push_back(std::move(*v));
    }
    return Value(std::move(array));
}

} // namespace LevelJson
} // namespace BoardEngine

namespace BoardEngine {
struct Spawner;
namespace LevelJson {
std::shared_ptr<Spawner> ReadSpawner(const Value& v);
Value WriteSpawner(const Spawner& s);
} // namespace LevelJson
} // namespace BoardEngine
