/*
 * Checks how themed components choose what to show from a level's flow, type and difficulty. Some
 * hold preset entries that a retriever grades against the whole context; others look up a single
 * key such as the difficulty. A theme component passes a context to everything below it, and a
 * composer follows the session events so that components can pick up the current context when they
 * are enabled. The helpers build entries whose colour or text tells which one was chosen.
 */
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/level_progress/LevelPlayingContextIdentifiers.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/luma_gradients/GradientTexture.h"
#include "ui/luma_gradients/LumaImage.h"

#include <gtest/gtest.h>

namespace LevelPlayingContextThemeTest {

using namespace Client::LevelPlayingContext;
using KorvaneModules::KorvaneUI::GradientTexture;
using KorvaneModules::LevelAbstractions::ILevelSessionData;
using KorvaneModules::LevelAbstractions::LevelSessionEvents;

// An empty part and "any" both place no demand on the context; another value has to match,
// whatever its case.
struct Tag {
    std::string flow, type, difficulty;
};

void Tagging(LevelPlayingContextSerializedData& data, const Tag& tag) {
    data.raviZezuIdentifier = tag.flow;
    data.levelTypeIdentifier = tag.type;
    data.levelDifficultyIdentifier = tag.difficulty;
}

std::shared_ptr<LevelPlayingContextVisualGraphics> Graphics(const Tag& tag, float red) {
    auto entry = std::make_shared<LevelPlayingContextVisualGraphics>();
    Tagging(entry->contextData, tag);
    // The red channel serves as the entry's mark, so a test can read the chosen entry back from
    // the image.
    entry->mainGraphicsColor = Engine::Color(red, 0, 0, 1);
    return entry;
}

std::shared_ptr<LevelPlayingContextVisualText> Text(const Tag& tag, std::string text) {
    auto entry = std::make_shared<LevelPlayingContextVisualText>();
    Tagging(entry->contextData, tag);
    entry->text = std::move(text);
    return entry;
}

// A single key makes the gradient one colour throughout, so two gradients differ only by the red
// value given.
Engine::Gradient Solid(float red) {
    Engine::Gradient gradient;
    gradient.SetColorKeys({Engine::GradientColorKey(Engine::Color(red, 0, 0, 1), 0.0f)});
    return gradient;
}

// Carries a context and nothing else of interest: no level is completed and no custom data is ever
// found.
class SessionData final : public ILevelSessionData {
public:
    explicit SessionData(LevelPlayingContext context) : context_(std::move(context)) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return false; }
    const LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    std::string id_ = "session";
    LevelPlayingContext context_;
};

// Stands in for a real button and records each difficulty it is given. The theme is never handed
// the button and has to find it among the objects below.
class FakeLevelButton final : public Engine::ScriptBehaviour, public IDifficultyThemedButton {
public:
    void SetThemeDifficulty(const std::string& difficulty) override { calls.push_back(difficulty); }
    std::vector<std::string> calls;
};

class LevelPlayingThemeTest : public ::testing::Test {
protected:
    Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    LevelPlayingContextColorVisuals*
    ColourVisuals(Engine::GameObject* object,
                  std::vector<std::shared_ptr<LevelPlayingContextVisualGraphics>> entries) {
        auto* visuals = object->AddComponent<LevelPlayingContextColorVisuals>();
        // The image is assigned by hand, so the component does not have to look for it.
        visuals->mainGraphics = object->AddComponent<Engine::UI::Image>();
        visuals->preset = std::make_shared<LevelPlayingContextColorPreset>(std::move(entries));
        return visuals;
    }
    static float Red(const LevelPlayingContextColorVisuals& visuals) {
        return visuals.mainGraphics->color().r;
    }

    Engine::GameObject* root = Engine::GameObject::Create("Themed");
};

// Each entry's colour is its index + 1; 0 means the shown colour stayed.
TEST_F(LevelPlayingThemeTest, TheBestEntryFollowsTheGradingRules) {
    struct Case {
        const char* name;
        std::vector<Tag> entries;
        Tag requested;
        float chosen;
    };
    // A part naming another value rules its entry out, and among the rest more equal parts win. In
    // the first case flow and difficulty match, and two beats none. Equal scores go to the later
    // entry when one part matched but to the earlier when none did, hence 2 in the second case and
    // 1 in the third. A full match stops the search, so the identical third entry is not reached.
    const Case cases[] = {
        {"two matching parts beat none",
         {{"brisevalegameboard", "any", "hard"}, {"any", "any", "any"}},
         {"BrisevaleGameboard", "regular", "hard"},
         1},
        {"the later of two one-part matches",
         {{"", "", "hard"}, {"any", "", "HARD"}},
         {"bg", "regular", "hard"},
         2},
        {"the earlier of two no-part matches",
         {{"", "", ""}, {"any", "any", "any"}},
         {"bg", "regular", "hard"},
         1},
        {"a full match in any case ends the walk",
         {{"", "", "hard"}, {"BG", "Regular", "HARD"}, {"bg", "regular", "hard"}},
         {"bg", "regular", "hard"},
         2},
        {"a partial two-part match is not displaced by a later one-part match",
         {{"bg", "", "hard"}, {"", "", "hard"}},
         {"bg", "regular", "hard"},
         1},
        {"a bonus level type never themes a regular level",
         {{"", "bonus", ""}},
         {"bg", "regular", "hard"},
         0},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<LevelPlayingContextVisualGraphics>> entries;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            entries.push_back(Graphics(c.entries[i], static_cast<float>(i + 1)));
        Engine::GameObject* object = Child(root, c.name);
        auto* visuals = ColourVisuals(object, entries);
        // Red starts at 0, a value no entry uses, so a result of 0 proves that nothing was
        // applied.
        visuals->mainGraphics->SetColor(Engine::Color(0, 0, 0, 1));
        LevelPlayingContextVisualDataRetriever retriever(*visuals);
        // In the last case nothing matches, so Refresh receives null and has to leave the colour
        // alone.
        static_cast<ILevelPlayingContextVisuals&>(*visuals).Refresh(
            retriever.Retrieve({c.requested.flow, c.requested.type, c.requested.difficulty}));
        EXPECT_EQ(Red(*visuals), c.chosen) << c.name;
    }
}

