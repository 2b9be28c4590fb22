/*
 * Supplies the dialog pictures that are painted in code, from one table of ids, asset names and
 * colours. The database, the id list and the templates are all built from that table, so a new row
 * appears in all three. Pixels are painted only when a template's builder runs, not at
 * registration.
 */
#include "story/story_dialogs/ShippedDialogImages.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/RawImage.h"

#include <array>

namespace Client::StoryDialog {

namespace {

struct Picture {
    const char* id;
    const char* pathExtension;
    Engine::Color sky;
    Engine::Color hill;
    Engine::Color sun;
};

constexpr std::array<Picture, 2> Pictures{{
    {"OldHouse", "old_house", {0.55f, 0.75f, 0.95f, 1}, {0.42f, 0.6f, 0.32f, 1}, {0.98f, 0.85f, 0.35f, 1}},
    {"Harbour", "harbour", {0.95f, 0.7f, 0.55f, 1}, {0.2f, 0.4f, 0.65f, 1}, {0.99f, 0.95f, 0.8f, 1}},
}};

// A wide scene of our own: a sky, a rolling hill and a sun, so pictures tell apart at a glance.
std::shared_ptr<Engine::Texture2D> Paint(const Picture& picture) {
    constexpr int Width = 192;
    constexpr int Height = 96;
    auto texture = std::make_shared<Engine::Texture2D>(Width, Height);
    texture->SetName(picture.pathExtension);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const float dx = static_cast<float>(x - Width * 3 / 4);
            const float dy = static_cast<float>(y - Height * 2 / 3);
            // The hill's edge is a parabola repeating every 64 columns: at x = 32 it is 33.6, and
            // at x = 0 it is 33.6 + 10 * 1024 / 1024 = 43.6. The sun, centred at (144, 64) with
            // radius 12, stays above it.
            const float hillTop =
                Height * 0.35f + 10.0f * static_cast<float>((x % 64) - 32) * ((x % 64) - 32) / 1024;
            Engine::Color color = static_cast<float>(y) < hillTop ? picture.hill : picture.sky;
            if (dx * dx + dy * dy < 12.0f * 12.0f) color = picture.sun;
            texture->SetPixel(x, y, color);
        }
    texture->Apply(false);
    return texture;
}

} // namespace

std::shared_ptr<const StoryDialogImageDatabase> ShippedDialogImages::Database() {
    auto database = std::make_shared<StoryDialogImageDatabase>();
    database->rootPath = "Images/";
    DialogImagesAssetBundleDataPerChapter chapter{ChapterBundleId, "Chapter1/", {}};
    for (const auto& picture : Pictures)
        chapter.assetBundlesData.push_back({picture.id, picture.pathExtension});
    database->assetBundlesDataPerChapters.push_back(std::move(chapter));
    // Uses the constant because the chapter has been moved from by now. The id must equal the
    // chapter's id above for the two entries to mean the same bundle.
    database->localBundles.push_back(ChapterBundleId);
    return database;
}

std::vector<std::string> ShippedDialogImages::PictureIds() {
    std::vector<std::string> ids;
    for (const auto& picture : Pictures)
        ids.emplace_back(picture.id);
    return ids;
}

void ShippedDialogImages::RegisterTemplates() {
    for (const auto& picture : Pictures) {
        const std::string path = std::string(ChapterBundleId) + "/" + picture.pathExtension;
        // A path such as "StoryDialog_Chapter1/old_house" that is already registered keeps its
        // builder, so this can be called again. The builder captures its own copy of the row and
        // paints a new texture each time it runs.
        if (Engine::ObjectTemplates::Contains(path)) continue;
        Engine::ObjectTemplates::Register(path, [picture](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RawImage>()->SetTexture(Paint(picture));
        });
    }
}

} // namespace Client::StoryDialog
