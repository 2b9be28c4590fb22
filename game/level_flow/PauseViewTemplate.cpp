/*
 * Builds the pause screen's object tree in code and registers the builder under the view's path,
 * so the screen is only put together when the template is used. The builder makes the canvas and
 * the view component first, then an input-blocking panel, the four-item icon menu, the caption,
 * the resume button and two cheat buttons. Icons come from text drawings turned into small
 * textures. Three of the menu items are then wired as settings switches with an overlay for the
 * off state. The finished buttons are handed to the view component, which runs the screen from
 * there.
 */
#include "game/level_flow/PauseView.h"
#include "game/settings/SettingsToggles.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/buttons/ToggleButtonVisuals.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <array>
#include <string>

namespace Client::LevelFlow {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Used both for the number of rows in a glyph and for the characters read from each row, and also
// for the texture's width and height, so the drawings and this number have to change together.
constexpr int kGlyphSize = 16;
using Glyph = std::array<const char*, kGlyphSize>;

// The menu shows icons only (its texts are hidden when it opens), so each item carries one.
// Drawn top row first; '#' is ink.
constexpr Glyph kHome = {"       ##       ", "      ####      ", "     ######     ", "    ########    ",
                         "   ##########   ", "  ############  ", " ############## ", "################",
                         "  ############  ", "  ############  ", "  ####    ####  ", "  ####    ####  ",
                         "  ####    ####  ", "  ####    ####  ", "  ####    ####  ", "                "};
constexpr Glyph kMusic = {"      ##########", "      ##########", "      ##      ##", "      ##      ##",
                          "      ##      ##", "      ##      ##", "      ##      ##", "      ##      ##",
                          "      ##      ##", "      ##      ##", "      ##   #####", "  #####   ######",
                          " ######   ######", " ######    #### ", "  ####          ", "                "};
// Some rows here have 15 characters. The read at index 15 then lands on the string's terminating
// null, which is not '#', so that pixel stays clear. A row shorter than that would be read past
// its end.
constexpr Glyph kSound = {"        #       ", "       ##       ", "      ###    #  ", "     ####  #  # ",
                          "#########   #  #", "#########  #  #",  "#########  #  #",  "#########  #  #",
                          "#########  #  #",  "#########  #  #",  "#########   #  #", "     ####  #  # ",
                          "      ###    #  ", "       ##       ", "        #       ", "                "};
constexpr Glyph kHaptics = {"    ########    ", "    #      #    ", "#   # #### #   #", "# # # #### # # #",
                            "# # # #### # # #", "# # # #### # # #", "# # # #### # # #", "# # # #### # # #",
                            "# # # #### # # #", "# # # #### # # #", "# # # #### # # #", "#   # #### #   #",
                            "    #      #    ", "    #  ##  #    ", "    ########    ", "                "};

// Across a switched-off item: a bar from the top left to the bottom right.
constexpr Glyph kOff = {"##              ", "###             ", " ###            ", "  ###           ",
                        "   ###          ", "    ###         ", "     ###        ", "      ###       ",
                        "       ###      ", "        ###     ", "         ###    ", "          ###   ",
                        "           ###  ", "            ### ", "             ###", "              ##"};

// Each call creates a new texture and sprite; nothing is cached, so the off bar is drawn once per
// switch.
std::shared_ptr<Engine::Sprite> GlyphSprite(const std::string& name, const Glyph& glyph) {
    auto texture = std::make_shared<Engine::Texture2D>(kGlyphSize, kGlyphSize);
    // Point filtering keeps the edges of the 16-pixel drawing hard when it is stretched over a
    // much larger item.
    texture->SetFilterMode(Engine::FilterMode::Point);
    // Glyph rows run downwards while texture rows run upwards, so y is flipped: row 0 is written
    // to texture row 15 and row 15 to texture row 0. Ink and background are both white and differ
    // only in alpha, which leaves the visible colour to the panel that carries the sprite.
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x)
            texture->SetPixel(x, kGlyphSize - 1 - y,
                              glyph[y][x] == '#' ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
    // The pixels are applied before the sprite is created from the texture.
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, kGlyphSize, kGlyphSize), {0.5f, 0.5f},
                                         static_cast<float>(kGlyphSize));
    sprite->SetName(name);
    return sprite;
}

// The anchors leave an 18% margin on each side, so the icon covers 64% of its parent. On a parent
// 150 units wide that is 96 units, or 6 units for each glyph pixel.
void AddIcon(Engine::GameObject& item, const std::string& name, const Glyph& glyph) {
    Engine::GameObject* icon = Child(item, "Icon", {0.18f, 0.18f}, {0.82f, 0.82f});
    Panel(*icon, Color(1, 1, 1))->SetSprite(GlyphSprite(name, glyph));
}

