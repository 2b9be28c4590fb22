/*
 * Builds the avatar systems over a small in-memory catalogue and checks what reaches a widget and
 * when a frame counts as accessible. Catalogue makes the canvas composer first, because the second
 * composer works on the providers the first one exposes. RecordingWidget keeps the calls it gets
 * in order, so a lookup and its fallback show up as a list of ids. Requirement is a switch that
 * the tests flip to drive the accessibility signal.
 */
#include "services/profile/ProfileAvatars.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"

#include <gtest/gtest.h>

namespace ProfileAvatarsTest {

namespace {

using namespace KorvaneModules::ProfileAvatarsForCanvas;
using KorvaneModules::UserImages::IUserImagesAvatarSprite;
using KorvaneModules::UserImages::UserImageFrameProviderRegistry;
using KorvaneModules::UserImages::UserImageProviderRegistry;

// One condition on one frame. Several instances may name the same frame, and the frame is then
// open only while all of them are met.
class Requirement final : public IAvatarFrameRequirement {
public:
    explicit Requirement(std::string frame) : frame_(std::move(frame)) {}
    std::string FrameID() const override { return frame_; }
    bool IsRequirementMet() override { return met; }
    Engine::Signal<const std::string&, bool>& AvatarFrameRequirementChanged() override { return changed_; }
    // Stores the new value before raising the signal, so a listener that calls IsRequirementMet
    // while handling it reads the new state. It raises even when the value did not change.
    void Set(bool value) {
        met = value;
        changed_.Raise(frame_, value);
    }
    // Public so that a test can change the answer without raising the signal.
    bool met = false;

private:
    std::string frame_;
    Engine::Signal<const std::string&, bool> changed_;
};

// Sprites are noted by id and frames by the resource path they arrive with. The sprite is
// dereferenced unchecked, so callers must pass a real one.
class RecordingWidget final : public KorvaneModules::UserImages::IUserImageWidget {
public:
    void ShowSprite(std::shared_ptr<const IUserImagesAvatarSprite> sprite) override {
        shown.push_back(sprite->Id());
    }
    void ShowTexture(std::shared_ptr<Engine::Texture2D>) override {}
    void ShowFrame(const std::string& frame) override { frames.push_back(frame); }
    void ShowLoading() override {}
    // The marker differs from every sprite id used here, so the widget's own default cannot be
    // mistaken for the container's default sprite "d".
    void ShowDefault() override { shown.push_back("<default>"); }
    std::vector<std::string> shown, frames;
};

// The registries have member initialisers, so they exist before the constructor body hands them to
// the canvas composer, although they are declared below it.
struct Catalogue {
    Catalogue() {
        auto sprites = std::make_shared<AvatarSpriteContainer>();
        sprites->defaultAvatarSprite = std::make_shared<AvatarSprite>("d", nullptr);
        sprites->avatarSprites = {std::make_shared<AvatarSprite>("a", nullptr),
                                  std::make_shared<AvatarSprite>("b", nullptr)};
        auto frames = std::make_shared<AvatarFrameContainer>();
        frames->defaultAvatarFrame = std::make_shared<AvatarFrame>("f0", "Frames/Default");
        frames->avatarFrames = {std::make_shared<AvatarFrame>("f1", "Frames/One"),
                                std::make_shared<AvatarFrame>("f2", "Frames/Two")};
        canvas =
            std::make_unique<ProfileAvatarsForCanvasSystemComposer>(sprites, frames, images, frameImages);
        avatars = std::make_unique<ProfileAvatarsSystemComposer>(canvas->avatarSpriteProvider,
                                                                 canvas->avatarFrameProvider);
    }
    std::shared_ptr<UserImageProviderRegistry> images = std::make_shared<UserImageProviderRegistry>();
    std::shared_ptr<UserImageFrameProviderRegistry> frameImages =
        std::make_shared<UserImageFrameProviderRegistry>();
    std::unique_ptr<ProfileAvatarsForCanvasSystemComposer> canvas;
    std::unique_ptr<ProfileAvatarsSystemComposer> avatars;
};

TEST(ProfileAvatars, GameProviderShowsContainerPicturesAndFrames) {
    Catalogue catalogue;
    // Composing the canvas system is what put the "game" provider into the registry; nothing in
    // the test registers it. A kind without a provider finds nothing.
    auto provider = catalogue.images->Find("game");
    ASSERT_TRUE(provider);
    EXPECT_FALSE(catalogue.images->Find("facebook"));
    RecordingWidget widget;
    Fibers::Fiber fiber;
    fiber.Start(provider->UpdateUserImage("b", &widget));
    // "zz" is in no container, so the default sprite "d" is shown. The checks follow without
    // running any frames, so both routines must finish inside Start.
    fiber.Start(provider->UpdateUserImage("zz", &widget));
    EXPECT_EQ(widget.shown, (std::vector<std::string>{"b", "d"}));
    // Unlike the image registry, the frame registry answers an unknown kind with a provider. That
    // provider maps "f2" to its path and an unknown frame id to the default path.
    auto frames = catalogue.frameImages->Find("unknown");
    ASSERT_TRUE(frames);
    frames->UpdateUserImageFrame("f2", &widget);
    frames->UpdateUserImageFrame("unknown", &widget);
    EXPECT_EQ(widget.frames, (std::vector<std::string>{"Frames/Two", "Frames/Default"}));
    // The lists hold the two regular entries each; the defaults "f0" and "d" are left out.
    EXPECT_EQ(catalogue.avatars->profileAvatars->GetAllAvatarFrames().size(), 2u);
    EXPECT_EQ(catalogue.avatars->profileAvatars->GetAllAvatarSprites().size(), 2u);
}

TEST(ProfileAvatars, WithoutContainersTheWidgetShowsItsDefault) {
    UserImageProviderRegistry images;
    // Null containers and null registries are all accepted. The sprite provider then lists
    // nothing, and a frame update leaves the widget untouched instead of passing an empty path.
    auto canvas = std::make_shared<ProfileAvatarsForCanvasSystemComposer>(nullptr, nullptr, nullptr, nullptr);
    CanvasProfileAvatarProvider provider(canvas->avatarSpriteProvider, canvas->avatarFrameProvider);
    RecordingWidget widget;
    Fibers::Fiber fiber;
    fiber.Start(provider.UpdateUserImage("a", &widget));
    EXPECT_EQ(widget.shown, std::vector<std::string>{"<default>"});
    EXPECT_TRUE(canvas->avatarSpriteProvider->GetAllAvatarSprites().empty());
    EXPECT_FALSE(provider.SupportsFrame("f1"));
    provider.UpdateUserImageFrame("f1", &widget);
    EXPECT_TRUE(widget.frames.empty());
}

TEST(ProfileAvatars, FrameIsReportedMetOnlyWhenItsLastRequirementIsMet) {
    Catalogue catalogue;
    auto& repository = *catalogue.avatars->avatarFrameRequirementRepository;
    auto& accessibility = *catalogue.avatars->avatarFrameAccessibility;
    std::vector<std::pair<std::string, bool>> events;
    auto subscription = accessibility.AvatarFrameAccessibilityChanged().Subscribe(
        [&](const std::string& id, bool available) { events.emplace_back(id, available); });
    auto first = std::make_shared<Requirement>("f1");
    auto second = std::make_shared<Requirement>("f1");
    repository.AddFrameRequirement(first);
    repository.AddFrameRequirement(second);
    EXPECT_FALSE(accessibility.IsAvatarFrameAccessible("f1"));
    // A frame with no requirement at all is accessible.
    EXPECT_TRUE(accessibility.IsAvatarFrameAccessible("f2"));
    // No event yet, because the second requirement for "f1" is still unmet. Meeting that one
    // raises a single {"f1", true}, and losing either one later raises {"f1", false}.
    first->Set(true);
    EXPECT_TRUE(events.empty());
    second->Set(true);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, bool>>{{"f1", true}}));
    EXPECT_TRUE(accessibility.IsAvatarFrameAccessible("f1"));
    first->Set(false);
    EXPECT_EQ(events.back(), (std::pair<std::string, bool>{"f1", false}));

    // Not in the list (the default frame): no event, but the requirement still counts.
    auto hidden = std::make_shared<Requirement>("f0");
    repository.AddFrameRequirement(hidden);
    hidden->Set(false);
    hidden->Set(true);
    EXPECT_EQ(events.size(), 2u);
    // Changed without a signal: the answer turns false all the same, so accessibility asks the
    // requirement at each query and does not rely on the last event.
    hidden->met = false;
    EXPECT_FALSE(accessibility.IsAvatarFrameAccessible("f0"));
}

} // namespace

} // namespace ProfileAvatarsTest
