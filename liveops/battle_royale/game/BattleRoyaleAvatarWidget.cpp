/*
 * Shows a player's picture in an avatar slot and lowers that picture under a water line once the
 * player is out. PlayDeathAnimation raises the dying flag and runs the clips one after the other.
 * Each Update turns the playing clip's time into clipValue, then ApplyWaterClipping turns
 * clipValue into a fill amount for the images under the clip root. The clips therefore serve only
 * as clocks, and clipValue is the one value that links the animation to the clipping.
 * AddAvatarWidget wires a slot with all of these parts, and the lifecycle handler tells the
 * updater when a widget goes.
 */
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"

#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Client::BattleRoyale {

// Copies the template settings only. The image list, updater, texture sprite and dying flag start
// afresh, so a copy is not sinking, gathers images at its first clipping and needs its own
// SetImagesUpdater call.
BattleRoyaleAvatarWidget::BattleRoyaleAvatarWidget(const BattleRoyaleAvatarWidget& other)
    : ComponentLifecycleBroadcaster(other), IUserImageWidget(other),
      enterWaterAnimation(other.enterWaterAnimation), waterIdleAnimation(other.waterIdleAnimation),
      animator(other.animator), uiClipRoot(other.uiClipRoot), clipValue(other.clipValue),
      sunkClipValue(other.sunkClipValue), idleBob(other.idleBob), picture(other.picture) {}

void BattleRoyaleAvatarWidget::ShowSprite(
    std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> sprite) {
    if (!sprite) {
        ShowDefault();
        return;
    }
    ShowAvatarId(sprite->Id());
}

void BattleRoyaleAvatarWidget::ShowTexture(std::shared_ptr<Engine::Texture2D> texture) {
    Engine::UI::Image* image = picture.get();
    if (!texture || image == nullptr) return;
    auto sprite = Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
    image->SetSprite(sprite);
    image->SetColor(Engine::Color(1, 1, 1));
    // Stored after the image has switched over, so the previous sprite is not released while the
    // image still shows it.
    textureSprite_ = std::move(sprite);
}

// Changes the tint alone: a sprite set earlier by ShowTexture stays on the image.
void BattleRoyaleAvatarWidget::ShowDefault() {
    if (Engine::UI::Image* image = picture.get()) image->SetColor(Engine::Color(0.6f, 0.6f, 0.65f));
}

void BattleRoyaleAvatarWidget::ShowAvatarId(const std::string& id) {
    // The three lowest bytes of the hash become red, green and blue, each mapped to 0.35 to 0.95
    // so no picture turns out too dark. A byte of 0 gives 0.35 and 255 gives 0.95.
    const auto hash = static_cast<std::uint32_t>(StableTextHash(id));
    if (Engine::UI::Image* image = picture.get())
        image->SetColor(Engine::Color(0.35f + 0.6f * static_cast<float>(hash & 0xff) / 255.0f,
                                      0.35f + 0.6f * static_cast<float>((hash >> 8) & 0xff) / 255.0f,
                                      0.35f + 0.6f * static_cast<float>((hash >> 16) & 0xff) / 255.0f));
}

Fibers::Routine BattleRoyaleAvatarWidget::PlayDeathAnimation() {
    // The slot may go with its view while the clip plays: after each frame only `self` is trusted.
    const Engine::Ref<BattleRoyaleAvatarWidget> self(this);
    // From here on FollowTheClips may move clipValue. It has to be set before the clips play, or
    // the sinking would not show.
    dying_ = true;
    if (!animator) {
        // FollowTheClips gives up without an animator, so the sunk level is set here in one step.
        clipValue = sunkClipValue;
        co_return;
    }
    animator->Stop();
    if (enterWaterAnimation) {
        animator->AddClip(enterWaterAnimation, enterWaterAnimation->name());
        animator->Play(enterWaterAnimation->name());
        while (self && self->animator && self->animator->isPlaying())
            co_yield nullptr;
    }
    if (!self || !self->animator) co_return;
    if (self->waterIdleAnimation) {
        self->animator->AddClip(self->waterIdleAnimation, self->waterIdleAnimation->name());
        self->animator->Play(self->waterIdleAnimation->name());
    }
}

