// The skeleton file of this game: one JSON object.
//
//   {
//     "name": "Piece",                                  optional, else the asset's name
//     "bones": [ {"name": "root"},                       parents before children
//                {"name": "body", "parent": "root", "x": 0, "y": 0, "rotation": 0,
//                 "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "body", "bone": "body", "attachment": "body", "color": "ffffffff"} ],
//     "skins": { "default": {"body": "body"}, "red": {"body": "body_red"} },   slot -> attachment
//     "events": { "Audio_Hit": {"int": 0, "float": 0, "string": "", "audio": ""} },
//     "animations": {
//       "idle": { "duration": 1.0,                       optional, else the last key or event
//                 "bones": { "body": { "rotate":    [ {"time": 0, "angle": 0, "stepped": false} ],
//                                      "translate": [ {"time": 0, "x": 0, "y": 0} ],
//                                      "scale":     [ {"time": 0, "x": 1, "y": 1} ] } },
//                 "events": [ {"time": 0.5, "name": "Audio_Hit", "int": 1, "float": 2, "string": ""} ] }
//     }
//   }
//
// Every section but "bones" is optional. Numbers must be finite, times and durations not negative.
// Anything else (a syntax error, a wrong type, an unknown bone, slot or event) rejects the file.

#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/core/Debug.h"

// rapidjson 1.1's internal stack offsets a null pointer before its first allocation: harmless,
// but UBSan stops on it. Exempt the library's own functions only.
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#pragma clang attribute pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Engine::Skeletal {
namespace {

using Json = rapidjson::Value;

// Carries the reason for a rejection from any reading depth up to ReadSkeletonData, the one place
// that catches it. Other exception types are not caught there.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw FormatError(what);
}

// Gives null for an absent key, which the typed readers below turn into their fallback. A key
// written with a JSON null is present, so it fails their type check instead. The value must
// already be known to be an object, which is why callers go through ObjectAt or Section first.
const Json* Member(const Json& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) return fallback;
    if (!value->IsNumber()) Fail(where + ": \"" + key + "\" is not a number");
    const double d = value->GetDouble();
    // The range is tested on the double, before narrowing. The largest float is about 3.4e38, so
    // this limit keeps the cast finite: 1e39 is a finite double but is rejected here.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Fail(where + ": \"" + key + "\" is out of range");
    return static_cast<float>(d);
}

int Integer(const Json& object, const char* key, int fallback, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) return fallback;
    // Stricter than Number: 1.0 is stored as a double and fails, and so does 3000000000, which
    // does not fit a signed 32-bit integer.
    if (!value->IsInt()) Fail(where + ": \"" + key + "\" is not a 32-bit integer");
    return value->GetInt();
}

std::string Text(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) return fallback;
    if (!value->IsString()) Fail(where + ": \"" + key + "\" is not a string");
    // The explicit length keeps text after an embedded zero character, which JSON can express as
    // an escape.
    return std::string(value->GetString(), value->GetStringLength());
}

bool Flag(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) return false;
    if (!value->IsBool()) Fail(where + ": \"" + key + "\" is not a boolean");
    return value->GetBool();
}

// A key without "time" sits at 0.
float Time(const Json& object, const std::string& where) {
    const float time = Number(object, "time", 0.0f, where);
    if (time < 0.0f) Fail(where + ": negative time");
    return time;
}

// Hands back the same reference, so a check can wrap a value right where it is bound, before
// Member or an iterator touches it.
const Json& ObjectAt(const Json& value, const std::string& where) {
    if (!value.IsObject()) Fail(where + " is not an object");
    return value;
}

