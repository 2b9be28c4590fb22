/*
 * Restores fonts and materials on labels by looking up the ids stored next to them. The linker
 * collects the tags under an object, walks each tag's labels by index and asks the shared database
 * for the font and then the material. A label that is gone or a font id that is unknown is logged
 * and skipped, so one bad entry does not stop the others. The tag's own method for recording
 * entries is defined here too.
 */
#include "ui/rich_text_stripping/RichTextAssetLinker.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/system/Format.h"
#include "ui/rich_text_stripping/StrippableRichTextDatabase.h"
#include "ui/rich_text_stripping/StrippedRichTextTag.h"

namespace KorvaneModules::RichTextStripping {

// Appends to all three lists in one call, which is what keeps index i pointing at the same label,
// font id and material id.
void StrippedRichTextTag::AddTextData(Engine::UI::RichTextLabel* label, std::string fontId,
                                      std::string materialId) {
    textDatas_.emplace_back(label);
    fontIds_.push_back(std::move(fontId));
    materialIds_.push_back(std::move(materialId));
}

void RichTextAssetLinker::LinkReferencesOnObject(Engine::GameObject* sceneObject) {
    if (sceneObject == nullptr) {
        Engine::Debug::LogError("Cant link references on null object");
        return;
    }
    const auto tags = sceneObject->GetComponentsInChildren<StrippedRichTextTag>(true);
    // Returning here means that an object without tags never asks for the database.
    if (tags.empty()) return;
    const auto database = StrippableRichTextDatabase::Instance();
    if (!database) return;
    for (StrippedRichTextTag* tag : tags) {
        const auto& labels = tag->TextDatas();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The lists are parallel by contract; a short id list reads as empty ids.
            const std::string fontId = i < tag->Ids().size() ? tag->Ids()[i] : std::string();
            const std::string materialId =
                i < tag->MaterialIds().size() ? tag->MaterialIds()[i] : std::string();
            Engine::UI::RichTextLabel* label = labels[i].get();
            if (label == nullptr) {
                Engine::Debug::LogError(System::Format("Text is null on {0} text  {1} with text id {2}",
                                                       tag->gameObject()->name(), static_cast<int>(i),
                                                       fontId));
                continue;
            }
            std::shared_ptr<Engine::UI::FontAsset> font;
            // The material is looked up only once the font is found, and is set after it. An
            // unknown material id leaves the label with whatever material it has after SetFont.
            if (database->TryGetFont(fontId, font)) {
                label->SetFont(font);
                std::shared_ptr<Engine::Material> material;
                if (database->TryGetMaterial(materialId, material)) label->SetFontSharedMaterial(material);
            } else {
                Engine::Debug::LogError("Font not found for id: " + fontId);
            }
        }
    }
}

std::vector<std::shared_ptr<ViewAssetBundles::IComponentLinker>>
RichTextAssetLinkerFactory::MakeComponentLinkers(
    std::shared_ptr<ViewAssetBundles::IStrippedAssets> strippedAssets) {
    // Each call makes a new linker, which takes over the caller's share of the stripped assets.
    return {std::make_shared<RichTextAssetLinker>(std::move(strippedAssets))};
}

} // namespace KorvaneModules::RichTextStripping
