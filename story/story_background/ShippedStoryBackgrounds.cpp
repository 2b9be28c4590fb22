/*
 * Supplies two built-in story pictures without any image files, as a catalogue and as templates.
 * The catalogue maps each id to an asset name inside one chapter bundle, and the templates are
 * registered under that bundle id and asset name, so both sides must go on reading the same table
 * and the same bundle id. The pixels are painted when a template's builder runs, not when it is
 * registered.
 */
#include "story/story_background/ShippedStoryBackgrounds.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"

#include <array>

namespace Client::StoryBackground {

namespace {

struct Picture {
    const char* id;
    const char* pathExtension;
    Engine::Color sky;
    Engine::Color ground;
    Engine::Color accent;
};

constexpr std::array<Picture, 2> Pictures{{
    {"LivingRoom", "living_room", {0.93f, 0.82f, 0.64f, 1}, {0.55f, 0.36f, 0.24f, 1}, {0.8f, 0.3f, 0.3f, 1}},
    {"Garden", "garden", {0.62f, 0.82f, 0.95f, 1}, {0.35f, 0.62f, 0.3f, 1}, {0.98f, 0.86f, 0.3f, 1}},
}};

// A portrait scene of our own: sky over ground with a round accent, so a player can tell them apart.
std::shared_ptr<Engine::Texture2D> Paint(const Picture& picture) {
    constexpr int Width = 96;
    constexpr int Height = 160;
    auto texture = std::make_shared<Engine::Texture2D>(Width, Height);
    texture->SetName(picture.pathExtension);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const float dx = static_cast<float>(x - Width / 2);
            // The accent is centred at (48, 106) with radius 18, so it spans rows 88 to 124 and
            // stays clear of the ground, which fills rows 0 to 52.
            const float dy = static_cast<float>(y - Height * 2 / 3);
            Engine::Color color = y < Height / 3 ? picture.ground : picture.sky;
            if (dx * dx + dy * dy < 18.0f * 18.0f) color = picture.accent;
            texture->SetPixel(x, y, color);
        }
    texture->Apply(false);
    return texture;
}

} // namespace

std::shared_ptr<const StoryBackgroundDatabase> ShippedStoryBackgrounds::Database() {
    auto database = std::make_shared<StoryBackgroundDatabase>();
    database->rootPath = "Images/";
    StoryBackgroundAssetBundleDataPerChapter chapter{ChapterBundleId, "Chapter1/", {}};
    for (const auto& picture : Pictures)
        chapter.assetBundlesData.push_back({picture.id, picture.pathExtension});
    database->assetBundlesDataPerChapters.push_back(std::move(chapter));
    database->localBundles.push_back(ChapterBundleId);
    return database;
}

void ShippedStoryBackgrounds::RegisterTemplates() {
    for (const auto& picture : Pictures) {
        const std::string path = std::string(ChapterBundleId) + "/" + picture.pathExtension;
        // Skipping paths that are already registered lets this be called repeatedly. The builder
        // captures its own copy of the table entry and paints a new texture each time it runs.
        if (Engine::ObjectTemplates::Contains(path)) continue;
        Engine::ObjectTemplates::Register(path, [picture](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RawImage>()->SetTexture(Paint(picture));
        });
    }
}

} // namespace Client::StoryBackground
