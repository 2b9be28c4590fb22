/*
 * Turns the JSON text of a view into a tree of descriptions and looks up the anchors that preset
 * names stand for. `ParseText` reads the text and hands the top object to `Parse`, which reads the
 * view's own settings and sends each entry of `elements` to `ParseElement`, which calls itself for
 * children. Absent keys keep the defaults of the description types. Numbers and most texts of the
 * wrong kind throw, and `ParseText` turns a `System::Exception` into a logged error and no result.
 */
#include "devtools/view_descriptions/ViewDescription.h"

#include "core/json/JsonText.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Exceptions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace KorvaneModules::EngineCanvasForAi {

namespace {

// Anchors and pivot are fractions of a rectangle, with x from left to right and y from bottom to
// top, so {0, 1} is the top left corner.
struct PresetAnchors {
    const char* name;
    Engine::Vector2 min, max, pivot;
};

// Point presets use one value for both anchors and the pivot, while stretch presets spread the
// anchors along an axis and keep the pivot in the middle. The array size has to match the rows: a
// missing row would leave a null name for the lookup to compare with.
constexpr std::array<PresetAnchors, 12> kPresets{{
    {AnchorPreset::TopLeft, {0, 1}, {0, 1}, {0, 1}},
    {AnchorPreset::TopCenter, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {AnchorPreset::TopRight, {1, 1}, {1, 1}, {1, 1}},
    {AnchorPreset::MiddleLeft, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {AnchorPreset::Center, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {AnchorPreset::MiddleRight, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {AnchorPreset::BottomLeft, {0, 0}, {0, 0}, {0, 0}},
    {AnchorPreset::BottomCenter, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {AnchorPreset::BottomRight, {1, 0}, {1, 0}, {1, 0}},
    {AnchorPreset::StretchHorizontal, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {AnchorPreset::StretchVertical, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {AnchorPreset::StretchBoth, {0, 0}, {1, 1}, {0.5f, 0.5f}},
}};

bool IsInteger(const JSON::Value& value) {
    const auto kind = value.GetKind();
    return kind == JSON::Value::Kind::Int || kind == JSON::Value::Kind::UInt ||
           kind == JSON::Value::Kind::Long;
}

bool IsFloating(const JSON::Value& value) {
    const auto kind = value.GetKind();
    return kind == JSON::Value::Kind::Float || kind == JSON::Value::Kind::Double;
}

// Call only after `IsInteger`: the last line dereferences without a check. The 64-bit result holds
// every value of the three kinds.
std::int64_t IntegerOf(const JSON::Value& value) {
    if (const auto* i = value.As<std::int32_t>()) return *i;
    if (const auto* u = value.As<std::uint32_t>()) return *u;
    return *value.As<std::int64_t>();
}

// Call only after `IsFloating`, for the same reason as `IntegerOf`.
double FloatingOf(const JSON::Value& value) {
    if (const auto* f = value.As<float>()) return *f;
    return *value.As<double>();
}

// The view points into `text`, which must outlive it. `std::isspace` is undefined for negative
// values other than EOF, hence the cast to unsigned char.
std::string_view Trimmed(const std::string& text) {
    std::string_view view = text;
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
        view.remove_suffix(1);
    return view;
}

void InvalidCast(const JSON::Value& value, const char* target) {
    throw System::InvalidCastException(std::string("Unable to cast a value of kind ") + value.KindName() +
                                       " to " + target + ".");
}

// A text-valued key: absent leaves the default, null leaves no value, anything but text raises.
void ReadText(const JSON::Hashtable& data, std::string_view key, std::optional<std::string>& target) {
    const auto* value = data.Find(key);
    // Returning here is what keeps the default; an explicit null goes on and clears it.
    if (value == nullptr) return;
    if (value->IsNull()) {
        target.reset();
        return;
    }
    const auto* text = value->AsString();
    if (text == nullptr) InvalidCast(*value, "a text");
    target = *text;
}

// Lists are read leniently: a missing key or a value that is not an array yields no entries, and
// entries that are not objects are skipped without an error. The rest reach `parse` in their order
// in the text.
template <class Parse> void ReadList(const JSON::Hashtable& data, std::string_view key, Parse parse) {
    const auto* value = data.Find(key);
    const auto* list = value ? value->AsArray() : nullptr;
    if (list == nullptr) return;
    for (const auto& entry : *list)
        if (const auto* map = entry.AsObject()) parse(*map);
}

} // namespace

// All three outputs are written on both paths. An absent or unknown name gives the same values as
// the Center preset, so only the return value tells them apart. Names must match exactly,
// including case.
bool AnchorPreset::TryGetAnchors(const std::optional<std::string>& preset, Engine::Vector2& anchorMin,
                                 Engine::Vector2& anchorMax, Engine::Vector2& pivot) {
    if (preset) {
        for (const auto& entry : kPresets) {
            if (*preset != entry.name) continue;
            anchorMin = entry.min;
            anchorMax = entry.max;
            pivot = entry.pivot;
            return true;
        }
    }
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    return false;
}

// Converts by kind: null is 0, a bool is 0 or 1, and numbers and text follow their own rules
// below. Kinds left over, such as arrays and objects, throw.
int ViewDescriptionParser::ToInt(const JSON::Value& value) {
    // Integers outside the 32-bit range wrap instead of throwing: 4294967295 becomes -1.
    if (IsInteger(value))
        return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(IntegerOf(value))));
    if (IsFloating(value)) {
        // The fraction goes before the range check, so 2.9 gives 2 and -2.9 gives -2, while
        // 3000000000.0 throws.
        const double number = std::trunc(FloatingOf(value));
        if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<int>::min()) ||
            number > static_cast<double>(std::numeric_limits<int>::max()))
            throw System::OverflowException("Value was either too large or too small for an Int32.");
        return static_cast<int>(number);
    }
    if (value.IsNull()) return 0;
    if (const auto* flag = value.As<bool>()) return *flag ? 1 : 0;
    if (const auto* text = value.AsString()) {
        auto digits = Trimmed(*text);
        // `std::from_chars` accepts neither leading spaces nor a plus sign, so both are removed
        // first.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int result = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (error == std::errc::result_out_of_range)
            throw System::OverflowException("Value was either too large or too small for an Int32.");
        // The whole text must be used up: " +12 " gives 12, but "12.5" throws although the number
        // 12.5 would give 12.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw System::FormatException("Input string was not in a correct format.");
        return result;
    }
    InvalidCast(value, "an Int32");
    // Not reached, since `InvalidCast` throws, but its declaration does not tell the compiler so.
    return 0;
}

float ViewDescriptionParser::ToFloat(const JSON::Value& value) {
    if (IsFloating(value)) return static_cast<float>(FloatingOf(value));
    if (IsInteger(value)) return static_cast<float>(IntegerOf(value));
    if (value.IsNull()) return 0.0f;
    if (const auto* flag = value.As<bool>()) return *flag ? 1.0f : 0.0f;
    if (const auto* text = value.AsString()) {
        auto digits = Trimmed(*text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        float result = 0.0f;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        // Unlike in `ToInt`, text beyond the range, such as "1e999", is reported as a format error
        // too.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw System::FormatException("Input string was not in a correct format.");
        return result;
    }
    InvalidCast(value, "a Single");
    return 0.0f;
}

ResolutionData ViewDescriptionParser::ParseResolution(const JSON::Hashtable& data) {
    ResolutionData resolution;
    // Each side is read on its own, so giving just a width keeps the default height.
    if (const auto* width = data.Find("width")) resolution.Width = ToInt(*width);
    if (const auto* height = data.Find("height")) resolution.Height = ToInt(*height);
    return resolution;
}

ElementDescription ViewDescriptionParser::ParseElement(const JSON::Hashtable& data) {
    ElementDescription element;
    ReadText(data, "id", element.Id);
    ReadText(data, "type", element.Type);
    ReadText(data, "anchor", element.Anchor);
    ReadText(data, "color", element.Color);
    ReadText(data, "text", element.Text);
    ReadText(data, "fontColor", element.FontColor);
    ReadText(data, "alignment", element.Alignment);
    // Unlike the texts above, a sprite that is null or not text is ignored and keeps the default.
    if (const auto* sprite = data.Find("sprite"); sprite && sprite->AsString())
        element.Sprite = *sprite->AsString();
    // Pairs each key with the field it fills. An absent key leaves the field alone, but a null
    // sets it to 0 through `ToFloat`.
    const std::pair<const char*, float*> floats[] = {{"x", &element.X},
                                                     {"y", &element.Y},
                                                     {"width", &element.Width},
                                                     {"height", &element.Height},
                                                     {"fontSize", &element.FontSize}};
    for (const auto& [key, target] : floats)
        if (const auto* value = data.Find(key)) *target = ToFloat(*value);
    if (const auto* sortOrder = data.Find("sortOrder")) element.SortOrder = ToInt(*sortOrder);
    // Children are parsed in full before they are added, so an error at any depth leaves through
    // every level above.
    ReadList(data, "children",
             [&](const JSON::Hashtable& child) { element.Children.push_back(ParseElement(child)); });
    return element;
}

ViewDescription ViewDescriptionParser::Parse(const JSON::Hashtable& data) {
    ViewDescription description;
    ReadText(data, "orientation", description.Orientation);
    ReadText(data, "renderMode", description.RenderMode);
    // A resolution that is not an object is ignored, though a bad width inside one still throws.
    if (const auto* resolution = data.Find("referenceResolution"); resolution && resolution->AsObject())
        description.ReferenceResolution = ParseResolution(*resolution->AsObject());
    // Only a real bool counts; 1 or "true" leaves the default.
    if (const auto* ensure = data.Find("ensureCanvas"); ensure && ensure->As<bool>())
        description.EnsureCanvas = *ensure->As<bool>();
    ReadList(data, "elements",
             [&](const JSON::Hashtable& element) { description.Elements.push_back(ParseElement(element)); });
    return description;
}

std::optional<ViewDescription> ViewDescriptionParser::ParseText(const std::string& text) {
    JSON::JsonText::ReadError readError;
    const auto value = JSON::JsonText::Read(text, readError);
    if (!value) {
        Engine::Debug::LogError("View description is not valid JSON: " + readError.ToString());
        return std::nullopt;
    }
    // Points into `value`, which therefore has to stay alive until `Parse` is done. Valid JSON
    // such as [1, 2] ends in the branch below.
    const auto* object = value->AsObject();
    if (object == nullptr) {
        Engine::Debug::LogError(std::string("View description must be a JSON object, found ") +
                                value->KindName());
        return std::nullopt;
    }
    // One unreadable field, even in a nested child, rejects the whole description; a partly filled
    // one is not returned.
    try {
        return Parse(*object);
    } catch (const System::Exception& error) {
        Engine::Debug::LogError(std::string("View description could not be read: ") + error.what());
        return std::nullopt;
    }
}

} // namespace KorvaneModules::EngineCanvasForAi