TEST_F(LevelPlayingThemeTest, NoMatchWarnsAndKeepsWhatIsShown) {
    TestSupport::LogCapture log;
    auto* visuals = ColourVisuals(root, {Graphics({"", "", "normal"}, 0.5f)});
    visuals->mainGraphics->SetColor(Engine::Color(0.25f, 0, 0, 1));
    LevelPlayingContextVisualDataRetriever retriever(*visuals);
    EXPECT_EQ(retriever.Retrieve({"", "", "hard"}), nullptr);
    static_cast<ILevelPlayingContextVisuals&>(*visuals).Refresh(nullptr);
    EXPECT_EQ(Red(*visuals), 0.25f);
    // The warning names the component type and the object, here the fixture's root, so the faulty
    // theme can be found in the scene.
    EXPECT_TRUE(log.Contains("No context match found in LevelPlayingContextColorVisuals 'Themed'"));
}

TEST_F(LevelPlayingThemeTest, KeyedComponentsPreferTheExactKeyOverTheAnyFallback) {
    // The image is not handed to the gradient component; sitting on the same object is what
    // connects the two.
    auto* image = root->AddComponent<KorvaneModules::KorvaneUI::LumaImage>();
    auto* gradients = root->AddComponent<LevelPlayingDifficultyGradientVisuals>();
    auto texture = std::make_shared<GradientTexture>("hard");
    // "any" is listed first on purpose: a lookup that stopped at the first usable entry would give
    // 0.1 for hard instead of the hard texture.
    gradients->entries = {{"any", Solid(0.1f), nullptr}, {"hard", Solid(0.2f), texture}};
    gradients->Set("HARD");
    EXPECT_EQ(image->GradientTextureAsset(), texture);
    gradients->Set("normal");
    EXPECT_EQ(image->GradientTextureAsset(), nullptr) << "the inline gradient drops the texture";
    EXPECT_EQ(image->Gradient(), Solid(0.1f));

    // The flow gradient has no texture of its own and always clears the image's.
    Engine::GameObject* flowObject = Child(root, "Flow");
    auto* flowImage = flowObject->AddComponent<KorvaneModules::KorvaneUI::LumaImage>();
    // Given a texture beforehand, so that leaving it and clearing it can be told apart below.
    flowImage->SetGradientTextureAsset(texture);
    auto* flow = flowObject->AddComponent<LevelPlayingFlowGradientVisuals>();
    // There is no "any" entry here, so an unknown flow has nothing to fall back on.
    flow->entries = {{"brisevalegameboard", Solid(0.3f)}};
    flow->Set("other");
    EXPECT_EQ(flowImage->GradientTextureAsset(), texture) << "no entry and no fallback: unchanged";
    flow->Set("BrisevaleGameboard");
    EXPECT_EQ(flowImage->GradientTextureAsset(), nullptr);
    EXPECT_EQ(flowImage->Gradient(), Solid(0.3f));
}

