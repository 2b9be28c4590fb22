/*
 * Makes an instance of a template below the instantiator's own object and fills the marked
 * properties of its script components. CreateInstance drops the old instance, clones and places
 * the new one, then lets ApplyParameters decode jsonString and walk the properties. ApplyProperty
 * chooses by kind: references come from the parallel name and reference lists, plain values from
 * the decoded table or the marker's default. Plain values pass through text, which the parsers at
 * the top turn into numbers, booleans, enum members or dates; other types are read from JSON
 * objects by the serializer.
 */
#include "core/instantiator/InstantiatorBase.h"

#include "base/logging/Log.h"
#include "core/instantiator/EmbeddedPrefabs.h"
#include "core/instantiator/Instantiator.h"
#include "core/instantiator/InstantiatorProperties.h"
#include "core/instantiator/InstantiatorTraits.h"
#include "core/instantiator/LogCategory.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Context.h"
#include "platform/system/DateTime.h"
#include "platform/system/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

using KorvaneModules::Instantiation::LogCategory;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::TypeKind;
using KorvaneModules::JSON::Value;
namespace Log = KorvaneModules::KorvaneLogging;

namespace {

// Returns a copy, so the result does not depend on the viewed text; a text of nothing but white
// space gives an empty one.
std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The text of a table value as the parameters meant it: texts as they are, booleans as "True" and
// "False", numbers in the invariant form.
std::string ValueText(const Value& value) {
    using Kind = Value::Kind;
    // The result is parsed again by SetPropertyFromString, so the forms must suit the parsers;
    // ParseBool, for instance, ignores case and so accepts "True".
    switch (value.GetKind()) {
    case Kind::Null:
        return "";
    case Kind::Bool:
        return *value.As<bool>() ? "True" : "False";
    case Kind::Int:
        return std::to_string(*value.As<std::int32_t>());
    case Kind::UInt:
        return std::to_string(*value.As<std::uint32_t>());
    case Kind::Long:
        return std::to_string(*value.As<std::int64_t>());
    case Kind::Float:
        return System::NumberText::ToString(*value.As<float>());
    case Kind::Double:
        return System::NumberText::ToString(*value.As<double>());
    case Kind::String:
        return *value.AsString();
    default:
        // Arrays and objects become JSON text, so a string property given an object receives that
        // text.
        return KorvaneModules::JSON::JsonText::Write(value);
    }
}

// The number forms a designer may type in the invariant culture: white space, a leading or
// trailing sign or parentheses, thousands separators, a decimal point and an exponent. Returns the
// plain form (sign, digits, point, exponent) for the parsers below, or nothing.
std::optional<std::string> NormalizeNumber(std::string_view raw) {
    std::string text = Trim(raw);
    bool negative = false;
    // Parentheses mean a negative number: "(1,234.5)" comes out as "-1234.5". The size test keeps
    // a lone bracket from counting as both ends.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    // A sign is taken from one end only, the front first: "5-" gives "-5", while a second sign
    // left in the text is rejected by the loop below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') negative = !negative;
        text.erase(0, 1);
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        if (text.back() == '-') negative = !negative;
        text.pop_back();
    }
    // Trimmed again because white space may stand between the sign and the digits, as in "- 5".
    text = Trim(text);
    // These two words are matched with exact case and skip the digit checks.
    if (text == "NaN" || text == "Infinity") return (negative ? "-" : "") + text;
    std::string out = negative ? "-" : "";
    bool digits = false, point = false, exponent = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            out += c;
        } else if (c == ',' && digits && !point && !exponent) {
            continue; // a thousands separator
        } else if (c == '.' && !point && !exponent) {
            point = true;
            out += c;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            out += 'E';
            // The exponent's sign is consumed together with the letter. An exponent without
            // digits, such as "1e" or "1e+", ends the parse with nothing.
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) out += text[++i];
            if (i + 1 >= text.size()) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Rejects texts such as "", "-" or "." that passed the loop without a digit.
    if (!digits) return std::nullopt;
    return out;
}

