/*
 * Supplies the speakers of the story dialogs from one small table: the database that lists them,
 * their ids and expression names, and the templates that build them. Database and
 * RegisterTemplates both walk that table, so an entry and its template share the bundle id and the
 * character id. BuildCharacter does the assembling: it paints a flat face per expression, then
 * sets up a hidden model whose animator states carry the names its expression mappings refer to.
 */
#include "story/dialog_view/ShippedDialogCharacters.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Texture2D.h"

#include <array>
#include <cmath>

namespace Client::StoryDialogView {

namespace {

struct Character {
    const char* id;
    Engine::Color color;
};

// A row added here reaches the database, the id list and the templates alike. The count must match
// the rows: a larger one would leave a null id, from which no string can be built.
constexpr std::array<Character, 2> Characters{{
    {"Mira", {0.86f, 0.42f, 0.36f, 1}},
    {"Tobin", {0.32f, 0.55f, 0.82f, 1}},
}};

// Sad is in Faces but not here, so it gets a painted sprite but no animator state or mapping.
constexpr std::array<const char*, 3> Porthole{"Neutral", "Happy", "Surprised"};
constexpr std::array<const char*, 4> Faces{"Neutral", "Happy", "Surprised", "Sad"};

// A round face in the speaker's colour; the mouth tells the expressions apart.
std::shared_ptr<Engine::Texture2D> PaintFace(const Character& character, const std::string& expression) {
    constexpr int Size = 64;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    texture->SetName(std::string(character.id) + "_" + expression);
    const Engine::Color ink(0.12f, 0.1f, 0.12f, 1);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The half pixel puts the origin at the middle of the image: x = 0 gives -31.5 and x =
            // 63 gives 31.5.
            const float dx = static_cast<float>(x) - Size / 2.0f + 0.5f;
            const float dy = static_cast<float>(y) - Size / 2.0f + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            Engine::Color c(0, 0, 0, 0);
            // Radius 31 within a half width of 32 keeps a transparent rim around the disc.
            if (r < Size / 2.0f - 1) c = character.color;
            const bool eye = (std::abs(dx - 10) < 3 || std::abs(dx + 10) < 3) && std::abs(dy - 8) < 4;
            bool mouth = false;
            if (expression == "Happy") mouth = std::abs(dx) < 14 && std::abs(dy + 10 + dx * dx / 40.0f) < 2;
            if (expression == "Sad") mouth = std::abs(dx) < 14 && std::abs(dy + 16 - dx * dx / 40.0f) < 2;
            if (expression == "Surprised") mouth = dx * dx + (dy + 12) * (dy + 12) < 36;
            if (expression == "Neutral") mouth = std::abs(dx) < 12 && std::abs(dy + 12) < 2;
            // Ink comes after the fill so that it replaces the face colour. A name that matches
            // none of the mouth tests would show eyes alone.
            if (eye || mouth) c = ink;
            texture->SetPixel(x, y, c);
        }
    texture->Apply(false);
    return texture;
}

void BuildCharacter(Engine::GameObject& root, const Character& character) {
    auto* asset = root.AddComponent<StoryDialogCharacterAsset>();
    asset->color = character.color;
    for (const char* face : Faces)
        asset->spriteExpressions.push_back({face, PaintFace(character, face)});
    Engine::GameObject* model = Engine::GameObject::Create("Porthole", root.transform());
    // The model stays inactive in the template; nothing in this function turns it on again.
    model->SetActive(false);
    auto* porthole = model->AddComponent<PortholeCharacter>();
    porthole->modelColor = character.color;
    // A happy speaker sparkles; the effect sits under the model so each copy has its own.
    Engine::GameObject::Create("Sparkles", model->transform())->SetActive(false);
    // The model's states: a short reaction that the expression's lasting idle follows.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "PortholeCharacter";
    controller->layers.emplace_back();
    auto* animations = model->AddComponent<CharacterAnimator>();
    animations->vfxs = {"Sparkles"};
    for (const char* expression : Porthole) {
        const std::string name(expression);
        const std::string idle = "Idle_" + name;
        controller->layers.front().states.push_back(
            {idle, std::make_shared<Engine::AnimationClip>(idle, 2.0f, Engine::WrapMode::Loop), 1.0f, {}});
        std::vector<std::string> states{idle};
        if (name != "Neutral") {
            const std::string reaction = "React_" + name;
            controller->layers.front().states.push_back(
                {reaction, std::make_shared<Engine::AnimationClip>(reaction, 0.6f), 1.0f, {}});
            // The reaction goes in front of the idle: Happy maps to React_Happy, then Idle_Happy,
            // while Neutral has Idle_Neutral alone.
            states.insert(states.begin(), reaction);
        }
        // The link is by text: the state names must equal those given to the controller, and the
        // effect name must equal both the child object's name and the entry in vfxs.
        animations->characterAnimationMappings.push_back(
            {name, std::move(states), name == "Happy" ? "Sparkles" : "", ""});
    }
    model->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(std::move(controller));
    asset->porthole = porthole;
}

} // namespace

std::shared_ptr<const StoryDialogCharacterDatabase> ShippedDialogCharacters::Database() {
    auto database = std::make_shared<StoryDialogCharacterDatabase>();
    database->rootPath = "Characters/";
    // Mira is listed with the path "Characters/Mira", which starts with rootPath, while her
    // template is registered as "StoryDialog_Characters/Mira".
    for (const auto& character : Characters)
        database->assetBundlesData.push_back(
            {character.id, BundleId, std::string("Characters/") + character.id});
    database->localBundles.push_back(BundleId);
    return database;
}

std::vector<std::string> ShippedDialogCharacters::CharacterIds() {
    std::vector<std::string> ids;
    for (const auto& character : Characters)
        ids.emplace_back(character.id);
    return ids;
}

std::vector<std::string> ShippedDialogCharacters::PortholeExpressions() {
    return {Porthole.begin(), Porthole.end()};
}

std::vector<std::string> ShippedDialogCharacters::SpriteExpressions() {
    return {Faces.begin(), Faces.end()};
}

void ShippedDialogCharacters::RegisterTemplates() {
    RegisterDialogViewTemplates(); // the character's components copy as the view's do
    for (const auto& character : Characters) {
        const std::string path = std::string(BundleId) + "/" + character.id;
        // The builder holds its own copy of the row, and the id inside points to a string literal,
        // so it can run long after this loop has ended.
        Engine::ObjectTemplates::RegisterIfAbsent(
            path, [character](Engine::GameObject& root) { BuildCharacter(root, character); });
    }
}

} // namespace Client::StoryDialogView