// The settings items switch their setting themselves: the settings switches bind to whatever
// view they sit on. Switched off, an item is dimmed and crossed out.
template <class Switch> void MakeSettingsSwitch(const ButtonParts& item) {
    // All parts go on the item's pivot object, so the switch, the toggle and its visuals sit
    // together and scale or move with the item.
    auto* toggle = item.pivot->AddComponent<Code::UI::ToggleButton>();
    toggle->button = item.button;
    // The overlay covers the whole item, and the cross is its child, so activating or hiding this
    // one object changes both.
    Engine::GameObject* off = Child(*item.pivot, "Off", {0, 0}, {1, 1});
    // Neither the dimming panel nor the bar takes raycasts, so the overlay does not catch the tap
    // meant to switch the setting on again.
    Panel(*off, Color(0.05f, 0.05f, 0.1f, 0.55f))->SetRaycastTarget(false);
    Engine::GameObject* cross = Child(*off, "Cross", {0.1f, 0.1f}, {0.9f, 0.9f});
    auto* bar = Panel(*cross, Color(0.95f, 0.25f, 0.2f));
    bar->SetSprite(GlyphSprite("PauseMenu_Off", kOff));
    bar->SetRaycastTarget(false);
    // Hidden from the start: the item looks switched on until the visuals component activates the
    // overlay.
    off->SetActive(false);
    auto* visuals = item.pivot->AddComponent<Code::UI::ToggleButtonVisualStates>();
    visuals->offState = off;
    toggle->visuals = visuals;
    // The switch is added last, when the toggle already has its button and visuals. The toggle is
    // assigned after AddComponent returns, so the switch's constructor cannot use it.
    item.pivot->AddComponent<Switch>()->toggleButton = toggle;
}

// Sizes are in the canvas's reference resolution (1284 by 2778); the view places the menu itself.
void BuildPauseView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<PauseView>();

    // This panel fills the screen and has a button of its own, to which no click handler is
    // attached here.
    Engine::GameObject* blockInput = Child(root, "BlockInput", {0, 0}, {1, 1});
    Panel(*blockInput, Color(0, 0, 0, 1));
    blockInput->AddComponent<Engine::UI::Button>();

    // Anchored to the bottom centre. Four items of 150 units stacked need 600 of the 640 units of
    // height, and the 180 units of width leave 15 on each side of an item.
    Engine::GameObject* indent = Child(root, "Indent", {0.5f, 0}, {0.5f, 0}, {180, 640});
    Panel(*indent, Color(0.2f, 0.24f, 0.42f, 0.9f));
    Label(*Child(*indent, "Texts", {0, 0}, {1, 1}), "Caption", "Paused", 40, Color(1, 1, 1));
    const Color faces[] = {Color(0.85f, 0.35f, 0.25f), Color(0.3f, 0.55f, 0.85f), Color(0.35f, 0.7f, 0.45f),
                           Color(0.75f, 0.6f, 0.25f)};
    const char* captions[] = {"Home", "Music", "Sound", "Haptics"};
    const Glyph* glyphs[] = {&kHome, &kMusic, &kSound, &kHaptics};
    // The faces, captions and glyphs below have four entries each and share the index of
    // MenuItemNames, and items 1 to 3 are used by number afterwards. The list of names therefore
    // has to hold exactly four, in the order home, music, sound, haptics.
    std::array<ButtonParts, PauseView::MenuItemNames.size()> items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Every item gets the same offset and anchor height, so they lie on top of one another
        // until the view arranges them.
        items[i] = ViewTemplates::Button(*indent, PauseView::MenuItemNames[i], {150, 150}, {0, 0}, 1.0f,
                                         faces[i], captions[i]);
        AddIcon(*items[i].pivot, std::string("PauseMenu_") + captions[i], *glyphs[i]);
    }
    // Item 0, the home button, gets no switch. Reordering the names means changing these indices
    // too.
    MakeSettingsSwitch<Code::Settings::MusicToggleButton>(items[1]);
    MakeSettingsSwitch<Code::Settings::SoundEffectsToggleButton>(items[2]);
    MakeSettingsSwitch<Code::Settings::HapticsToggleButton>(items[3]);

    // The way back to the board that reads as one, in the middle of the screen.
    Engine::GameObject* caption = Child(root, "Caption", {0.1f, 0.6f}, {0.9f, 0.66f});
    Label(*caption, "Label", "Paused", 96, Color(1, 1, 1));
    // The view knows this button as its closeButton: resuming the game is the same as closing the
    // screen.
    view->closeButton = ViewTemplates::Button(root, "ResumeButton", {560, 170}, {0, 0}, 0.52f,
                                              Color(0.3f, 0.62f, 0.35f), "Resume")
                            .button;

    // The two cheat buttons are built unconditionally. Their centres are 300 units apart and each
    // is 200 wide, which leaves a gap of 100 between them.
    view->cheatCompleteLevelButton = ViewTemplates::Button(root, "CheatCompleteLevelButton", {200, 100},
                                                           {-150, 0}, 0.9f, Color(0.3f, 0.6f, 0.3f), "Win")
                                         .button;
    view->cheatFailLevelButton = ViewTemplates::Button(root, "CheatFailLevelButton", {200, 100}, {150, 0},
                                                       0.9f, Color(0.6f, 0.3f, 0.3f), "Lose")
                                     .button;
}

} // namespace

void RegisterPauseViewTemplate() {
    // A template already registered under this path is kept, so another one can take its place by
    // registering first, and repeated calls do not register twice.
    if (!Engine::ObjectTemplates::Contains(PauseViewPath))
        Engine::ObjectTemplates::Register(PauseViewPath, &BuildPauseView);
}

} // namespace Client::LevelFlow
