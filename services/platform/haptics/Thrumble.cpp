/*
 * Turns a haptic clip's JSON text into curve points and editor settings, and writes them back as
 * JSON. FromJson parses the text to a value tree, checks that the root is an object, then lets the
 * Read overloads fill default-constructed structs field by field. Absent or null keys leave the
 * defaults, and a value of the wrong kind raises System::FormatException, so the caller gets a
 * whole clip or none. ToJson uses the same key names, so a key changed on one side has to change
 * on the other.
 */
#include "services/platform/haptics/Thrumble.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/system/Exceptions.h"

namespace Thrumbles {

namespace {

using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// A missing key keeps the field's default; a value of another type is refused.
void Read(const Hashtable& object, const char* key, float& field) {
    const Value* value = object.Find(key);
    if (value == nullptr || value->IsNull()) return;
    const std::optional<double> number = value->AsFiniteNumber();
    if (!number) throw System::FormatException(std::string("\"") + key + "\" is not a number");
    field = static_cast<float>(*number);
}

// Goes by way of the float overload, so a fraction is dropped: 1.9 in the text gives 1. Whole
// numbers beyond 16777216 may lose their last digit on the way.
void Read(const Hashtable& object, const char* key, int& field) {
    float number = static_cast<float>(field);
    Read(object, key, number);
    field = static_cast<int>(number);
}

void Read(const Hashtable& object, const char* key, bool& field) {
    const Value* value = object.Find(key);
    if (value == nullptr || value->IsNull()) return;
    const bool* flag = value->As<bool>();
    if (flag == nullptr) throw System::FormatException(std::string("\"") + key + "\" is not true or false");
    field = *flag;
}

void Read(const Hashtable& object, const char* key, std::string& field) {
    const Value* value = object.Find(key);
    if (value == nullptr || value->IsNull()) return;
    const std::string* text = value->AsString();
    if (text == nullptr) throw System::FormatException(std::string("\"") + key + "\" is not a text");
    field = *text;
}

// The reference points into the value passed in, so that value must outlive its use; what opens
// the error message.
const Hashtable& ObjectOf(const Value& value, const char* what) {
    const Hashtable* object = value.AsObject();
    if (object == nullptr) throw System::FormatException(std::string(what) + " is not an object");
    return *object;
}

} // namespace

Thrumble Thrumble::FromJson(const std::string& text) {
    JsonText::ReadError error;
    const std::optional<Value> root = JsonText::Read(text, error);
    // The reader reports bad text through error rather than by throwing; its message becomes the
    // exception's, which PlayThrumble logs.
    if (!root) throw System::FormatException(error.ToString());
    const Hashtable& object = ObjectOf(*root, "The clip");
    Thrumble clip;
    // HapticData starts with default settings in place, so they are cleared here; otherwise a clip
    // whose text has none would look as if it had carried them, and ToJson would write them out.
    clip.data.settings.reset();
    if (const Value* curve = object.Find("curve"); curve != nullptr && !curve->IsNull()) {
        const ArrayList* points = curve->AsArray();
        if (points == nullptr) throw System::FormatException("\"curve\" is not a list");
        for (const Value& point : *points) {
            const Hashtable& fields = ObjectOf(point, "A curve point");
            CurvePoint read;
            Read(fields, "time", read.time);
            Read(fields, "intensity", read.intensity);
            Read(fields, "sharpness", read.sharpness);
            // Points keep the text's order and raw values; ThrumblesPlayer clamps intensity and
            // sharpness when it plays the clip.
            clip.data.curve.push_back(read);
        }
    }
    if (const Value* settings = object.Find("settings"); settings != nullptr && !settings->IsNull()) {
        const Hashtable& fields = ObjectOf(*settings, "\"settings\"");
        // An empty settings object gives settings with every default, unlike a missing one, which
        // leaves the clip with none.
        HapticEditorSettings read;
        Read(fields, "clipPath", read.clipPath);
        Read(fields, "waveformDetail", read.waveformDetail);
        Read(fields, "showAudioWaveform", read.showAudioWaveform);
        Read(fields, "minPointCount", read.minPointCount);
        Read(fields, "maxPointCount", read.maxPointCount);
        Read(fields, "curveResolution", read.curveResolution);
        Read(fields, "intensityMax", read.intensityMax);
        Read(fields, "noAmplitudeControlAndroidThreshold", read.noAmplitudeControlAndroidThreshold);
        Read(fields, "forceSmoothIOS", read.forceSmoothIOS);
        Read(fields, "sharpnessBaseline", read.sharpnessBaseline);
        Read(fields, "sharpnessMax", read.sharpnessMax);
        Read(fields, "sharpnessMode", read.sharpnessMode);
        Read(fields, "constantSharpnessValue", read.constantSharpnessValue);
        clip.data.settings = read;
    }
    return clip;
}

std::string Thrumble::ToJson() const {
    ArrayList curve;
    for (const CurvePoint& point : data.curve)
        curve.push_back(Value(Hashtable{{"time", Value(point.time)},
                                        {"intensity", Value(point.intensity)},
                                        {"sharpness", Value(point.sharpness)}}));
    Hashtable root{{"curve", Value(std::move(curve))}};
    if (data.settings) {
        const HapticEditorSettings& s = *data.settings;
        root.Set("settings",
                 Value(Hashtable{
                     {"clipPath", Value(s.clipPath)},
                     {"waveformDetail", Value(s.waveformDetail)},
                     {"showAudioWaveform", Value(s.showAudioWaveform)},
                     {"minPointCount", Value(s.minPointCount)},
                     {"maxPointCount", Value(s.maxPointCount)},
                     {"curveResolution", Value(s.curveResolution)},
                     {"intensityMax", Value(s.intensityMax)},
                     {"noAmplitudeControlAndroidThreshold", Value(s.noAmplitudeControlAndroidThreshold)},
                     {"forceSmoothIOS", Value(s.forceSmoothIOS)},
                     {"sharpnessBaseline", Value(s.sharpnessBaseline)},
                     {"sharpnessMax", Value(s.sharpnessMax)},
                     {"sharpnessMode", Value(static_cast<std::int32_t>(s.sharpnessMode))},
                     {"constantSharpnessValue", Value(s.constantSharpnessValue)}}));
    } else {
        // FromJson takes null and a missing key alike, so a clip without settings comes back
        // without them.
        root.Set("settings", Value(nullptr));
    }
    return JsonText::Write(Value(std::move(root)));
}

} // namespace Thrumbles