// An integral value of the plain form: a fraction (after the exponent is applied) must be zeros.
template <class I> std::optional<I> ParseIntegral(std::string_view raw) {
    auto normalized = NormalizeNumber(raw);
    if (!normalized) return std::nullopt;
    std::string text = *normalized;
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    long exponent = 0;
    // NormalizeNumber writes the exponent letter in upper case, so only that form is searched for.
    if (auto e = text.find('E'); e != std::string::npos) {
        auto parsed = System::NumberText::ParseInt32(text.substr(e + 1));
        // The limit also bounds the zeros appended below, so a huge exponent cannot build a huge
        // string.
        if (!parsed || *parsed > 400 || *parsed < -400) return std::nullopt;
        exponent = *parsed;
        text.erase(e);
    }
    std::string integer = text, fraction;
    if (auto p = text.find('.'); p != std::string::npos) {
        integer = text.substr(0, p);
        fraction = text.substr(p + 1);
    }
    std::string all = integer + fraction;
    // Counts how many digits lie before the point once the exponent is applied: "1200e-2" gives 4
    // - 2 = 2, so "12" is the whole part and "00" the rest.
    long pointAt = static_cast<long>(integer.size()) + exponent;
    // A point left of all digits makes every digit part of the fraction: "5e-3" gives -2, taken as
    // 0, and its 5 is then rejected as a non-zero fraction.
    if (pointAt < 0) pointAt = 0;
    std::string whole = all.substr(0, std::min<std::size_t>(all.size(), static_cast<std::size_t>(pointAt)));
    // A point beyond the last digit is filled up with zeros: "12e3" has its point at 5 and becomes
    // "12000".
    if (static_cast<std::size_t>(pointAt) > all.size())
        whole.append(static_cast<std::size_t>(pointAt) - all.size(), '0');
    std::string rest =
        static_cast<std::size_t>(pointAt) < all.size() ? all.substr(static_cast<std::size_t>(pointAt)) : "";
    // "2.00" passes and "2.50" does not; nothing is rounded.
    if (rest.find_first_not_of('0') != std::string::npos) return std::nullopt;
    // Leading zeros go first so that they do not count towards the length limit. For all zeros the
    // search finds nothing, the minimum clears the text, and "0" is put back below.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // The largest unsigned 64-bit value has 20 digits, so a longer number fits none of the types.
    if (whole.size() > 20) return std::nullopt;
    if (whole.empty()) whole = "0";
    if constexpr (std::is_signed_v<I>) {
        auto value = System::NumberText::ParseInt64((negative ? "-" : "") + whole);
        // Parsed in 64 bits and then narrowed: "3000000000" is a valid 64-bit number but yields
        // nothing for a 32-bit int.
        if (!value || *value < std::numeric_limits<I>::min() || *value > std::numeric_limits<I>::max())
            return std::nullopt;
        return static_cast<I>(*value);
    } else {
        auto value = System::NumberText::ParseUInt64(whole);
        // "-0" is accepted as 0 for an unsigned type; other negative numbers are not.
        if (!value || (negative && *value != 0) || *value > std::numeric_limits<I>::max())
            return std::nullopt;
        return static_cast<I>(*value);
    }
}

template <class F> std::optional<F> ParseFloating(std::string_view raw) {
    auto normalized = NormalizeNumber(raw);
    if (!normalized) return std::nullopt;
    if constexpr (std::is_same_v<F, float>)
        return System::NumberText::ParseFloat(*normalized);
    else
        return System::NumberText::ParseDouble(*normalized);
}

// Accepts the two words in any case, with white space around them; numbers such as "1" yield
// nothing.
std::optional<bool> ParseBool(std::string_view raw) {
    std::string text = Trim(raw);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// A member name, a comma-separated combination of names, or a number.
std::optional<std::int64_t> ParseEnum(const KorvaneModules::JSON::TypeDescriptor& type,
                                      std::string_view raw) {
    std::string text = Trim(raw);
    if (text.empty()) return std::nullopt;
    // The first character decides: a digit or sign means the whole text is one number, which is
    // not checked against the declared members.
    if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+')
        return System::NumberText::ParseInt64(text);
    const KorvaneModules::JSON::EnumInfo* info = type.enumInfo ? type.enumInfo() : nullptr;
    if (info == nullptr) return std::nullopt;
    std::int64_t result = 0;
    std::size_t start = 0;
    // The bound includes the end of the text, so a trailing comma produces an empty last name that
    // is looked up like the others.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string name = Trim(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        const std::int64_t* member = info->Find(name);
        if (member == nullptr) return std::nullopt;
        // Names are combined bit by bit: two members with values 1 and 4 give 5. One unknown name
        // discards the whole combination.
        result |= *member;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return result;
}

// Returns -1 for a character that is not a hex digit; StringToColor relies on this to reject the
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names a property and its object for the log; "?" stands in when the component has no object.
std::string Describe(const Engine::Component& component, const std::string& property) {
    const Engine::GameObject* go = component.gameObject();
    return "\"" + property + "\" on \"" + (go != nullptr ? go->name() : std::string("?")) + "\"";
}

} // namespace