TEST_F(LevelPlayingThemeTest, DifficultyTextsAndTogglersUseTheirOwnRules) {
    auto* label = root->AddComponent<Engine::UI::RichTextLabel>();
    auto* text = root->AddComponent<LevelPlayingDifficultyTextVisuals>();
    // The context's own difficulty texts, and the gameboard's, which writes them in lower case.
    using Client::LevelProgress::LevelDifficultyIdentifiers;
    // Case is ignored, so HARD gives Hard, but punctuation is not: super-hard is unknown and falls
    // back to Normal, just as "any" does.
    const std::pair<const char*, const char*> texts[] = {
        {LevelDifficultyIdentifiers::SuperHard, "Super Hard"},
        {LevelDifficultyIdentifiers::Hard, "Hard"},
        {LevelDifficultyIdentifiers::Normal, "Normal"},
        {"superhard", "Super Hard"},
        {"super-hard", "Normal"},
        {"HARD", "Hard"},
        {"any", "Normal"}};
    for (const auto& [difficulty, shown] : texts) {
        text->Set(difficulty);
        EXPECT_EQ(label->text(), shown) << difficulty;
    }

    Engine::GameObject* a = Child(root, "A");
    Engine::GameObject* b = Child(root, "B");
    auto* toggler = root->AddComponent<LevelPlayingDifficultyGameobjectToggler>();
    // The first object is in both entries, so switching the hard group off must not undo switching
    // the normal group on. The null stands for an empty slot, which has to be skipped.
    toggler->entries = {{"hard", {a, b}}, {"normal", {a, nullptr}}};
    toggler->Set("Normal");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // No entry has this key, so every listed object is switched off.
    toggler->Set("any");
    EXPECT_FALSE(a->activeSelf()) << "\"any\" is no fallback here";
}

TEST_F(LevelPlayingThemeTest, TheThemeReachesInactivePartsButtonsAndTranslatesOnlyContextTexts) {
    UiWidgetTests::ScopedTranslations translations;
    // "Hard" has a translation too, so the untranslated difficulty text below is the component's
    // choice and not a missing entry. "Normal level" has none and is shown as written.
    translations.runtime->translations = {{"Hard level", "Niveau difficile"}, {"Hard", "Difficile"}};
    Engine::GameObject* hidden = Child(root, "Hidden");
    // Inactive components get no refresh from being enabled, so their texts can change only if the
    // theme reaches them itself.
    hidden->SetActive(false);
    auto* contextLabel = hidden->AddComponent<Engine::UI::RichTextLabel>();
    auto* contextText = hidden->AddComponent<LevelPlayingContextTextVisuals>();
    contextText->text = contextLabel;
    contextText->preset = std::make_shared<LevelPlayingContextTextPreset>(
        std::vector{Text({"", "", "normal"}, "Normal level"), Text({"", "", "hard"}, "Hard level")});
    Engine::GameObject* other = Child(hidden, "Difficulty");
    auto* difficultyLabel = other->AddComponent<Engine::UI::RichTextLabel>();
    other->AddComponent<LevelPlayingDifficultyTextVisuals>();
    auto* button = Child(root, "Button")->AddComponent<FakeLevelButton>();
    auto* theme = root->AddComponent<LevelPlayingContextTheme>();

    theme->Set({"bg", "regular", "hard"});
    EXPECT_EQ(contextLabel->text(), "Niveau difficile");
    EXPECT_EQ(difficultyLabel->text(), "Hard") << "difficulty texts are shown as written";
    EXPECT_EQ(button->calls, std::vector<std::string>{"hard"});

    // Changes one field and applies the stored context again; flow and type stay as the previous
    // call left them.
    theme->difficulty = "normal";
    theme->Set();
    EXPECT_EQ(contextLabel->text(), "Normal level");
    EXPECT_EQ(button->calls.back(), "normal");
}

TEST_F(LevelPlayingThemeTest, EnablingRefreshesFromTheSessionsContextKeptByTheComposer) {
    auto events = std::make_shared<LevelSessionEvents>();
    LevelPlayingVisualsSystemComposer composer(events);
    Engine::GameObject* object = Child(root, "Button");
    // Inactive while its components and preset are put together, so the first enabling already
    // finds the entries.
    object->SetActive(false);
    auto* visuals =
        ColourVisuals(object, {Graphics({"any", "any", "any"}, 0.1f), Graphics({"", "", "hard"}, 0.2f)});
    object->SetActive(true);
    EXPECT_EQ(Red(*visuals), 0.1f) << "outside a session every part is \"any\"";

    events->InvokeSessionStarted(std::make_shared<SessionData>(LevelPlayingContext("bg", "regular", "hard")));
    EXPECT_EQ(Red(*visuals), 0.1f) << "nothing refreshes while enabled";
    // Switching the object off and on is what triggers the refresh. The hard entry now matches one
    // part and beats the entry that matches none.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Red(*visuals), 0.2f);

    // A theme enabled later pushes the current context to what lies below it, inactive parts too.
    Engine::GameObject* themed = Child(root, "Themed view");
    themed->SetActive(false);
    Engine::GameObject* inner = Child(themed, "Inner");
    // Kept inactive throughout, so its label can get its text only from the theme above it.
    inner->SetActive(false);
    auto* innerLabel = inner->AddComponent<Engine::UI::RichTextLabel>();
    inner->AddComponent<LevelPlayingDifficultyTextVisuals>();
    themed->AddComponent<LevelPlayingContextTheme>();
    themed->SetActive(true);
    EXPECT_EQ(innerLabel->text(), "Hard");

    // The end of the first session and a start without data both have to leave the default; the
    // old hard context would show as 0.2.
    events->InvokeSessionEnded(nullptr);
    events->InvokeSessionStarted(nullptr);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Red(*visuals), 0.1f) << "a session without data leaves the default context";
}

} // namespace LevelPlayingContextThemeTest
