/*
 * Turns two JSON resources into the avatar and frame catalogues, decides which avatars a player
 * may select, and draws them in a widget. The composer loads both catalogues through the asset
 * model, which replaces a refused one with a fallback, then gives the sprite catalogue to a
 * lifecycle handler that injects it into widgets. Pictures are not stored in the resource but
 * generated as discs while it is parsed. Awards live in the user settings and are read afresh for
 * each question, so selection follows the current state.
 */
#include "game/profile_avatars/ProfileAvatarsClient.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonText.h"
#include "core/json/ResourceFields.h"
#include "game/profile_avatars/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/ResourceRequest.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Avatars = KorvaneModules::ProfileAvatars;
namespace AvatarsForCanvas = KorvaneModules::ProfileAvatarsForCanvas;

namespace Client::ProfileAvatars {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;
using KorvaneModules::KorvaneLogging::Log;

// The logger takes a callable, so the text is moved into the closure, which owns it for as long as
// the logger keeps the callable.
void LogError(std::string message) {
    Log::Error(Logging::LogCategory::Instance(), [message = std::move(message)] { return message; });
}

// A missing key and a value that is not text both give an empty string, without a log entry.
std::string TextOf(const Hashtable& entry, std::string_view key) {
    const Value* value = entry.Find(key);
    const std::string* text = value ? value->AsString() : nullptr;
    return text ? *text : std::string();
}

// Accepts exactly '#' and six hex digits, so "#FF8000" gives 0xFF8000; other text, including an
// empty one, gives the grey 0x808080.
std::uint32_t ColourOf(const std::string& text) {
    std::uint32_t rgb = 0x808080;
    if (text.size() == 7 && text[0] == '#') {
        std::uint32_t parsed = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, parsed, 16);
        // from_chars reports success even when it stops early: "#12G456" parses 0x12 and ends at
        // 'G'. Comparing the end pointer rejects such partial numbers.
        if (error == std::errc() && end == text.data() + 7) rgb = parsed;
    }
    return rgb;
}

// A field of the wrong kind is refused with its file and key; the avatar keeps the rest.
std::shared_ptr<const Avatars::IAvatarSprite> ReadAvatar(const Value* value,
                                                         const KorvaneModules::JSON::ResourceFields& file,
                                                         const std::string& entryName) {
    // A null pointer means the entry is absent and passes quietly; a value that is present but not
    // an object is reported. Both return null, and the caller then goes without this avatar.
    const Hashtable* entry = value ? value->AsObject() : nullptr;
    if (entry == nullptr) {
        if (value != nullptr)
            file.Refuse(entryName, "id",
                        KorvaneModules::JSON::ResourceFields::KindOf(*value) + " where an object belongs",
                        KorvaneModules::JSON::ResourceFields::kEntryLeftOut);
        return nullptr;
    }
    const std::string* idText = file.Text(*entry, entryName, "id");
    const std::string* initialsText = file.Text(*entry, entryName, "initials");
    const std::string* colourText = file.Text(*entry, entryName, "color");
    const std::string id = idText ? *idText : std::string();
    const std::string initials = initialsText ? *initialsText : std::string();
    // The name falls back from initials to id, and a missing colour reaches ColourOf as empty
    // text, so an entry with neither still gets a grey disc.
    auto sprite = MakeAvatarDisc(initials.empty() ? id : initials, ColourOf(colourText ? *colourText : ""));
    // Tested before the empty id, so an awardable entry without an id keeps its award check and
    // does not become a freely selectable dummy.
    if (file.Bool(*entry, entryName, "awardable").value_or(false))
        return std::make_shared<AwardableAvatarSprite>(id, std::move(sprite));
    if (id.empty()) return std::make_shared<DummyAvatarSprite>(std::move(sprite));
    return std::make_shared<AvatarSprite>(id, std::move(sprite));
}

// Unlike ReadAvatar this reports nothing: an entry that is not an object gives null, and missing
// texts become empty strings.
std::shared_ptr<const Avatars::IAvatarFrame> ReadFrame(const Value* value) {
    const Hashtable* entry = value ? value->AsObject() : nullptr;
    if (entry == nullptr) return nullptr;
    return std::make_shared<AvatarsForCanvas::AvatarFrame>(TextOf(*entry, "id"),
                                                           TextOf(*entry, "frameObject"));
}

