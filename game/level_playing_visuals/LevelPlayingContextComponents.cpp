/*
 * Applies a playing context to on-screen components. Visuals with a preset are handed an entry
 * already chosen by the retriever and only copy its data to their targets. Keyed components
 * instead search their own entries by difficulty or flow context, with FindEntry supplying a
 * fallback for most of them. The theme drives both kinds, walking its children one component type
 * at a time, and where two types write to the same target the later walk wins.
 */
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"

#include "core/localization/L.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/level_progress/LevelPlayingContextIdentifiers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaImage.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace Client::LevelPlayingContext {

namespace {

// The size check comes first because std::equal reads as many characters from b as a has. The
// casts matter because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The first entry whose key equals `key` (any case), else the first keyed "" or exactly "any".
template <class Entry, class KeyOf>
const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& key, KeyOf keyOf) {
    // With keys "any", "hard", "HARD", a search for "Hard" skips the first entry as fallback and
    // returns the second, while "easy" runs to the end and returns the first. The result points
    // into the vector, so it is valid only while the entries are unchanged.
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries) {
        const std::string& entryKey = keyOf(entry);
        // The fallback test is case-sensitive, so a key such as "ANY" is treated as an ordinary
        // key.
        if (entryKey.empty() || entryKey == LevelPlayingContext::Any) {
            if (fallback == nullptr) fallback = &entry;
            continue;
        }
        if (EqualsIgnoringCase(entryKey, key)) return &entry;
    }
    return fallback;
}

void ApplyGradient(LumaImage* image, const Engine::Gradient& gradient,
                   const std::shared_ptr<KorvaneModules::KorvaneUI::GradientTexture>& texture) {
    // A texture takes precedence, and the gradient is used only when there is none.
    if (image == nullptr) return;
    if (texture)
        image->SetGradientTextureAsset(texture);
    else
        image->SetGradient(gradient);
}

template <class T> T* CachedOnSameObject(Engine::Ref<T>& field, const Engine::Component& owner) {
    // A reference that is already set is kept. If the object has no such component the field stays
    // empty and the next call searches again, so callers check for null.
    if (!field) field = owner.GetComponent<T>();
    return field.get();
}

} // namespace

const LevelPlayingContext& LevelPlayingContextSerializedData::GetContext() const {
    // Built on the first call and then reused, so a later change to the identifiers has no effect
    // while cachedContext is filled. The returned reference points into this object.
    if (!cachedContext)
        cachedContext.emplace(raviZezuIdentifier, levelTypeIdentifier, levelDifficultyIdentifier);
    return *cachedContext;
}

void LevelPlayingContextColorVisuals::Refresh(const LevelPlayingContextVisualGraphics& data) {
    if (mainGraphics) mainGraphics->SetColor(data.mainGraphicsColor);
}

void LevelPlayingContextImageVisuals::Refresh(const LevelPlayingContextVisualSprite& data) {
    if (icon) icon->SetSprite(data.sprite);
}

void LevelPlayingContextLumaImageVisuals::Refresh(const LevelPlayingContextVisualGraphics& data) {
    ApplyGradient(lumaImage.get(), data.gradient, data.gradientTexture);
    // The single image and the list get the same data, so either may be left empty.
    for (const Engine::Ref<LumaImage>& image : lumaImages)
        ApplyGradient(image.get(), data.gradient, data.gradientTexture);
}

void LevelPlayingContextMaterialVisuals::Refresh(const LevelPlayingContextVisualMaterial& data) {
    if (targetRenderer) targetRenderer->SetSharedMaterial(data.material);
}

void LevelPlayingContextTextVisuals::Refresh(const LevelPlayingContextVisualText& data) {
    // The entry's text goes through the localization lookup, unlike the difficulty texts further
    // down.
    if (text) text->SetText(L::Get(data.text));
}

void LevelPlayingDifficultyGradientVisuals::Set(const std::string& difficulty) {
    const Entry* entry =
        FindEntry(entries, difficulty, [](const Entry& e) -> const std::string& { return e.difficulty; });
    // With neither a match nor a fallback, the image keeps its present look.
    if (entry == nullptr) return;
    ApplyGradient(CachedOnSameObject(lumaImage, *this), entry->gradient, entry->gradientTexture);
}

void LevelPlayingFlowGradientVisuals::Set(const std::string& flowContext) {
    const Entry* entry =
        FindEntry(entries, flowContext, [](const Entry& e) -> const std::string& { return e.flowContext; });
    if (entry == nullptr) return;
    if (LumaImage* image = CachedOnSameObject(lumaImage, *this)) {
        // Flow entries carry no texture, so the texture asset is reset before the entry's gradient
        // is applied.
        image->SetGradientTextureAsset(nullptr);
        image->SetGradient(entry->gradient);
    }
}

