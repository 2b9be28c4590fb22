/*
 * Builds the visual board and a template for each catalogued piece in code, and registers them by
 * path together with the component types they use. RegisterVisualBoardTemplates is the way in; it
 * stores builder functions, which fill in the root object they are given. CataloguedPieceIds feeds
 * both the template loop and the piece collection in BoardSettings, so the two stay in step.
 * Normal pieces share one settings object with a themed sprite collection, while the other pieces
 * get a single sprite drawn from their id.
 */
#include "board/visuals/placeholder_art/VisualBoardTemplates.h"

#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/background/VisualBoardBackground.h"
#include "board/visuals/board/ForceSystem.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/invalid_tap/InvalidTapReactions.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/GoalTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/sound_effects/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace BoardEngine {

namespace {

// The one theme the placeholder icons carry besides the plain look.
constexpr const char* NightTheme = "Night";

// Built on the first call and kept for the whole run, so every normal piece template shares the
// same sprites and colour table. It can be static because it holds no template objects, unlike
// BoardSettings.
std::shared_ptr<VisualNormalPieceSettings> NormalPieceSettings() {
    static const auto settings = [] {
        auto s = std::make_shared<VisualNormalPieceSettings>();
        s->normalPieceCollection = PlaceholderArt::NormalPieceSprites({NightTheme});
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
            s->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return s;
    }();
    return settings;
}

// One per built template: its cache holds template objects, which live no longer than the
// engine run that built them.
std::shared_ptr<VisualBoardSettings> BoardSettings() {
    auto settings = std::make_shared<VisualBoardSettings>();
    std::vector<VisualPieceCollection::VisualPieceList> lists;
    // Each id gets a list of its own with a single entry made from that id, so the twelve
    // catalogued ids give twelve lists.
    for (const std::string& id : CataloguedPieceIds())
        lists.push_back({VisualPieceEntry{{id, id}}, {}});
    settings->visualPieceCollection = std::make_shared<VisualPieceCollection>(std::move(lists));
    return settings;
}

// Leaves the renderer without a sprite, unlike BuildPlainPiece: the template carries only the
// collection and the settings. Both come from the same shared object, so they cannot disagree.
void BuildNormalPiece(Engine::GameObject& root) {
    root.AddComponent<VisualPiece>(VisualBoard::NORMAL_PIECE_ID);
    root.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = root.AddComponent<VisualSprite>();
    sprite->SetCollection(NormalPieceSettings()->normalPieceCollection);
    root.AddComponent<VisualNormalPiece>()->SetSettings(NormalPieceSettings());
}

// The id picks the look and also names the sprite. The missing-piece template comes through here
// with "Missing", so LookOf is also asked about an id outside the catalogue.
void BuildPlainPiece(Engine::GameObject& root, const std::string& id) {
    root.AddComponent<VisualPiece>(id);
    root.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        PlaceholderArt::MakeSprite(PlaceholderArt::LookOf(id), id));
}

// Everything lands on the one root: the settings made for this build, then the board's own
// systems, then whatever the background and the goals add.
void BuildVisualBoard(Engine::GameObject& root) {
    root.AddComponent<VisualBoard>()->SetSettings(BoardSettings());
    root.AddComponent<VisualMovementSettings>();
    root.AddComponent<ForceSystem>()->radialForceMaxDistance = 2.5f;
    root.AddComponent<VisualNormalPieceSystem>();
    root.AddComponent<VisualClusteringSystem>();
    root.AddComponent<SoundEffectSystem>();
    BoardBackgroundArt::AddBoardBackground(root);
    GoalTemplates::AddBoardSystems(root);
}

} // namespace

// The list is static, so the returned reference stays valid between calls. An id added here gets a
// collection entry and a template; without a case of its own in the registration loop it is built
// as a plain piece.
const std::vector<std::string>& CataloguedPieceIds() {
    static const std::vector<std::string> ids{"n",   "h",    "b",      "m",     "p",        "PropellerSeeker",
                                              "Box", "Box2", "Bubble", "Crate", "BigBlock", "Wall"};
    return ids;
}