// Mixes in the receiver's address, so the hash is meaningful only within one run and must not be
// saved.
std::size_t InstantiatorBase::MethodReference::GetHashCode() const {
    std::size_t h = std::hash<const void*>()(receiver.get());
    return h * 31u + std::hash<std::string>()(message);
}

InstantiatorTraits* InstantiatorBase::InstanceTraits() const {
    return instanceTraits_.get();
}

// referenceNames and references are parallel lists joined by index. The first match wins among
// equal names, and a name without an entry at its index gives null.
Engine::Object* InstantiatorBase::GetReference(const std::string& name) const {
    auto it = std::find(referenceNames.begin(), referenceNames.end(), name);
    if (it == referenceNames.end()) return nullptr;
    auto index = static_cast<std::size_t>(it - referenceNames.begin());
    return index < references.size() ? references[index].get() : nullptr;
}

namespace {
// Set by the run that composes the game (or by a test), so they go with its engine context.
struct InstantiatorSeams {
    InstantiatorBase::LocalizationFunction localization;
    std::function<bool()> playModeQuery;
};
InstantiatorSeams& Seams() {
    return System::Context::Get<InstantiatorSeams>();
}
} // namespace

void InstantiatorBase::SetLocalization(LocalizationFunction function) {
    Seams().localization = std::move(function);
}

void InstantiatorBase::SetPlayModeQuery(std::function<bool()> query) {
    Seams().playModeQuery = std::move(query);
}

bool InstantiatorBase::IsPlaying() {
    // A query that was set replaces the engine's own answer; an empty function restores it.
    const std::function<bool()>& query = Seams().playModeQuery;
    return query ? query() : Engine::Application::isPlaying();
}

std::unordered_map<int, std::vector<InstantiatorBase::ComponentPropertyInfo>>&
InstantiatorBase::PropertyInfosCache() {
    // Allocated once and never destroyed, so it stays usable while other static objects are torn
    // down. The entries hold raw component pointers and must not be used after the object is gone.
    static auto* cache = new std::unordered_map<int, std::vector<ComponentPropertyInfo>>();
    return *cache;
}

void InstantiatorBase::Awake() {
    // ApplyProperty on another instantiator may already have made the instance before this one
    // wakes; calling CreateInstance again would throw it away and build a new one.
    if (!instance_) CreateInstance();
}

void InstantiatorBase::OnDestroy() {
    DestroyInstance();
}

void InstantiatorBase::CreateInstance() {
    // Comes before DestroyInstance, so a call refused here leaves an existing instance alone.
    // Outside play mode the instance is made even below an EmbeddedPrefabs.
    if (IsPlaying() && IsAncestorOfEmbeddedPrefabs(transform())) return;
    // The old instance goes before the template is checked, so without a template the instantiator
    // ends up with no instance.
    DestroyInstance();
    Engine::GameObject* prefab = GetPrefab();
    if (prefab == nullptr) return;
    Engine::GameObject* created = Engine::Object::Instantiate(*prefab);
    if (created == nullptr) return;
    created->SetName(prefab->name() + "_instance");
    // Must be set before ApplyParameters at the end, which works on instance_ and does nothing
    // while it is empty.
    instance_ = Engine::Ref<Engine::GameObject>(created);
    instanceTraits_ = Engine::Ref<InstantiatorTraits>(created->GetComponent<InstantiatorTraits>());
    // Linked before the parameters are applied, so the traits already know their instantiator
    // while properties are being set.
    if (InstantiatorTraits* traits = instanceTraits_.get()) traits->SetInstantiator(this);
    SetLayerRecursively(*created, gameObject()->layer());
    Engine::Transform* t = created->transform();
    // Scale, position and rotation are overwritten after the parenting, so the instance sits
    // exactly on the instantiator and the template root's own placement is dropped.
    t->SetParent(transform(), false);
    t->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    t->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalRotation(Engine::Quaternion::identity);
    // An instance is rebuilt from its template every time: never saved with the scene or a build.
    SetHideFlagsRecursively(*created,
                            IsPlaying() ? Engine::GameObject::DontSave : Engine::GameObject::HideAndDontSave);
    // A new instance is scanned afresh instead of through the cache.
    ApplyParameters(false);
}