// A refused catalogue costs the pictures, not the game: every avatar then shows one grey disc.
std::shared_ptr<const Avatars::IAvatarSpriteContainer>
SpritesOrFallback(std::shared_ptr<const Avatars::IAvatarSpriteContainer> loaded) {
    if (loaded) return loaded;
    LogError(std::string(AvatarSpriteContainer::ResourcePath) +
             " refused; every avatar shows the default picture");
    Engine::PlayerNotices::Post(DamagedAvatarsNotice);
    auto fallback = std::make_shared<AvatarSpriteContainer>();
    // The avatar list stays empty, so GetAvatarSprite matches nothing and returns this disc for
    // each id asked.
    fallback->defaultAvatarSprite = std::make_shared<DummyAvatarSprite>(MakeAvatarDisc("?", 0x7F8C99));
    return fallback;
}

std::shared_ptr<const Avatars::IAvatarFrameContainer>
FramesOrFallback(const std::shared_ptr<AvatarFrameContainerAsset>& loaded) {
    // Both levels are checked, because the asset is only a wrapper and its container pointer can
    // be null by itself.
    if (loaded && loaded->container) return loaded->container;
    LogError(std::string(AvatarFrameContainerAsset::ResourcePath) + " refused; avatars show no frames");
    Engine::PlayerNotices::Post(DamagedAvatarsNotice);
    return std::make_shared<AvatarsForCanvas::AvatarFrameContainer>();
}

} // namespace

// Colours each texel by its distance from the centre. With size 64 the centre is 31.5, the fill
// reaches 26.24 and the ring 32; the corner (0,0) is about 44.5 away and keeps the initial Color32
// value. The size must be positive.
std::shared_ptr<Engine::Sprite> MakeAvatarDisc(const std::string& name, std::uint32_t rgb, int size) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    // Each cast keeps the low eight bits, so 0x7F8C99 splits into 127, 140 and 153; the ring then
    // halves these to 63, 70 and 76.
    const Engine::Color32 fill(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb), 255);
    const Engine::Color32 ring(fill.r / 2, fill.g / 2, fill.b / 2, 255);
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Texel indices run from 0 to size - 1, so their midpoint is half of size - 1; using size / 2
    // would shift the disc by half a texel.
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    const float outer = static_cast<float>(size) / 2.0f;
    const float inner = outer * 0.82f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            Engine::Color32& pixel = pixels[static_cast<std::size_t>(y * size + x)];
            if (distance <= inner)
                pixel = fill;
            else if (distance <= outer)
                pixel = ring;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->SetName(name);
    auto sprite = Engine::Sprite::Create(
        texture, Engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
    sprite->SetName(name);
    return sprite;
}

// Only unreadable JSON or a root that is not an object rejects the whole catalogue. A bad entry
// costs that entry alone.
std::shared_ptr<AvatarSpriteContainer> AvatarSpriteContainer::FromResource(Engine::ResourceFile file) {
    auto root = JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        LogError(file.path + " is not a JSON object");
        return nullptr;
    }
    auto container = std::make_shared<AvatarSpriteContainer>();
    const KorvaneModules::JSON::ResourceFields fields(file.path, Logging::LogCategory::Instance());
    // fields.Object serves as the check, while ReadAvatar needs the Value itself, hence the second
    // lookup. If the check fails the default stays null, and GetAvatarSprite then returns null for
    // unknown ids.
    container->defaultAvatarSprite = ReadAvatar(fields.Object(*object, "the file", "defaultAvatarSprite")
                                                    ? object->Find("defaultAvatarSprite")
                                                    : nullptr,
                                                fields, "\"defaultAvatarSprite\"");
    // Unusable entries are skipped and the others keep their file order, which decides the match
    // when two share an id. The reported name uses the index in the file, not in the resulting
    // list.
    if (const auto* list = fields.List(*object, "the file", "avatarSprites"))
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto avatar = ReadAvatar(&(*list)[i], fields,
                                         KorvaneModules::JSON::ResourceFields::EntryName("avatarSprites", i)))
                container->avatarSprites.push_back(std::move(avatar));
    return container;
}