// Absence is reported as null and not as an error, so each caller decides: ReadBones rejects the
// file, the other readers return and leave their list empty. A section of the wrong type fails for
// all of them.
const Json* Section(const Json& root, const char* key, bool array) {
    const Json* value = Member(root, key);
    if (value == nullptr) return nullptr;
    if (array ? !value->IsArray() : !value->IsObject()) {
        Fail(std::string("\"") + key + "\" is not " + (array ? "an array" : "an object"));
    }
    return value;
}

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Converts each pair of digits to a channel from 0 to 1. "ff8000" gives red 255/255 = 1, green
// (8*16+0)/255 = about 0.502, blue 0, and alpha keeps its initial 1 because there is no fourth
// pair.
Color ParseColor(const std::string& text, const std::string& where) {
    // Both accepted lengths are even, so the loop below can read text[i + 1] without running past
    // the end.
    if (text.size() != 8 && text.size() != 6) Fail(where + ": colour must be RRGGBB or RRGGBBAA");
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) Fail(where + ": colour is not hexadecimal");
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string Key(const Json::ConstMemberIterator& it) {
    return std::string(it->name.GetString(), it->name.GetStringLength());
}

// Fills data.Bones so that a bone's Index equals its position in the vector; slots and timelines
// store that number to refer to it.
void ReadBones(const Json& root, SkeletonData& data) {
    const Json* bones = Section(root, "bones", true);
    if (bones == nullptr || bones->Empty()) Fail("\"bones\" must list at least the root bone");
    for (const Json& item : bones->GetArray()) {
        const std::string where = "bone " + std::to_string(data.Bones.size());
        const Json& bone = ObjectAt(item, where);
        BoneData b;
        b.Index = static_cast<int>(data.Bones.size());
        b.Name = Text(bone, "name", "", where);
        if (b.Name.empty()) Fail(where + " has no name");
        if (data.FindBone(b.Name) != nullptr) Fail(where + ": duplicate bone '" + b.Name + "'");
        const std::string parent = Text(bone, "parent", "", where);
        if (!parent.empty()) {
            // The search covers just the bones already added, so a parent has to be listed
            // earlier. This also rules out cycles and a bone naming itself, and lets code walk the
            // list once from front to back with parents done first.
            const BoneData* p = data.FindBone(parent);
            if (p == nullptr) Fail("bone '" + b.Name + "' names unknown parent '" + parent + "'");
            // The index is copied because the push_back below may move the vector's elements and
            // leave p dangling.
            b.ParentIndex = p->Index;
        } else if (b.Index != 0) {
            // The first bone reaches neither branch when it names no parent, and keeps the default
            // ParentIndex of -1.
            Fail("bone '" + b.Name + "' has no parent; only the first bone may be the root");
        }
        b.X = Number(bone, "x", 0.0f, where);
        b.Y = Number(bone, "y", 0.0f, where);
        b.Rotation = Number(bone, "rotation", 0.0f, where);
        b.ScaleX = Number(bone, "scaleX", 1.0f, where);
        b.ScaleY = Number(bone, "scaleY", 1.0f, where);
        data.Bones.push_back(std::move(b));
    }
}

// Needs data.Bones filled, because each slot's bone name is resolved to an index here. Index is
// again the position in the vector.
void ReadSlots(const Json& root, SkeletonData& data) {
    const Json* slots = Section(root, "slots", true);
    if (slots == nullptr) return;
    for (const Json& item : slots->GetArray()) {
        const std::string where = "slot " + std::to_string(data.Slots.size());
        const Json& slot = ObjectAt(item, where);
        SlotData s;
        s.Index = static_cast<int>(data.Slots.size());
        s.Name = Text(slot, "name", "", where);
        if (s.Name.empty()) Fail(where + " has no name");
        if (data.FindSlot(s.Name) != nullptr) Fail(where + ": duplicate slot '" + s.Name + "'");
        const std::string bone = Text(slot, "bone", "", where);
        const BoneData* b = data.FindBone(bone);
        if (b == nullptr) Fail("slot '" + s.Name + "' names unknown bone '" + bone + "'");
        s.BoneIndex = b->Index;
        s.AttachmentName = Text(slot, "attachment", "", where);
        // Checked for presence first, so that a slot without a colour keeps the default white and
        // does not send a fallback text through ParseColor.
        if (Member(slot, "color") != nullptr) s.SlotColor = ParseColor(Text(slot, "color", "", where), where);
        data.Slots.push_back(std::move(s));
    }
}