// Works in two halves. The component types and the goal templates down to the check are registered
// on every call; what follows runs only while the board template is not yet registered.
void RegisterVisualBoardTemplates() {
    Engine::ComponentTypes::Register<VisualBoard>("VisualBoard");
    Engine::ComponentTypes::Register<VisualPiece>("VisualPiece");
    Engine::ComponentTypes::Register<VisualMovementSettings>("VisualMovementSettings");
    Engine::ComponentTypes::Register<PrewarmPoolInstances>("PrewarmPoolInstances");
    Engine::ComponentTypes::Register<ForceSystem>("ForceSystem");
    Engine::ComponentTypes::Register<RadialForceBlocker>("RadialForceBlocker");
    Engine::ComponentTypes::Register<VisualSprite>("VisualSprite");
    Engine::ComponentTypes::Register<VisualNormalPiece>("VisualNormalPiece");
    Engine::ComponentTypes::Register<VisualNormalPieceSystem>("VisualNormalPieceSystem");
    Engine::ComponentTypes::Register<VisualClusteringSystem>("VisualClusteringSystem");
    Engine::ComponentTypes::Register<SoundEffectSystem>("SoundEffectSystem");
    Engine::ComponentTypes::Register<VisualBoardBackground>("VisualBoardBackground");
    Engine::ComponentTypes::Register<CustomInputSqueeze>("CustomInputSqueeze");
    Engine::ComponentTypes::Register<CustomInputVisualsNoReaction>("CustomInputVisualsNoReaction");
    Engine::ComponentTypes::Register<CustomPerHpInputShake>("CustomPerHpInputShake");
    Engine::ComponentTypes::Register<LargePiecesInputShake>("LargePiecesInputShake");
    Engine::ComponentTypes::Register<SmallPiecesInputShake>("SmallPiecesInputShake");
    Engine::ComponentTypes::Register<SpineAnimationInvalidInputVisual>("SpineAnimationInvalidInputVisual");

    // Comes before the early return, so repeated calls reach it too and it has to cope with that.
    GoalTemplates::Register();
    // Registering again would destroy template objects that pools and catalogues still key on.
    if (Engine::ObjectTemplates::Contains(VisualBoard::TemplatePath)) return;
    // This path is the marker the check above looks for, so one entry stands for the whole block
    // below. A template added before the check would be registered again on each call.
    Engine::ObjectTemplates::Register(VisualBoard::TemplatePath, &BuildVisualBoard);
    for (const std::string& id : CataloguedPieceIds()) {
        // The path is the collection's prefix followed by the id, so "Box" is registered under
        // PATH + "Box". Changing an id therefore changes the path of its template.
        const std::string path = std::string(VisualPieceCollection::PATH) + id;
        if (id == VisualBoard::NORMAL_PIECE_ID)
            Engine::ObjectTemplates::Register(path, &BuildNormalPiece);
        else
            Engine::ObjectTemplates::Register(path,
                                              [id](Engine::GameObject& root) { BuildPlainPiece(root, id); });
    }
    // These types sit behind the check, so they are registered in the same pass as the templates
    // and not on later calls.
    Engine::ComponentTypes::Register<DummyBoardEffect>("DummyBoardEffect");
    Engine::ComponentTypes::Register<VisualPieceHider>("VisualPieceHider");
    Engine::ComponentTypes::Register<VisualHideOnDeathSequence>("VisualHideOnDeathSequence");
    Engine::ComponentTypes::Register<VisualLayoutElement>("VisualLayoutElement");
    Engine::ObjectTemplates::Register(VisualBoard::DummyBoardEffectPath, [](Engine::GameObject& root) {
        root.AddComponent<DummyBoardEffect>();
    });
    // Uses the plain builder, so the VisualPiece on this template carries the id "Missing" and not
    // the id that was asked for.
    Engine::ObjectTemplates::Register(VisualBoardSettings::MissingPieceTemplate,
                                      [](Engine::GameObject& root) { BuildPlainPiece(root, "Missing"); });
}

// Fits the signature that passes a type registry. The argument is ignored, since registration goes
// through Engine::ComponentTypes and Engine::ObjectTemplates.
void RegisterVisualBoardTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& /*registry*/) {
    RegisterVisualBoardTemplates();
}

} // namespace BoardEngine
