#pragma once

#include "board/engine/grid/CellTrait.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/LevelEnums.h"
#include "board/engine/level_data/LevelFeatureData.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/json/Value.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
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
// The members a level text may name an enumeration's value by; a flags enumeration is named as its
// members joined by commas ("Red, Blue"). Enumerations without a list are read as integers only.
struct EnumMember {
    std::string_view name;
    std::int32_t value;
};
template <class E> inline constexpr std::span<const EnumMember> EnumMembersOf{};
template <class E> inline constexpr bool IsFlagsEnum = false;
namespace Detail {
inline constexpr EnumMember LevelTypeMembers[] = {{"Normal", 0},     {"TimedGoals", 1}, {"Bonus", 2},
                                                  {"TimedBonus", 3}, {"Challenge", 4},  {"Scrolling", 5}};
inline constexpr EnumMember DifficultyMembers[] = {{"Normal", 0}, {"Hard", 1}, {"VeryHard", 2}};
inline constexpr EnumMember SpawnerModeMembers[] = {{"Always", 0},
                                                    {"StopWhenEnoughOnBoard", 1},
                                                    {"StopWhenGoalReached", 2},
                                                    {"StopWhenSpawnersSpawnEnoughOnBoard", 3}};
inline constexpr EnumMember TutorialTypeMembers[] = {{"Piece", 0},          {"InGameBooster", 1},
                                                     {"PreGameBooster", 2}, {"Match", 3},
                                                     {"Bonus", 4},          {"SpecialFirstLevel", 5}};
inline constexpr EnumMember DialogPositionMembers[] = {{"Off", 0}, {"Top", 1}, {"Middle", 2}, {"Bottom", 3}};
inline constexpr EnumMember TextAlignmentMembers[] = {{"TopLeft", 0}, {"TopCenter", 1}, {"Center", 2}};
inline constexpr EnumMember MatchColorsMembers[] = {{"None", 0},   {"Red", 1},   {"Purple", 2}, {"Blue", 4},
                                                    {"Yellow", 8}, {"Pink", 16}, {"Orange", 32}};
} // namespace Detail
template <> inline constexpr std::span<const EnumMember> EnumMembersOf<LevelType>{Detail::LevelTypeMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<LevelDifficulty>{Detail::DifficultyMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<SpawnerMode>{Detail::SpawnerModeMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<TutorialType>{Detail::TutorialTypeMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<DialogPosition>{Detail::DialogPositionMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<TutorialTextAlignment>{
    Detail::TextAlignmentMembers};
template <>
inline constexpr std::span<const EnumMember> EnumMembersOf<MatchColors>{Detail::MatchColorsMembers};
template <> inline constexpr bool IsFlagsEnum<MatchColors> = true;

// The value a member name (or, for flags, a comma-joined list of them) stands for; none when the
// text names no member.
std::optional<std::int32_t> EnumValueNamed(std::string_view text, std::span<const EnumMember> members,
                                           bool flags);

template <class E>
    requires std::is_enum_v<E>
void Read(const Hashtable& o, std::string_view key, E& out) {
    if constexpr (!EnumMembersOf<E>.empty()) {
        const Value* v = o.Find(key);
        if (const std::string* name = v != nullptr ? v->AsString() : nullptr)
            if (auto value = EnumValueNamed(*name, EnumMembersOf<E>, IsFlagsEnum<E>)) {
                out = static_cast<E>(*value);
                return;
            }
    }
    auto raw = static_cast<std::int32_t>(out);
    Read(o, key, raw);
    out = static_cast<E>(raw);
}
std::int32_t ToInt(const Value& v, std::string_view what);
Coord ToCoord(const Value& v);
const ArrayList* ListAt(const Hashtable& o, std::string_view key); // null when absent or null
const Hashtable& AsObject(const Value& v, std::string_view what);

inline Value Write(std::int32_t v) {
    return Value(v);
}
inline Value Write(float v) {
    return Value(v);
}
inline Value Write(bool v) {
    return Value(v);
}
inline Value Write(const std::string& v) {
    return Value(v);
}
Value Write(Coord c);
Value Write(const std::vector<Coord>& coords);
Value Write(const std::vector<std::string>& texts);
template <class E>
    requires std::is_enum_v<E>
Value Write(E e) {
    return Value(static_cast<std::int32_t>(e));
}

// ---- field tables ----
// A record's JSON form is one table of fields: each names its key once and both reads and writes
// it, in the table's order (the order written).

// Whether a member that can be empty (an absent text, a null record) is written as null or left out.
enum class Omit { Never, WhenNull };

template <class T> struct Field {
    std::string key;
    std::function<void(const Hashtable& o, const std::string& key, T& record)> read;
    std::function<void(const T& record, const std::string& key, Hashtable& o)> write;
};
template <class T> using Fields = std::vector<Field<T>>;

template <class T> void ReadFields(const Hashtable& o, T& record, const Fields<T>& fields) {
    for (const Field<T>& f : fields)
        f.read(o, f.key, record);
}
template <class T> void WriteFields(const T& record, Hashtable& o, const Fields<T>& fields) {
    for (const Field<T>& f : fields)
        f.write(record, f.key, o);
}
template <class T>
std::vector<std::string> KeysOf(const Fields<T>& fields, std::vector<std::string> more = {}) {
    for (const Field<T>& f : fields)
        more.push_back(f.key);
    return more;
}

// A key that no field reads is most often a misspelt or renamed one, whose value would otherwise
// be lost without a word: each (record, key) is written to the log once, as a warning. "_type_"
// and "$type" are always known.
void WarnOfUnknownKeys(const Hashtable& o, std::string_view record, const std::vector<std::string>& known);

// A record nested in others: how errors name it ("a goal"), its fields, and the "_type_" it is
// written with (none when empty). Forms live for the process (function-local statics).
template <class T> struct Form {
    Form(std::string what_, Fields<T> fields_, std::string typeTag_ = {})
        : what(std::move(what_)), fields(std::move(fields_)), typeTag(std::move(typeTag_)),
          keys(KeysOf(fields)) {}

    std::string what;
    Fields<T> fields;
    std::string typeTag;
    std::vector<std::string> keys;

    void Read(const Value& v, T& record) const {
        const Hashtable& o = AsObject(v, what);
        ReadFields(o, record, fields);
        WarnOfUnknownKeys(o, what, keys);
    }
    Value Write(const T& record) const {
        Hashtable o;
        if (!typeTag.empty()) o.Append("_type_", Value(typeTag));
        WriteFields(record, o, fields);
        return Value(std::move(o));
    }
};

namespace Detail {
template <class M> void Append(Hashtable& o, const std::string& key, const M& value, Omit) {
    o.Append(key, Write(value));
}
inline void Append(Hashtable& o, const std::string& key, const std::optional<std::string>& value, Omit omit) {
    if (value)
        o.Append(key, Value(*value));
    else if (omit == Omit::Never)
        o.Append(key, Value());
}
} // namespace Detail

template <class Base> class Registry;

// The field kinds of record T; a member may be declared in a base of T.
template <class T> struct FieldsOf {
    // A value of a kind Read and Write know (numbers, flags, enums, texts, coordinates, their lists).
    template <class C, class M>
    static Field<T> Member(std::string key, M C::*member, Omit omit = Omit::Never) {
        return {
            std::move(key),
            [member](const Hashtable& o, const std::string& k, T& r) { LevelJson::Read(o, k, r.*member); },
            [member, omit](const T& r, const std::string& k, Hashtable& o) {
                Detail::Append(o, k, r.*member, omit);
            }};
    }
    // A value behind a getter and a setter; the setter is called with the getter's value when the
    // key is absent.
    template <class C, class M, class S>
    static Field<T> Property(std::string key, M (C::*get)() const, void (S::*set)(M)) {
        return {std::move(key),
                [get, set](const Hashtable& o, const std::string& k, T& r) {
                    M value = (r.*get)();
                    LevelJson::Read(o, k, value);
                    (r.*set)(value);
                },
                [get](const T& r, const std::string& k, Hashtable& o) { o.Append(k, Write((r.*get)())); }};
    }
    // A record held by value: read when present and not null, always written.
    template <class C, class R> static Field<T> Object(std::string key, R C::*member, const Form<R>& form) {
        return {std::move(key),
                [member, &form](const Hashtable& o, const std::string& k, T& r) {
                    if (const Value* v = o.Find(k); v != nullptr && !v->IsNull()) form.Read(*v, r.*member);
                },
                [member, &form](const T& r, const std::string& k, Hashtable& o) {
                    o.Append(k, form.Write(r.*member));
                }};
    }
    // A record held by pointer: absent keeps it, null empties it; an empty one is written as null or
    // left out.
    template <class C, class R>
    static Field<T> Object(std::string key, std::shared_ptr<R> C::*member, const Form<R>& form, Omit omit) {
        return {std::move(key),
                [member, &form](const Hashtable& o, const std::string& k, T& r) {
                    const Value* v = o.Find(k);
                    if (v == nullptr) return;
                    if (v->IsNull()) {
                        (r.*member).reset();
                        return;
                    }
                    auto record = std::make_shared<R>();
                    form.Read(*v, *record);
                    r.*member = std::move(record);
                },
                [member, &form, omit](const T& r, const std::string& k, Hashtable& o) {
                    if (r.*member)
                        o.Append(k, form.Write(*(r.*member)));
                    else if (omit == Omit::Never)
                        o.Append(k, Value());
                }};
    }
    // A list of records held by value: every entry must be an object.
    template <class C, class R>
    static Field<T> List(std::string key, std::vector<R> C::*member, const Form<R>& form) {
        return {std::move(key),
                [member, &form](const Hashtable& o, const std::string& k, T& r) {
                    const ArrayList* list = ListAt(o, k);
                    if (list == nullptr) return;
                    std::vector<R>& items = r.*member;
                    items.clear();
                    items.reserve(list->size());
                    for (const Value& v : *list)
                        form.Read(v, items.emplace_back());
                },
                [member, &form](const T& r, const std::string& k, Hashtable& o) {
                    ArrayList array;
                    for (const R& item : r.*member)
                        array.push_back(form.Write(item));
                    o.Append(k, Value(std::move(array)));
                }};
    }
    // A list of records held by pointer: null entries stay null both ways.
    template <class C, class R>
    static Field<T> List(std::string key, std::vector<std::shared_ptr<R>> C::*member, const Form<R>& form) {
        return {std::move(key),
                [member, &form](const Hashtable& o, const std::string& k, T& r) {
                    std::vector<std::shared_ptr<R>> items;
                    if (const ArrayList* list = ListAt(o, k))
                        for (const Value& v : *list) {
                            std::shared_ptr<R> item;
                            if (!v.IsNull()) {
                                item = std::make_shared<R>();
                                form.Read(v, *item);
                            }
                            items.push_back(std::move(item));
                        }
                    r.*member = std::move(items);
                },
                [member, &form](const T& r, const std::string& k, Hashtable& o) {
                    ArrayList array;
                    for (const auto& item : r.*member)
                        array.push_back(item ? form.Write(*item) : Value());
                    o.Append(k, Value(std::move(array)));
                }};
    }
    // A list of records of the types a registry knows, each with its "_type_".
    template <class C, class B>
    static Field<T> Polymorphic(std::string key, std::vector<std::shared_ptr<B>> C::*member,
                                const Registry<B>& (*registry)()) {
        return {std::move(key),
                [member, registry](const Hashtable& o, const std::string& k, T& r) {
                    r.*member = ReadPolymorphicList(o, k, registry());
                },
                [member, registry](const T& r, const std::string& k, Hashtable& o) {
                    o.Append(k, WritePolymorphicList(r.*member, registry()));
                }};
    }
    // Anything else, still named once.
    static Field<T> Custom(std::string key,
                           std::function<void(const Hashtable&, const std::string&, T&)> read,
                           std::function<void(const T&, const std::string&, Hashtable&)> write) {
        return {std::move(key), std::move(read), std::move(write)};
    }
    // A field whose key older files spelt `formerKey`: that key is read when the field's own is
    // absent; writing uses the field's own. Name `formerKey` to the registry as well.
    static Field<T> Renamed(Field<T> field, std::string formerKey) {
        return {field.key,
                [read = field.read, formerKey](const Hashtable& o, const std::string& k, T& r) {
                    read(o, o.Find(k) == nullptr && o.Find(formerKey) != nullptr ? formerKey : k, r);
                },
                std::move(field.write)};
    }
    // The fields of a base's table, for a record that derives from it.
    template <class B> static Fields<T> Inherit(const Fields<B>& base) {
        Fields<T> fields;
        for (const Field<B>& f : base)
            fields.push_back(
                {f.key, [read = f.read](const Hashtable& o, const std::string& k, T& r) { read(o, k, r); },
                 [write = f.write](const T& r, const std::string& k, Hashtable& o) { write(r, k, o); }});
        return fields;
    }
};

// The concrete records that may stand where the declared type is Base, by JSON type id.
template <class Base> class Registry {
public:
    struct Entry {
        std::string id;
        std::type_index type;
        std::function<std::shared_ptr<Base>(const Hashtable&)> decode;
        std::function<void(const Base&, Hashtable&)> encode;
    };

    // A record without a decoder has no keys: any key it is given is reported.
    template <class T>
    void Register(std::string id, std::function<void(const Hashtable&, T&)> decode,
                  std::function<void(const T&, Hashtable&)> encode) {
        Entry entry{id, typeid(T),
                    [decode, id](const Hashtable& o) -> std::shared_ptr<Base> {
                        auto record = std::make_shared<T>();
                        if (decode)
                            decode(o, *record);
                        else
                            WarnOfUnknownKeys(o, id, {});
                        return record;
                    },
                    [encode](const Base& b, Hashtable& o) {
                        if (encode) encode(static_cast<const T&>(b), o);
                    }};
        byId_.insert_or_assign(id, entry);
        byType_.insert_or_assign(std::type_index(typeid(T)), std::move(entry));
    }
    // The usual record: one table reads and writes it. `formerKeys` are keys older files used,
    // which the table's own readers still take and which are therefore not reported as unknown.
    template <class T>
    void Register(std::string id, Fields<T> fields, std::vector<std::string> formerKeys = {}) {
        auto table = std::make_shared<const Fields<T>>(std::move(fields));
        auto known = std::make_shared<const std::vector<std::string>>(KeysOf(*table, std::move(formerKeys)));
        Register<T>(
            id,
            [table, known, id](const Hashtable& o, T& record) {
                ReadFields(o, record, *table);
                WarnOfUnknownKeys(o, id, *known);
            },
            [table](const T& record, Hashtable& o) { WriteFields(record, o, *table); });
    }
    // A second id read as the record registered under `id` (the name older files used); writing
    // keeps the registered id.
    void Alias(const std::string& alias, const std::string& id) {
        if (auto it = byId_.find(id); it != byId_.end()) byId_.insert_or_assign(alias, it->second);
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
} // namespace LevelJson
} // namespace BoardEngine
#include "board/engine/level_data/TutorialRecords.h"
namespace BoardEngine {
namespace LevelJson {
const Registry<TutorialStepData>& TutorialSteps();

template <class Base>
std::vector<std::shared_ptr<Base>> ReadPolymorphicList(const Hashtable& o, std::string_view key,
                                                       const Registry<Base>& registry) {
    std::vector<std::shared_ptr<Base>> result;
    if (const ArrayList* list = ListAt(o, key))
        for (const Value& v : *list)
            result.push_back(registry.Decode(v));
    return result;
}
template <class Base>
Value WritePolymorphicList(const std::vector<std::shared_ptr<Base>>& list, const Registry<Base>& registry) {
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