// Needs data.Slots filled. Each skin becomes a list of slot index and attachment name pairs,
// holding just the slots it mentions.
void ReadSkins(const Json& root, SkeletonData& data) {
    const Json* skins = Section(root, "skins", false);
    if (skins == nullptr) return;
    for (auto it = skins->MemberBegin(); it != skins->MemberEnd(); ++it) {
        Skin skin;
        skin.Name = Key(it);
        const std::string where = "skin '" + skin.Name + "'";
        // rapidjson keeps repeated member names when it parses an object, so a key written twice
        // does arrive here twice. The same holds for events and animations.
        if (data.FindSkin(skin.Name) != nullptr) Fail("duplicate " + where);
        const Json& map = ObjectAt(it->value, where);
        for (auto entry = map.MemberBegin(); entry != map.MemberEnd(); ++entry) {
            const SlotData* slot = data.FindSlot(Key(entry));
            if (slot == nullptr) Fail(where + " names unknown slot '" + Key(entry) + "'");
            if (!entry->value.IsString())
                Fail(where + ": attachment of '" + Key(entry) + "' is not a string");
            skin.Attachments.push_back({slot->Index, entry->value.GetString()});
        }
        data.Skins.push_back(std::move(skin));
    }
}

// Collects the definitions that animation keys look up by name. The values read here are what a
// key fires with when it leaves out its own.
void ReadEvents(const Json& root, SkeletonData& data) {
    const Json* events = Section(root, "events", false);
    if (events == nullptr) return;
    for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
        EventData e;
        e.Name = Key(it);
        const std::string where = "event '" + e.Name + "'";
        if (data.FindEvent(e.Name) != nullptr) Fail("duplicate " + where);
        const Json& event = ObjectAt(it->value, where);
        e.Int = Integer(event, "int", 0, where);
        e.Float = Number(event, "float", 0.0f, where);
        e.String = Text(event, "string", "", where);
        e.AudioPath = Text(event, "audio", "", where);
        data.Events.push_back(std::move(e));
    }
}

// Appends the keys to the timeline and returns the time of the last one, which is also the
// largest. timeline.Type must be set beforehand, since it decides which members are read.
float ReadKeys(const Json& list, BoneTimeline& timeline, const std::string& where) {
    if (!list.IsArray() || list.Empty()) Fail(where + " must be a non-empty array");
    // Below every time that Time() accepts, so the first key passes the order test.
    float last = -1.0f;
    for (const Json& item : list.GetArray()) {
        const Json& key = ObjectAt(item, where + " key");
        BoneTimeline::Key k;
        k.Time = Time(key, where);
        // Equal times are allowed: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 is rejected.
        if (k.Time < last) Fail(where + ": keys are not in time order");
        last = k.Time;
        if (timeline.Type == BoneTimeline::Kind::Rotate) {
            k.A = Number(key, "angle", 0.0f, where);
        } else {
            // A missing axis must leave the setup pose unchanged. Scale keys multiply the setup
            // value, so the neutral value is 1; translation keys are added to it, so it is 0.
            const float fallback = timeline.Type == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
            k.A = Number(key, "x", fallback, where);
            k.B = Number(key, "y", fallback, where);
        }
        k.Stepped = Flag(key, "stepped", where);
        timeline.Keys.push_back(k);
    }
    return last;
}