void InstantiatorBase::DestroyInstance() {
    if (Engine::GameObject* go = instance_.get()) {
        if (IsPlaying())
            Engine::Object::Destroy(go);
        else
            Engine::Object::DestroyImmediate(go);
    }
    // Both references are cleared whichever way the object was destroyed, so the old instance is
    // no longer reached from here.
    instance_ = nullptr;
    instanceTraits_ = nullptr;
}

// Empty text, unreadable text and JSON that is not an object all lead to a null table, so plain
// values then take their defaults; only the latter two are logged. The decoded value must live
// through the call, because the table points into it.
void InstantiatorBase::ApplyParameters(bool useCachedPropertyInfos) {
    std::optional<Value> decoded;
    if (!jsonString.empty()) {
        decoded = KorvaneModules::JSON::JsonText::Read(jsonString);
        if (!decoded || decoded->AsObject() == nullptr) {
            Log::Log::Error(LogCategory::Instance(), [&] {
                return "Instantiator parameters of \"" + gameObject()->name() +
                       "\" are not a JSON object: " + jsonString;
            });
        }
    }
    ApplyParametersAsHashtable(decoded ? decoded->AsObject() : nullptr, useCachedPropertyInfos);
}

// A null table is allowed. Object references do not depend on it, since they are looked up by name
// in the reference list.
void InstantiatorBase::ApplyParametersAsHashtable(const Hashtable* table, bool useCachedPropertyInfos) {
    Engine::GameObject* go = instance_.get();
    if (go == nullptr) return;
    if (useCachedPropertyInfos) {
        for (const ComponentPropertyInfo& info : GetCachedSerializedProperties(*go))
            ApplyProperty(info, table);
    } else {
        for (const ComponentPropertyInfo& info : GetSerializedProperties(*go))
            ApplyProperty(info, table);
    }
}

// Writes one property of the instance. Kinds that hold references are settled inside the switch
// and return; plain values leave it and go on to default, localized text, parsed text or JSON
// object, in that order.
void InstantiatorBase::ApplyProperty(const ComponentPropertyInfo& info, const Hashtable* table) {
    const MarkedProperty& property = *info.propertyInfo;
    void* target = property.address(*info.component);
    if (target == nullptr) return;
    const Value* value = table != nullptr ? table->Find(property.name) : nullptr;
    using Kind = MarkedProperty::Kind;
    switch (property.kind) {
    case Kind::MethodReference: {
        const Value* message = value != nullptr && !value->IsNull() ? value : nullptr;
        // The marker's default replaces a missing or null message only; a value that is present
        // but not a string leaves the message empty.
        if (message == nullptr && info.attribute->DefaultValue) message = &*info.attribute->DefaultValue;
        MethodReference reference;
        if (message != nullptr && message->AsString() != nullptr) reference.message = *message->AsString();
        // The receiver is stored in the reference list under the same name as the property; a
        // reference that is not a GameObject gives an empty receiver.
        reference.receiver =
            Engine::Ref<Engine::GameObject>(dynamic_cast<Engine::GameObject*>(GetReference(property.name)));
        *static_cast<MethodReference*>(target) = std::move(reference);
        return;
    }
    case Kind::TraitsReference: {
        Engine::Object* result = nullptr;
        if (auto* other = dynamic_cast<InstantiatorBase*>(GetReference(property.name))) {
            // The other instantiator may not have woken yet, so its instance is made on demand;
            // its own Awake then finds it and leaves it in place.
            if (other->GetInstance() == nullptr) other->CreateInstance();
            result = property.traitsOf ? property.traitsOf(*other) : nullptr;
        }
        property.assignObject(target, result);
        return;
    }
    case Kind::ObjectReference: {
        Engine::Object* reference = GetReference(property.name);
        // A missing reference or one of the wrong type assigns null, so an object set in the
        // template does not show through.
        property.assignObject(target,
                              reference != nullptr && property.accepts(reference) ? reference : nullptr);
        return;
    }
    case Kind::Value:
        break;
    }
    if (value == nullptr) {
        SetDefault(target, property, *info.attribute);
        return;
    }
    // An explicit JSON null counts as a missing parameter, not as an empty text.
    if (value->IsNull()) {
        SetDefault(target, property, *info.attribute);
        return;
    }
    // Localization needs both a string property and the localizable marker. Until a function has
    // been set, the raw text is used.
    if (property.type->kind == TypeKind::String &&
        dynamic_cast<const SerializeLocalizableProperty*>(info.attribute) != nullptr) {
        const LocalizationFunction& localize = Seams().localization;
        SetPropertyFromString(target, property, localize ? localize(ValueText(*value)) : ValueText(*value));
        return;
    }
    std::string text = ValueText(*value);
    // Runs before parsing, so for decimal properties a comma is a decimal point and not a
    // thousands separator: "1,5" gives 1.5 and "1,234" gives 1.234, while an integer property
    // reads "1,234" as 1234.
    if (IsPropertyADecimalNumber(property)) text = SanitizeDecimalNumber(std::move(text));
    // True means the type is handled as text, not that the text was valid, so a bad number does
    // not fall through to the serializer.
    if (SetPropertyFromString(target, property, text)) return;
    if (value->AsObject() == nullptr) return;
    try {
        auto boxed = JsonSerializer::GetPartialSerialization().HashtableToObject(*property.type, *value);
        if (boxed.object) property.assign(target, boxed.object.get());
    } catch (const std::exception& error) {
        Log::Log::Error(LogCategory::Instance(), [&] {
            return "Instantiator parameter " + Describe(*info.component, property.name) +
                   " does not convert: " + error.what();
        });
    }
}