void BattleRoyaleAvatarWidget::FollowTheClips() {
    if (!dying_) return;
    Engine::Animation* clips = animator.get();
    if (clips == nullptr) return;
    if (enterWaterAnimation && clips->IsPlaying(enterWaterAnimation->name())) {
        const Engine::Animation::State* state = clips->GetState(enterWaterAnimation->name());
        // A missing state counts as a finished clip, which puts the line at its sunk level.
        const float t = state ? std::clamp(state->normalizedTime(), 0.0f, 1.0f) : 1.0f;
        // Runs linearly from 1 to the sunk value: with 0.45, t = 0.5 gives 1 - 0.55 * 0.5 = 0.725.
        clipValue = 1.0f - (1.0f - sunkClipValue) * t;
    } else if (waterIdleAnimation && clips->IsPlaying(waterIdleAnimation->name())) {
        const Engine::Animation::State* state = clips->GetState(waterIdleAnimation->name());
        const float t = state ? state->normalizedTime() : 0.0f;
        // One full sine wave per loop, starting at the sunk value so it joins the enter clip
        // without a jump. With the default settings it swings between 0.41 and 0.49. The time
        // needs no clamp because the sine repeats.
        clipValue = sunkClipValue + idleBob * std::sin(2 * std::numbers::pi_v<float> * t);
    } else {
        clipValue = sunkClipValue;
    }
}

float BattleRoyaleAvatarWidget::VisibleHeight(const Engine::Rect& image, const Engine::Rect& tallest,
                                              float clip) {
    // Outside 0 to 1 there is no water line to place, so the height is simply scaled; a negative
    // clip gives 0.
    if (clip < 0.0f || clip > 1.0f) return std::max(0.0f, image.height * clip);
    // Measured up from the bottom of the tallest rect. For height 100 and clip 0.5 the line is at
    // 50; an image 40 high starting at 30 then keeps 40 - (50 - 30) = 20.
    const float waterLine = tallest.height - std::trunc(tallest.height * clip);
    const float offset = image.yMin() - tallest.yMin();
    if (offset >= waterLine) return image.height;
    if (offset + image.height <= waterLine) return 0.0f;
    return std::max(0.0f, image.height - (waterLine - offset));
}

void BattleRoyaleAvatarWidget::ApplyWaterClipping() {
    Engine::GameObject* root = uiClipRoot.get();
    if (root == nullptr) return;
    // Destroyed images are dropped first, because the loops below dereference each entry. The list
    // is gathered again only once it is empty.
    std::erase_if(imageComponents_, [](const Engine::Ref<Engine::UI::Image>& image) { return !image; });
    if (imageComponents_.empty()) {
        for (Engine::UI::Image* image : root->GetComponentsInChildren<Engine::UI::Image>(true)) {
            image->SetType(Engine::UI::Image::Type::Filled);
            image->SetFillMethod(Engine::UI::Image::FillMethod::Vertical);
            image->SetFillOrigin(1);
            imageComponents_.emplace_back(image);
        }
        if (imageComponents_.empty()) return;
    }
    auto rectOf = [](Engine::UI::Image& image) {
        auto* rect = image.gameObject()->GetComponent<Engine::UI::RectTransform>();
        return rect != nullptr ? rect->rect() : Engine::Rect();
    };
    Engine::Rect tallest;
    for (const auto& image : imageComponents_) {
        const Engine::Rect r = rectOf(*image.get());
        // One shared reference gives all images the same water line; among equal heights the first
        // one stays.
        if (r.height > tallest.height) tallest = r;
    }
    for (const auto& image : imageComponents_) {
        const Engine::Rect r = rectOf(*image.get());
        // A flat image has nothing to hide.
        image->SetFillAmount(r.height > 0.0f ? VisibleHeight(r, tallest, clipValue) / r.height : 1.0f);
    }
}

void BattleRoyaleAvatarWidget::Update() {
    FollowTheClips();
    // Runs after FollowTheClips so the fill uses this frame's value. At 1 the images are left
    // untouched and keep their own type.
    if (uiClipRoot && clipValue < 1.0f) ApplyWaterClipping();
}

BattleRoyaleAvatarWidget* AddAvatarWidget(Engine::GameObject& slot) {
    auto* widget = slot.AddComponent<BattleRoyaleAvatarWidget>();
    widget->picture = slot.GetComponent<Engine::UI::Image>();
    widget->uiClipRoot = &slot;
    auto* clips = slot.AddComponent<Engine::Animation>();
    // The clips must wait for PlayDeathAnimation.
    clips->playAutomatically = false;
    widget->animator = clips;
    // Has to play once: PlayDeathAnimation waits for it to stop before it starts the looping idle
    // clip.
    widget->enterWaterAnimation =
        std::make_shared<Engine::AnimationClip>("EnterWater", 0.9f, Engine::WrapMode::Once);
    widget->waterIdleAnimation =
        std::make_shared<Engine::AnimationClip>("WaterIdle", 1.6f, Engine::WrapMode::Loop);
    return widget;
}

void BattleRoyaleAvatarContainerLifecycleHandler::TeardownComponent(BattleRoyaleAvatarWidget* widget) {
    if (widget != nullptr && widget->ImagesUpdater())
        widget->ImagesUpdater()->NotifyUserImageWidgetRemoved(widget);
}

} // namespace Client::BattleRoyale
