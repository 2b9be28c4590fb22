/*
 * Poses a skeleton in two stages: an animation writes sampled local values into bones and
 * attachment names into slots, then UpdateWorldTransform turns the local values into world
 * matrices. Applying an animation does not refresh those matrices, so the update has to follow it.
 * Bones and slots point back into the shared skeleton data, which supplies the setup pose that
 * timelines are relative to. Name lookups are linear scans that return the first match or null.
 */
#include "platform/engine/animation/Skeleton.h"

#include "platform/engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Engine::Skeletal {
namespace {

constexpr float kDegToRad = 0.017453292f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The keyed value pair at `time`: the first key before it, the last after it, linear between.
void Sample(const BoneTimeline& timeline, float time, float& a, float& b) {
    // Keys must be non-empty and sorted by time, since front and back are read unchecked; Apply
    // skips empty timelines beforehand.
    const auto& keys = timeline.Keys;
    if (time <= keys.front().Time) {
        a = keys.front().A;
        b = keys.front().B;
        return;
    }
    if (time >= keys.back().Time) {
        a = keys.back().A;
        b = keys.back().B;
        return;
    }
    // Finds the first key strictly later than the time. The two early returns ensure it is neither
    // the first key nor the end, so the key before it exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const BoneTimeline::Key& k) { return t < k.Time; });
    const auto& k1 = *next;
    const auto& k0 = *(next - 1);
    const float span = k1.Time - k0.Time;
    // A stepped key holds its value until the next one. Otherwise, keys at 1 s and 3 s sampled at
    // 1.5 s give t = 0.25, so values 10 and 30 blend to 15.
    const float t = (k0.Stepped || span <= 0.0f) ? 0.0f : (time - k0.Time) / span;
    a = Lerp(k0.A, k1.A, t);
    b = Lerp(k0.B, k1.B, t);
}

} // namespace

const std::string* Skin::GetAttachment(int slotIndex) const {
    for (const auto& entry : Attachments) {
        if (entry.SlotIndex == slotIndex) return &entry.AttachmentName;
    }
    return nullptr;
}

void Animation::AddEvent(Event event) {
    // Inserting after events of equal time keeps the list sorted and leaves simultaneous events in
    // the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.Time,
                               [](float t, const Event& e) { return t < e.Time; });
    events_.insert(at, std::move(event));
}

// Only channels with a usable timeline are written; the rest keep their present values, so a pose
// left by another animation persists until it is reset to setup.
void Animation::Apply(Skeleton& skeleton, float time, bool loop) const {
    if (loop && duration_ > 0.0f) {
        // fmod keeps the sign of the time: with a duration of 2, -0.5 stays -0.5 and is then
        // lifted to 1.5. A time of exactly 2 wraps to 0.
        time = std::fmod(time, duration_);
        if (time < 0.0f) time += duration_;
    } else {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        time = std::clamp(time, 0.0f, std::max(duration_, 0.0f));
    }
    auto& bones = skeleton.Bones();
    for (const auto& timeline : timelines_) {
        if (timeline.Keys.empty() || timeline.BoneIndex < 0 ||
            static_cast<std::size_t>(timeline.BoneIndex) >= bones.size()) {
            continue;
        }
        Bone& bone = bones[static_cast<std::size_t>(timeline.BoneIndex)];
        const BoneData& setup = bone.Data();
        float a = 0.0f;
        float b = 0.0f;
        Sample(timeline, time, a, b);
        // Rotation and translation keys are offsets added to the setup pose, while scale keys
        // multiply it. Setup rotation 30 with a key of 15 gives 45, and a scale key of 1 leaves
        // the setup scale.
        switch (timeline.Type) {
        case BoneTimeline::Kind::Rotate:
            bone.Rotation = setup.Rotation + a;
            break;
        case BoneTimeline::Kind::Translate:
            bone.X = setup.X + a;
            bone.Y = setup.Y + b;
            break;
        case BoneTimeline::Kind::Scale:
            bone.ScaleX = setup.ScaleX * a;
            bone.ScaleY = setup.ScaleY * b;
            break;
        }
    }
    auto& slots = skeleton.Slots();
    for (const auto& timeline : attachmentTimelines_) {
        if (timeline.SlotIndex < 0 || static_cast<std::size_t>(timeline.SlotIndex) >= slots.size()) continue;
        const AttachmentTimeline::Key* shown = nullptr;
        // The last key in list order that has been reached wins. Before the first key nothing is
        // found and the slot keeps its attachment.
        for (const auto& key : timeline.Keys)
            if (key.Time <= time) shown = &key;
        if (shown == nullptr) continue;
        Slot& slot = slots[static_cast<std::size_t>(timeline.SlotIndex)];
        if (!shown->OfSkin) {
            slot.AttachmentName = shown->Name;
            continue;
        }
        // The setup name is the fallback when there is no skin or the skin has no entry for this
        // slot.
        slot.AttachmentName = slot.Data().AttachmentName;
        if (const Skin* skin = skeleton.GetSkin())
            if (const std::string* name = skin->GetAttachment(slot.Data().Index)) slot.AttachmentName = *name;
    }
}

