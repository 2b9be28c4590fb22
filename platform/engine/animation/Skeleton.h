#pragma once

#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Skeletal {

class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { SetToSetupPose(); }

    const BoneData& Data() const { return *data_; }
    // Local pose, relative to the parent bone.
    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    // World transform, valid after Skeleton::UpdateWorldTransform: the 2x2 matrix [A B; C D]
    // and the origin.
    float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f;
    float WorldX = 0.0f, WorldY = 0.0f;

    void SetToSetupPose();
    Vector2 LocalToWorld(Vector2 local) const;
    float WorldRotationX() const;

private:
    const BoneData* data_;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { SetToSetupPose(); }

    const SlotData& Data() const { return *data_; }
    Bone& GetBone() const { return *bone_; }
    std::string AttachmentName;
    Color SlotColor = Color::white;

    void SetToSetupPose() {
        AttachmentName = data_->AttachmentName;
        SlotColor = data_->SlotColor;
    }

private:
    const SlotData* data_;
    Bone* bone_;
};

// One posable instance of skeleton data. Holds its data alive.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    std::vector<Bone>& Bones() { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    Bone* RootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    const Skin* GetSkin() const { return skin_; }
    // Switches to the named skin: slots the skin names show its attachment at once. An unknown
    // name logs a warning and keeps the current skin; returns whether it switched. An empty name
    // goes back to no skin.
    bool SetSkin(const std::string& skinName);
    void SetSkin(const Skin* skin);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Attachments from the current skin, else the setup attachment.
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Tints the whole skeleton, on top of each slot's colour.
    Color SkeletonColor = Color::white;
    float X = 0.0f;
    float Y = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

} // namespace Engine::Skeletal