// Needs bones and events read already. Bone names become indices, while event names become
// pointers into data.Events.
void ReadAnimations(const Json& root, SkeletonData& data) {
    const Json* animations = Section(root, "animations", false);
    if (animations == nullptr) return;
    for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it) {
        const std::string name = Key(it);
        const std::string where = "animation '" + name + "'";
        if (data.FindAnimation(name) != nullptr) Fail("duplicate " + where);
        const Json& anim = ObjectAt(it->value, where);
        auto animation = std::make_shared<Animation>(name, 0.0f);
        // Tracks the latest key or event time over all timelines of this animation, and serves as
        // the duration when the file gives none.
        float lastTime = 0.0f;
        if (const Json* bones = Member(anim, "bones")) {
            const Json& map = ObjectAt(*bones, where + " bones");
            for (auto b = map.MemberBegin(); b != map.MemberEnd(); ++b) {
                const BoneData* bone = data.FindBone(Key(b));
                if (bone == nullptr) Fail(where + " names unknown bone '" + Key(b) + "'");
                const Json& kinds = ObjectAt(b->value, where + " bone '" + bone->Name + "'");
                for (auto k = kinds.MemberBegin(); k != kinds.MemberEnd(); ++k) {
                    BoneTimeline timeline;
                    timeline.BoneIndex = bone->Index;
                    const std::string kind = Key(k);
                    if (kind == "rotate")
                        timeline.Type = BoneTimeline::Kind::Rotate;
                    else if (kind == "translate")
                        timeline.Type = BoneTimeline::Kind::Translate;
                    else if (kind == "scale")
                        timeline.Type = BoneTimeline::Kind::Scale;
                    else
                        Fail(where + ": unknown timeline '" + kind + "'");
                    // ReadKeys fills the timeline before the next line moves it into the
                    // animation.
                    lastTime = std::max(lastTime, ReadKeys(k->value, timeline, where + " " + kind));
                    animation->AddTimeline(std::move(timeline));
                }
            }
        }
        if (const Json* events = Member(anim, "events")) {
            if (!events->IsArray()) Fail(where + ": \"events\" is not an array");
            for (const Json& item : events->GetArray()) {
                const Json& key = ObjectAt(item, where + " event");
                const std::string eventName = Text(key, "name", "", where);
                const EventData* definition = data.FindEvent(eventName);
                if (definition == nullptr) Fail(where + " fires unknown event '" + eventName + "'");
                Event e;
                // Points at the element inside data.Events, so the definition lives as long as the
                // skeleton data and that vector must not reallocate from here on.
                e.Data = definition;
                e.Time = Time(key, where);
                // Each value falls back separately: with a definition of int 3 and float 2, a key
                // that gives only "int": 5 fires with 5 and 2.
                e.Int = Integer(key, "int", definition->Int, where);
                e.Float = Number(key, "float", definition->Float, where);
                e.String = Text(key, "string", definition->String, where);
                lastTime = std::max(lastTime, e.Time);
                // Unlike bone keys, events may be listed in any time order, as AddEvent puts them
                // in place.
                animation->AddEvent(std::move(e));
            }
        }
        // With a last bone key at 1.2 and an event at 1.5 the duration defaults to 1.5. An
        // explicit value wins even when it is shorter than the keys, and an animation with neither
        // keys nor events gets 0.
        const float duration = Number(anim, "duration", lastTime, where);
        if (duration < 0.0f) Fail(where + ": negative duration");
        animation->SetDuration(duration);
        data.Animations.push_back(std::move(animation));
    }
}

} // namespace

// Parses the whole text into a document first and then converts it section by section, so the
// order of the sections in the file does not matter.
std::shared_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(const std::string& json,
                                                             const std::string& name) {
    rapidjson::Document document;
    // The iterative flag keeps the parser from recursing once per nesting level, so deeply nested
    // input does not use up the call stack. The encoding flag makes invalid UTF-8 in strings a
    // parse error.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(),
                                                                                           json.size());
    if (document.HasParseError()) {
        Debug::LogError("Skeleton data '" + name +
                        "' is not valid JSON: " + rapidjson::GetParseError_En(document.GetParseError()) +
                        " at offset " + std::to_string(document.GetErrorOffset()));
        return nullptr;
    }
    try {
        // Valid JSON may still have an array or a plain value at the top, which is turned away
        // here before any member lookup.
        const Json& root = ObjectAt(document, "the skeleton file");
        auto data = std::make_shared<SkeletonData>();
        data->Name = Text(root, "name", name, "skeleton");
        // Event definitions point into data->Events, so it must not grow after animations read it;
        // the bones and slots vectors are only read by index.
        ReadBones(root, *data);
        ReadSlots(root, *data);
        ReadSkins(root, *data);
        ReadEvents(root, *data);
        ReadAnimations(root, *data);
        return data;
    } catch (const FormatError& error) {
        // By now unwinding has released the partly filled data, so a caller gets either a complete
        // skeleton or null.
        Debug::LogError("Skeleton data '" + name + "' is malformed: " + error.what());
        return nullptr;
    }
}

} // namespace Engine::Skeletal