std::shared_ptr<const Avatars::IAvatarSprite>
AvatarSpriteContainer::GetAvatarSprite(const std::string& id) const {
    // Ids are compared as they stand, so an empty id matches a listed avatar that was read without
    // one before the default is considered.
    for (const auto& sprite : avatarSprites)
        if (sprite->Id() == id) return sprite;
    return defaultAvatarSprite;
}

std::shared_ptr<AvatarFrameContainerAsset>
AvatarFrameContainerAsset::FromResource(Engine::ResourceFile file) {
    auto root = JsonText::Read(file.data);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        LogError(file.path + " is not a JSON object");
        return nullptr;
    }
    auto asset = std::make_shared<AvatarFrameContainerAsset>();
    // Set before any frame is read, so an asset returned from here has a container even when the
    // file lists no frames.
    asset->container = std::make_shared<AvatarsForCanvas::AvatarFrameContainer>();
    asset->container->defaultAvatarFrame = ReadFrame(object->Find("defaultAvatarFrame"));
    if (const Value* list = object->Find("avatarFrames"); list && list->AsArray())
        for (const Value& entry : *list->AsArray())
            if (auto frame = ReadFrame(&entry)) asset->container->avatarFrames.push_back(std::move(frame));
    return asset;
}

std::shared_ptr<const Avatars::IAvatarFrameContainer> ProfileAvatarsAssetModel::GetAvatarFrameContainer() {
    return FramesOrFallback(
        Engine::Resources::Load<AvatarFrameContainerAsset>(AvatarFrameContainerAsset::ResourcePath));
}

Fibers::Routine ProfileAvatarsAssetModel::GetAvatarFrameContainerAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<const Avatars::IAvatarFrameContainer>>> result) {
    auto request =
        Engine::Resources::LoadAsync<AvatarFrameContainerAsset>(AvatarFrameContainerAsset::ResourcePath);
    // Yields until the request is done and writes the result once afterwards, so callers must let
    // the routine finish before reading result->value.
    while (!request->isDone())
        co_yield nullptr;
    result->value = FramesOrFallback(request->asset());
}

std::shared_ptr<const Avatars::IAvatarSpriteContainer> ProfileAvatarsAssetModel::GetAvatarSpriteContainer() {
    return SpritesOrFallback(
        Engine::Resources::Load<AvatarSpriteContainer>(AvatarSpriteContainer::ResourcePath));
}

Fibers::Routine ProfileAvatarsAssetModel::GetAvatarSpriteContainerAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<const Avatars::IAvatarSpriteContainer>>>
        result) {
    auto request = Engine::Resources::LoadAsync<AvatarSpriteContainer>(AvatarSpriteContainer::ResourcePath);
    while (!request->isDone())
        co_yield nullptr;
    // The fallback is applied here as in the synchronous path, so a failed load gives the caller a
    // usable catalogue and not null.
    result->value = SpritesOrFallback(request->asset());
}

std::shared_ptr<AvatarAwardsState> AvatarAwardStateProvider::GetState() {
    return userSettings_->GetSettings<AvatarAwardsState>();
}

bool AvatarAwardStateProvider::HasAvatarBeenAwarded(const std::string& avatarId) {
    auto state = GetState();
    // Without a state nothing counts as awarded, which keeps awardable avatars out of the
    // selection.
    if (!state) return false;
    const auto& ids = state->AwardedAvatarIds;
    return std::find(ids.begin(), ids.end(), avatarId) != ids.end();
}

void AvatarAwardStateProvider::AwardAvatar(const std::string& avatarId) {
    auto state = GetState();
    // The check prevents both a duplicate id and a needless save. Without a state the award is
    // dropped, as there is no list to append to.
    if (!state || HasAvatarBeenAwarded(avatarId)) return;
    state->AwardedAvatarIds.push_back(avatarId);
    userSettings_->SaveLocalSettings();
}