void InstantiatorBase::SetDefault(void* target, const MarkedProperty& property,
                                  const SerializeProperty& marker) {
    // Without a default the type's own reset value is written, so what the template held is
    // replaced as well.
    if (!marker.DefaultValue || marker.DefaultValue->IsNull()) {
        property.type->reset(target);
        return;
    }
    try {
        auto boxed =
            JsonSerializer::GetPartialSerialization().HashtableToObject(*property.type, *marker.DefaultValue);
        if (boxed.object) property.assign(target, boxed.object.get());
    } catch (const std::exception& error) {
        Log::Log::Error(LogCategory::Instance(), [&] {
            return "Default value of instantiator property \"" + property.name +
                   "\" does not fit its type: " + error.what();
        });
    }
}

// Returns false only for types without a text form. Text that does not parse still returns true
// and leaves the property as it was; a string takes any text, and a bad colour becomes transparent
// black.
bool InstantiatorBase::SetPropertyFromString(void* target, const MarkedProperty& property,
                                             const std::string& text) {
    const auto& type = *property.type;
    switch (type.kind) {
    case TypeKind::String:
        *static_cast<std::string*>(target) = text;
        return true;
    case TypeKind::Int:
        if (auto v = ParseIntegral<std::int32_t>(text)) *static_cast<std::int32_t*>(target) = *v;
        return true;
    case TypeKind::UInt:
        if (auto v = ParseIntegral<std::uint32_t>(text)) *static_cast<std::uint32_t*>(target) = *v;
        return true;
    case TypeKind::Long:
        if (auto v = ParseIntegral<std::int64_t>(text)) *static_cast<std::int64_t*>(target) = *v;
        return true;
    case TypeKind::Double:
        if (auto v = ParseFloating<double>(text)) *static_cast<double*>(target) = *v;
        return true;
    case TypeKind::Float:
        if (auto v = ParseFloating<float>(text)) *static_cast<float*>(target) = *v;
        return true;
    case TypeKind::Bool:
        if (auto v = ParseBool(text)) *static_cast<bool*>(target) = *v;
        return true;
    case TypeKind::DateTime:
        if (auto v = System::DateTime::TryParse(text)) *static_cast<System::DateTime*>(target) = *v;
        return true;
    case TypeKind::Color:
        *static_cast<Engine::Color*>(target) = StringToColor(text);
        return true;
    case TypeKind::Enum:
        if (auto v = ParseEnum(type, text)) type.enumSet(target, *v);
        return true;
    default:
        return false;
    }
}

