#pragma once

// One avatar slot of the battle royale's views: the player's picture, and the fall into the water
// when the player is out (the picture sinks below the water line, then bobs there).
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/Forward.h"
#include "services/user_images/UserImages.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animation;
class AnimationClip;
class Sprite;
} // namespace Engine

namespace Client::BattleRoyale {

class BattleRoyaleAvatarWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster,
      public KorvaneModules::UserImages::IUserImageWidget {
public:
    BattleRoyaleAvatarWidget() = default;
    BattleRoyaleAvatarWidget(const BattleRoyaleAvatarWidget& other);

    // Template settings.
    std::shared_ptr<Engine::AnimationClip> enterWaterAnimation;
    std::shared_ptr<Engine::AnimationClip> waterIdleAnimation;
    Engine::Ref<Engine::Animation> animator;
    // The object whose images the water clips; none: nothing is clipped.
    Engine::Ref<Engine::GameObject> uiClipRoot;
    // 1 shows the avatar whole; lower values hide it from the bottom up.
    float clipValue = 1.0f;
    // Our clips move no properties: the water line the enter clip takes down to this value over its
    // length is moved here, and the idle clip bobs it there.
    float sunkClipValue = 0.45f;
    float idleBob = 0.04f;
    Engine::Ref<Engine::UI::Image> picture;

    // IUserImageWidget: the placeholder art tells pictures apart by a colour per id.
    void
    ShowSprite(std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> sprite) override;
    void ShowTexture(std::shared_ptr<Engine::Texture2D> texture) override;
    void ShowFrame(const std::string&) override {}
    void ShowLoading() override {}
    void ShowDefault() override;
    // The picture for an avatar id without the user-image layer.
    void ShowAvatarId(const std::string& id);

    // Stops every clip, plays the enter clip to its end, then starts the idle clip.
    Fibers::Routine PlayDeathAnimation();

    const std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater>& ImagesUpdater() const {
        return updater_;
    }
    void SetImagesUpdater(std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater) {
        updater_ = std::move(updater);
    }

    // The height of `image` left above the water line of the reference rect `tallest`.
    static float VisibleHeight(const Engine::Rect& image, const Engine::Rect& tallest, float clipValue);
    // Fills every image under the clip root to the water line; also run each frame while clipped.
    void ApplyWaterClipping();

protected:
    void Update() override;

private:
    void FollowTheClips();

    std::vector<Engine::Ref<Engine::UI::Image>> imageComponents_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater_;
    std::shared_ptr<Engine::Sprite> textureSprite_;
    bool dying_ = false;
};

// Placeholder art: makes `slot`, whose image is its picture, an avatar slot that can sink.
BattleRoyaleAvatarWidget* AddAvatarWidget(Engine::GameObject& slot);

// Hands every avatar slot the user-image updater as the slot comes to life.
class BattleRoyaleAvatarContainerLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<BattleRoyaleAvatarWidget> {
public:
    explicit BattleRoyaleAvatarContainerLifecycleHandler(
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater)
        : ComponentLifecycleHandler(InitializationTiming::Creation), updater_(std::move(updater)) {}
    void InitializeComponent(BattleRoyaleAvatarWidget* widget) override {
        widget->SetImagesUpdater(updater_);
    }
    void TeardownComponent(BattleRoyaleAvatarWidget* widget) override;

private:
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater_;
};

} // namespace Client::BattleRoyale
