/*
 * Tints skeletons, pulses their slot colours and moves an animation to a chosen start point.
 * Access to the skeleton goes through one helper that initializes the behaviour and gives null if
 * it is absent or invalid, in which case the callers do nothing. The pulsator takes its first
 * colour from the colorizer on enable, recolours the slots on each update and puts the tint back
 * on disable.
 */
#include "foundation/spine_extensions/SpineColorizer.h"

#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>

namespace {

Engine::Skeletal::SkeletonBehaviour* SkeletonOn(const Engine::Component& component) {
    auto* behaviour = component.GetComponent<Engine::Skeletal::SkeletonBehaviour>();
    if (behaviour == nullptr) return nullptr;
    behaviour->Initialize();
    return behaviour->IsValid() ? behaviour : nullptr;
}

} // namespace

void SpineColorizer::OnEnable() {
    SetColor(color);
}

void SpineColorizer::SetColor(Engine::Color spineColor) {
    if (auto* skeleton = SkeletonOn(*this)) skeleton->Skeleton().SkeletonColor = spineColor;
}

void SpineColorizer::SetSlotsColor(Engine::Color c, const SlotFilter& filter) {
    const Engine::Color remembered = color;
    auto* skeleton = SkeletonOn(*this);
    if (skeleton == nullptr) return;
    skeleton->Skeleton().SkeletonColor = Engine::Color(1, 1, 1, 1);
    for (Engine::Skeletal::Slot& slot : skeleton->Skeleton().Slots())
        slot.SlotColor = filter && !filter(slot) ? remembered : c;
}

void SpineColorPulsator::OnEnable() {
    spineColorizer_ = GetComponent<SpineColorizer>();
    if (SpineColorizer* colorizer = spineColorizer_.get()) {
        startColor_ = colorizer->Color();
        // Replaces a colour given to SetColorA before enabling.
        colorA_ = colorizer->Color();
    }
    elapsed_ = 0.0f;
}

void SpineColorPulsator::Update() {
    SpineColorizer* colorizer = spineColorizer_.get();
    if (colorizer == nullptr) return;
    const float p = std::sin(2.0f * 3.14159274f * (elapsed_ * speed + phase));
    // Maps the sine from -1..1 to a weight of 0..1. With speed 1, phase 0 and bias 1, the weight
    // is 0.5 at 0 s and 1 at 0.25 s; bias 2 turns that 0.5 into 0.25.
    const float w = std::clamp(std::pow(p * 0.5f + 0.5f, bias), 0.0f, 1.0f);
    const Engine::Color c(colorA_.r + (colorB_.r - colorA_.r) * w, colorA_.g + (colorB_.g - colorA_.g) * w,
                          colorA_.b + (colorB_.b - colorA_.b) * w, colorA_.a + (colorB_.a - colorA_.a) * w);
    colorizer->SetSlotsColor(c, slotFilter_);
    elapsed_ += Engine::Time::deltaTime();
}

void SpineColorPulsator::OnDisable() {
    if (SpineColorizer* colorizer = spineColorizer_.get()) {
        colorizer->SetSlotsColor(Engine::Color(1, 1, 1, 1));
        // Must come second, since SetSlotsColor turns the skeleton white.
        colorizer->SetColor(startColor_);
    }
}

namespace KorvaneModules::Spine2D::Utils {

void SpineSetTime::SetSkeletonAnimationStartTime() {
    auto* skeleton = SkeletonOn(*this);
    if (skeleton == nullptr) return;
    // An end of 2 s and a startTime of 0.25 give 0.5 s.
    if (auto entry = skeleton->AnimationState().GetCurrent(0))
        entry->SetTrackTime(entry->AnimationEnd() * startTime);
}

} // namespace KorvaneModules::Spine2D::Utils