Avatars::AvatarSpriteList SelectableAvatars(const Avatars::IAvatarSpriteContainer& container,
                                            IAvatarAwardStateProvider& awards) {
    Avatars::AvatarSpriteList selectable;
    for (const auto& sprite : container.GetAllAvatarSprites()) {
        // The list holds the general sprite type, so the award trait is found by cast; sprites
        // without it pass. Given a plain avatar, an awarded one and an unawarded one, the first
        // two are kept, in catalogue order.
        const auto* awardable = dynamic_cast<const IAwardableAvatarSprite*>(sprite.get());
        if (awardable && awardable->IsAwardable() && !awards.HasAvatarBeenAwarded(sprite->Id())) continue;
        selectable.push_back(sprite);
    }
    return selectable;
}

void UserImageWidget::ShowSprite(
    std::shared_ptr<const KorvaneModules::UserImages::IUserImagesAvatarSprite> avatarSprite) {
    // Until Inject has supplied a catalogue the call does nothing, and the icon keeps its present
    // picture.
    if (!container_ || !avatarSprite) return;
    auto found = container_->GetAvatarSprite(avatarSprite->Id());
    // Casting a null pointer gives null, so the next test covers both a missing avatar and one
    // without a canvas picture. The raw pointer stays valid because found holds the object.
    const auto* canvasSprite = dynamic_cast<const Avatars::IAvatarSpriteForCanvas*>(found.get());
    if (canvasSprite == nullptr || !avatarIcon) return;
    avatarIcon->SetSprite(canvasSprite->Sprite());
}

void UserImageWidget::ShowTexture(std::shared_ptr<Engine::Texture2D> texture) {
    if (!texture || !avatarIcon) return;
    auto sprite = Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
    // The icon takes the new sprite before textureSprite_ releases the old one, so the swap does
    // not drop a sprite the icon still shows.
    avatarIcon->SetSprite(sprite);
    // The previous call's sprite goes with its last holder here.
    textureSprite_ = std::move(sprite);
}

// The selected and default frames are independent switches: showing one does not hide the other,
// so callers must pair the calls.
void UserImageWidget::ShowSelectedFrame() {
    if (selectedFrame) selectedFrame->SetActive(true);
}
void UserImageWidget::HideSelectedFrame() {
    if (selectedFrame) selectedFrame->SetActive(false);
}
void UserImageWidget::ShowDefaultFrame() {
    if (defaultFrame) defaultFrame->SetActive(true);
}
void UserImageWidget::HideDefaultFrame() {
    if (defaultFrame) defaultFrame->SetActive(false);
}

ProfileAvatarsClientSystemComposer::ProfileAvatarsClientSystemComposer(
    std::shared_ptr<Korvane::IUserSettings> userSettings) {
    auto assetModel = std::make_shared<ProfileAvatarsAssetModel>();
    avatarSpriteContainer = assetModel->GetAvatarSpriteContainer();
    avatarFrameContainer = assetModel->GetAvatarFrameContainer();
    awardStateProvider = std::make_shared<AvatarAwardStateProvider>(std::move(userSettings));
    // Must follow the sprite load, because the handler copies the pointer as it is now; assigning
    // avatarSpriteContainer later would not reach the widgets.
    lifecycleHandler_ = std::make_shared<AvatarSpriteContainerLifecycleHandler>(avatarSpriteContainer);
}

void RegisterProfileAvatarsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IAvatarAwardStateProvider>("Client.ProfileAvatars.IAvatarAwardStateProvider");
    // Members are exposed under text names, so renaming one in C++ leaves its registered name
    // unchanged until the string here is edited too.
    game.Class<ProfileAvatarsClientSystemComposer>("Client.ProfileAvatars.ProfileAvatarsClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>>({.Parameters = {"userSettings"}})
        .Field("avatarSpriteContainer", &ProfileAvatarsClientSystemComposer::avatarSpriteContainer)
        .Field("avatarFrameContainer", &ProfileAvatarsClientSystemComposer::avatarFrameContainer)
        .Field("awardStateProvider", &ProfileAvatarsClientSystemComposer::awardStateProvider);
}

} // namespace Client::ProfileAvatars