const BoneData* SkeletonData::FindBone(const std::string& name) const {
    for (const auto& bone : Bones) {
        if (bone.Name == name) return &bone;
    }
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(const std::string& name) const {
    for (const auto& slot : Slots) {
        if (slot.Name == name) return &slot;
    }
    return nullptr;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& skin : Skins) {
        if (skin.Name == name) return &skin;
    }
    return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    for (const auto& event : Events) {
        if (event.Name == name) return &event;
    }
    return nullptr;
}

std::shared_ptr<Animation> SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& animation : Animations) {
        if (animation->Name() == name) return animation;
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Placeholder(const std::string& name) {
    auto data = std::make_shared<SkeletonData>();
    data->Name = name;
    data->Bones.push_back(BoneData{0, "root"});
    data->IsPlaceholder = true;
    return data;
}

void Bone::SetToSetupPose() {
    X = data_->X;
    Y = data_->Y;
    Rotation = data_->Rotation;
    ScaleX = data_->ScaleX;
    ScaleY = data_->ScaleY;
}

Vector2 Bone::LocalToWorld(Vector2 local) const {
    return {local.x * A + local.y * B + WorldX, local.x * C + local.y * D + WorldY};
}

float Bone::WorldRotationX() const {
    // Angle of the bone's x axis in world space, in degrees: A = 0 and C = 1 give 90.
    return std::atan2(C, A) / kDegToRad;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : SkeletonData::Placeholder("")) {
    bones_.reserve(data_->Bones.size());
    for (const auto& bone : data_->Bones)
        bones_.emplace_back(bone);
    // Slots keep pointers into bones_, so all bones are in place before the first slot is built;
    // growing bones_ later would invalidate them.
    slots_.reserve(data_->Slots.size());
    for (const auto& slot : data_->Slots)
        slots_.emplace_back(slot, bones_[static_cast<std::size_t>(slot.BoneIndex)]);
    // The skin is set before the slots are posed because SetSlotsToSetupPose reads it.
    skin_ = data_->DefaultSkin();
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (auto& bone : bones_) {
        if (bone.Data().Name == name) return &bone;
    }
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (auto& slot : slots_) {
        if (slot.Data().Name == name) return &slot;
    }
    return nullptr;
}

bool Skeleton::SetSkin(const std::string& skinName) {
    if (skinName.empty()) {
        SetSkin(nullptr);
        return true;
    }
    const Skin* skin = data_->FindSkin(skinName);
    if (skin == nullptr) {
        Debug::LogWarning("Skeleton '" + data_->Name + "' has no skin '" + skinName + "'");
        return false;
    }
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin) {
    skin_ = skin;
    // Clearing the skin leaves the slots showing what they had until they are reset to setup.
    // Likewise, slots the new skin does not name keep their current attachment.
    if (skin_ == nullptr) return;
    for (auto& slot : slots_) {
        if (const std::string* name = skin_->GetAttachment(slot.Data().Index)) slot.AttachmentName = *name;
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones_)
        bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : slots_) {
        slot.SetToSetupPose();
        if (skin_ != nullptr) {
            if (const std::string* name = skin_->GetAttachment(slot.Data().Index))
                slot.AttachmentName = *name;
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    for (auto& bone : bones_) {
        const float r = bone.Rotation * kDegToRad;
        // Rotation times scale, with the scaled x axis in la, lc and the scaled y axis in lb, ld.
        // A rotation of 90 with scale (2, 1) gives about la 0, lb -1, lc 2, ld 0.
        const float la = std::cos(r) * bone.ScaleX;
        const float lb = -std::sin(r) * bone.ScaleY;
        const float lc = std::sin(r) * bone.ScaleX;
        const float ld = std::cos(r) * bone.ScaleY;
        const int parentIndex = bone.Data().ParentIndex;
        if (parentIndex < 0) {
            // Skeleton scale and position enter only at bones without a parent and reach the
            // others through the parent matrices. Scaling whole rows makes ScaleX = -1 mirror the
            // figure horizontally.
            bone.A = la * ScaleX;
            bone.B = lb * ScaleX;
            bone.C = lc * ScaleY;
            bone.D = ld * ScaleY;
            bone.WorldX = bone.X * ScaleX + X;
            bone.WorldY = bone.Y * ScaleY + Y;
            continue;
        }
        // Parents precede children in the data, so the parent's world transform is current.
        const Bone& p = bones_[static_cast<std::size_t>(parentIndex)];
        bone.A = p.A * la + p.B * lc;
        bone.B = p.A * lb + p.B * ld;
        bone.C = p.C * la + p.D * lc;
        bone.D = p.C * lb + p.D * ld;
        // The parent's matrix carries the local offset into world space: a parent at (10, 0)
        // rotated by 90 puts a child with offset (5, 0) at (10, 5).
        bone.WorldX = p.A * bone.X + p.B * bone.Y + p.WorldX;
        bone.WorldY = p.C * bone.X + p.D * bone.Y + p.WorldY;
    }
}

} // namespace Engine::Skeletal
