#pragma once

#include "platform/engine/math/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Skeletal {

struct BoneData {
    int Index = 0;
    std::string Name;
    int ParentIndex = -1; // -1 for a root; parents always come before their children
    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f; // degrees
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
};

struct SlotData {
    int Index = 0;
    std::string Name;
    int BoneIndex = 0;
    std::string AttachmentName; // shown in the setup pose; empty for none
    Color SlotColor = Color::white;
};

// Which attachment each slot shows under this skin. A slot the skin does not name keeps the setup
// attachment.
struct Skin {
    std::string Name;
    struct Entry {
        int SlotIndex = 0;
        std::string AttachmentName;
    };
    std::vector<Entry> Attachments;

    const std::string* GetAttachment(int slotIndex) const;
};

// An event definition of the skeleton; the values are its defaults.
struct EventData {
    std::string Name;
    int Int = 0;
    float Float = 0.0f;
    std::string String;
    std::string AudioPath;
};

// One key of an animation's event timeline, as fired.
struct Event {
    const EventData* Data = nullptr;
    float Time = 0.0f; // seconds into the animation
    int Int = 0;
    float Float = 0.0f;
    std::string String;
};

// Keys of one bone property. Values between keys are linear unless the earlier key is stepped.
struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    struct Key {
        float Time = 0.0f;
        float A = 0.0f; // angle, x or scale x
        float B = 0.0f; // y or scale y
        bool Stepped = false;
    };
    Kind Type = Kind::Rotate;
    int BoneIndex = 0;
    std::vector<Key> Keys; // sorted by time
};

// Keys of the attachment one slot shows; each holds from its time on, and before the first key the
// slot keeps what it shows. An empty name shows nothing; a key of the skin shows what the current
// skin (or the setup pose) gives the slot.
struct AttachmentTimeline {
    struct Key {
        float Time = 0.0f;
        std::string Name;
        bool OfSkin = false;
    };
    int SlotIndex = 0;
    std::vector<Key> Keys; // sorted by time
};

class Skeleton;

class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    const std::vector<BoneTimeline>& Timelines() const { return timelines_; }
    const std::vector<AttachmentTimeline>& AttachmentTimelines() const { return attachmentTimelines_; }
    // Sorted by time (stable for equal times, in their data order).
    const std::vector<Event>& Events() const { return events_; }

    // Poses the skeleton's bones at `time` (wrapped into the duration when looping, else clamped):
    // each keyed property becomes its setup value plus (rotation, translation) or times (scale)
    // the keyed value. Bones without keys are left alone. Keyed slots show the attachment of their
    // last key at or before `time`.
    void Apply(Skeleton& skeleton, float time, bool loop) const;

    void AddTimeline(BoneTimeline timeline) { timelines_.push_back(std::move(timeline)); }
    void AddTimeline(AttachmentTimeline timeline) { attachmentTimelines_.push_back(std::move(timeline)); }
    void AddEvent(Event event); // keeps the list sorted by time

private:
    std::string name_;
    float duration_;
    std::vector<BoneTimeline> timelines_;
    std::vector<AttachmentTimeline> attachmentTimelines_;
    std::vector<Event> events_;
};

// Immutable shared data of one kind of skeleton: what a skeleton file describes.
class SkeletonData {
public:
    SkeletonData() = default;
    // Events point at their definitions inside this object: a copy would point into the original.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::string Name;
    std::vector<BoneData> Bones;
    std::vector<SlotData> Slots;
    std::vector<Skin> Skins; // the first is the default skin when there is one named "default"
    std::vector<EventData> Events;
    std::vector<std::shared_ptr<Animation>> Animations;
    bool IsPlaceholder = false;

    const BoneData* FindBone(const std::string& name) const;
    const SlotData* FindSlot(const std::string& name) const;
    const Skin* FindSkin(const std::string& name) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const EventData* FindEvent(const std::string& name) const;
    // Null when absent.
    std::shared_ptr<Animation> FindAnimation(const std::string& name) const;

    // What a skeleton that could not be loaded shows: one root bone, nothing else.
    static std::shared_ptr<const SkeletonData> Placeholder(const std::string& name);
};

// Reads the skeleton file format of this game (documented in SkeletonJson.cpp). Malformed input
// is a logged error and null, never an exception.
class SkeletonJson {
public:
    static std::shared_ptr<SkeletonData> ReadSkeletonData(const std::string& json, const std::string& name);
};

} // namespace Engine::Skeletal