bool InstantiatorBase::IsPropertyADecimalNumber(const MarkedProperty& property) {
    const auto* type = property.type;
    // A nullable counts as the type it wraps.
    if (type->kind == TypeKind::Nullable) type = type->inner;
    return type->kind == TypeKind::Float || type->kind == TypeKind::Double;
}

std::string InstantiatorBase::SanitizeDecimalNumber(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string InstantiatorBase::CleanupHexFormat(std::string text) {
    // Removes the prefix wherever it stands; x is not a hex digit, so no colour digits can be
    // mistaken for it.
    for (std::size_t at; (at = text.find("0x")) != std::string::npos;)
        text.erase(at, 2);
    text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
    // Six digits carry no alpha, so full opacity is added: "#FF8000" becomes "FF8000FF".
    if (text.size() == 6) text += "FF";
    return text;
}

// Reads two digits per channel in the order red, green, blue, alpha: "FF8000" gives 1, 128/255
// (about 0.502), 0 and 1. Fewer than eight digits or one invalid digit turns the whole colour
// transparent black; characters after the eighth are ignored.
Engine::Color InstantiatorBase::StringToColor(const std::string& text) {
    std::string hex = CleanupHexFormat(text);
    if (hex.size() < 8) return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int high = HexDigit(hex[static_cast<std::size_t>(2 * i)]);
        int low = HexDigit(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0) return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Writes the eight-digit form that StringToColor reads. A channel of 0.5 is 127.5, rounds to 128
// and prints as "80".
std::string InstantiatorBase::ColorToString(Engine::Color colour) {
    auto byte = [](float channel) {
        // NaN is handled first because clamp would pass it through and lround has no defined
        // result for it. The clamp keeps each channel to two digits.
        float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    // Eight digits and the terminating zero.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b),
                  byte(colour.a));
    return buffer;
}

// The flags are set on each object of the tree separately, the given object first and then its
// children.
void InstantiatorBase::SetHideFlagsRecursively(Engine::GameObject& gameObject, int flags) {
    gameObject.SetHideFlags(flags);
    Engine::Transform* t = gameObject.transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetHideFlagsRecursively(*t->GetChild(i)->gameObject(), flags);
}

void InstantiatorBase::SetLayerRecursively(Engine::GameObject& gameObject, int layer) {
    gameObject.SetLayer(layer);
    Engine::Transform* t = gameObject.transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(*t->GetChild(i)->gameObject(), layer);
}

// The search starts at the given transform itself, so an EmbeddedPrefabs on the same object counts
// too. Only its presence matters, not whether it is active.
bool InstantiatorBase::IsAncestorOfEmbeddedPrefabs(const Engine::Transform* transform) {
    for (const Engine::Transform* t = transform; t != nullptr; t = t->parent())
        if (t->gameObject()->GetComponent<EmbeddedPrefabs>() != nullptr) return true;
    return false;
}

// Looks at the components of this one object and not at its children, so a template's marked
// properties must sit on its root.
std::vector<InstantiatorBase::ComponentPropertyInfo>
InstantiatorBase::GetSerializedProperties(const Engine::GameObject& instance) {
    std::vector<ComponentPropertyInfo> result;
    for (const auto& component : instance.components()) {
        if (dynamic_cast<Engine::ScriptBehaviour*>(component.get()) == nullptr) continue;
        auto own = GetSerializedPropertiesFromComponent(*component);
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

// The scan runs once per instance ID, so components added to the object later are not seen here.
// The returned reference stays valid when other entries are added, because unordered_map does not
// move its elements.
const std::vector<InstantiatorBase::ComponentPropertyInfo>&
InstantiatorBase::GetCachedSerializedProperties(const Engine::GameObject& instance) {
    auto& cache = PropertyInfosCache();
    auto it = cache.find(instance.GetInstanceID());
    if (it == cache.end())
        it = cache.emplace(instance.GetInstanceID(), GetSerializedProperties(instance)).first;
    return it->second;
}

std::vector<InstantiatorBase::ComponentPropertyInfo>
InstantiatorBase::GetSerializedPropertiesFromComponent(Engine::Component& component) {
    std::vector<ComponentPropertyInfo> result;
    // typeid on the reference gives the component's actual class, so the lookup uses that class
    // and not the static type Component.
    if (const auto* properties = InstantiatorProperties::Find(typeid(component))) {
        for (const MarkedProperty& p : *properties)
            result.push_back({&p, &component, p.marker.get()});
    }
    return result;
}