void LevelPlayingDifficultyTextMaterialVisuals::Set(const std::string& difficulty) {
    const Entry* entry =
        FindEntry(entries, difficulty, [](const Entry& e) -> const std::string& { return e.difficulty; });
    if (entry == nullptr) return;
    if (Engine::UI::RichTextLabel* label = CachedOnSameObject(text, *this))
        label->SetFontSharedMaterial(entry->material);
}

void LevelPlayingFlowTextMaterialVisuals::Set(const std::string& flowContext) {
    const Entry* entry =
        FindEntry(entries, flowContext, [](const Entry& e) -> const std::string& { return e.flowContext; });
    if (entry == nullptr) return;
    if (Engine::UI::RichTextLabel* label = CachedOnSameObject(text, *this))
        label->SetFontSharedMaterial(entry->material);
}

const std::string& LevelPlayingDifficultyTextVisuals::GetText(const std::string& difficulty) const {
    using Client::LevelProgress::LevelDifficultyIdentifiers;
    // Only these two difficulties are recognised, in any letter case. Everything else, unknown
    // values included, gives normalText.
    if (EqualsIgnoringCase(difficulty, LevelDifficultyIdentifiers::Hard)) return hardText;
    if (EqualsIgnoringCase(difficulty, LevelDifficultyIdentifiers::SuperHard)) return superHardText;
    return normalText;
}

void LevelPlayingDifficultyTextVisuals::Set(const std::string& difficulty) {
    if (Engine::UI::RichTextLabel* label = CachedOnSameObject(text, *this))
        label->SetText(GetText(difficulty));
}

void LevelPlayingDifficultyGameobjectToggler::Set(const std::string& difficulty) {
    // Wanted objects are gathered before anything is switched. Take an object listed under both
    // "hard" and "easy" when the difficulty is "hard": switching entry by entry would turn it on
    // and then off again, whereas here it gets one SetActive(true). The vector also keeps the
    // switching in entry order, which the set would not.
    std::vector<Engine::GameObject*> all;
    std::unordered_set<Engine::GameObject*> wanted;
    for (const Entry& entry : entries) {
        const bool match = EqualsIgnoringCase(entry.difficulty, difficulty);
        for (const Engine::Ref<Engine::GameObject>& object : entry.gameObjects) {
            Engine::GameObject* o = object.get();
            if (o == nullptr) continue;
            if (std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
            if (match) wanted.insert(o);
        }
    }
    for (Engine::GameObject* o : all)
        o->SetActive(wanted.contains(o));
}

void LevelPlayingContextTheme::Set(const LevelPlayingContext& context) {
    Engine::GameObject* root = gameObject();
    for (auto* visuals : root->GetComponentsInChildren<LevelPlayingContextVisuals>(true)) {
        LevelPlayingContextVisualDataRetriever retriever(*visuals);
        // Retrieve returns null when no entry is usable, so this Refresh has to cope with a null
        // pointer.
        visuals->Refresh(retriever.Retrieve(context));
    }
    for (auto* c : root->GetComponentsInChildren<LevelPlayingDifficultyGradientVisuals>(true))
        c->Set(context.Difficulty());
    // Runs after the difficulty gradients, so where both components write to the same image, a
    // matching flow entry has the last word.
    for (auto* c : root->GetComponentsInChildren<LevelPlayingFlowGradientVisuals>(true))
        c->Set(context.FlowContext());
    for (auto* c : root->GetComponentsInChildren<LevelPlayingDifficultyTextMaterialVisuals>(true))
        c->Set(context.Difficulty());
    for (auto* c : root->GetComponentsInChildren<LevelPlayingDifficultyTextVisuals>(true))
        c->Set(context.Difficulty());
    for (auto* c : root->GetComponentsInChildren<IDifficultyThemedButton>(true))
        c->SetThemeDifficulty(context.Difficulty());
    for (auto* c : root->GetComponentsInChildren<LevelPlayingDifficultyGameobjectToggler>(true))
        c->Set(context.Difficulty());
    // Comes after the difficulty text materials, so a matching flow material replaces theirs on a
    // shared label.
    for (auto* c : root->GetComponentsInChildren<LevelPlayingFlowTextMaterialVisuals>(true))
        c->Set(context.FlowContext());
}

void LevelPlayingContextTheme::Set() {
    Set(LevelPlayingContext(flowContext, std::string(LevelPlayingContext::Any), difficulty));
}

} // namespace Client::LevelPlayingContext
