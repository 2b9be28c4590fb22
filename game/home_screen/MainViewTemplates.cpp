#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "game/home_screen/MainView.h"
#include "game/level_flow/LivesRefill.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "game/settings/SettingsView.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profiles/ProfileButton.h"
#include "ui/audio/GameSounds.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/progress_bars/ProgressBar.h"
#include "ui/safe_area/SafeArea.h"
#include "ui/timers/UITimer.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::MainFlow {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

Engine::Gradient TwoColours(Color top, Color bottom) {
    Engine::Gradient gradient;
    gradient.SetKeys({{bottom, 0.0f}, {top, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return gradient;
}

LevelButton* BuildLevelButton(Engine::GameObject& parent) {
    Engine::GameObject* root = Child(parent, "LevelButton", {0.15f, 0.38f}, {0.85f, 0.52f});
    auto* background = root->AddComponent<KorvaneModules::KorvaneUI::LumaImage>();
    background->SetColor(Color(0.95f, 0.95f, 0.95f));
    root->AddComponent<Engine::UI::Button>();
    auto* button = root->AddComponent<LevelButton>();
    button->fade = root->AddComponent<Engine::UI::CanvasGroup>();
    button->background = background;
    button->normalGradient = TwoColours(Color(0.45f, 0.78f, 0.35f), Color(0.22f, 0.55f, 0.2f));
    button->hardGradient = TwoColours(Color(0.9f, 0.42f, 0.32f), Color(0.65f, 0.2f, 0.16f));
    button->superHardGradient = TwoColours(Color(0.62f, 0.36f, 0.85f), Color(0.38f, 0.16f, 0.6f));

    Engine::GameObject* info = Child(*root, "LevelInfoLabels", {0, 0}, {1, 1});
    button->levelInfoLabels = info;
    Engine::GameObject* number = Child(*info, "LevelNumber", {0, 0.4f}, {1, 1});
    button->levelNumberLabel = Label(*number, "Label", "Level 1", 110, Color(1, 1, 1));
    Engine::GameObject* difficulty = Child(*info, "Difficulty", {0, 0.05f}, {1, 0.4f});
    button->difficultyLabel = Label(*difficulty, "Label", "", 64, Color(1, 0.95f, 0.8f));

    Engine::GameObject* soon = Child(*root, "MoreLevelsSoon", {0, 0}, {1, 1});
    Label(*soon, "Label", "More levels soon", 72, Color(1, 1, 1));
    soon->SetActive(false);
    button->moreLevelsSoonLabel = soon;

    Engine::GameObject* tag = Child(*root, "MultiplierTag", {0.78f, 0.7f}, {1.05f, 1.15f});
    Panel(*tag, Color(0.98f, 0.78f, 0.2f));
    button->multiplierLabel = Label(*tag, "Label", "", 64, Color(0.35f, 0.2f, 0.05f));
    tag->SetActive(false);
    button->multiplierTag = tag;
    return button;
}

StoryButton* BuildStoryButton(Engine::GameObject& parent) {
    Engine::GameObject* root = Child(parent, "StoryButton", {0.2f, 0.24f}, {0.8f, 0.34f});
    root->AddComponent<Engine::UI::Image>()->SetColor(Color(0.3f, 0.45f, 0.72f));
    auto* engineButton = root->AddComponent<Engine::UI::Button>();
    auto* button = root->AddComponent<StoryButton>();
    button->button = engineButton;

    Engine::GameObject* progress = Child(*root, "StoryProgress", {0, 0}, {1, 1});
    button->storyProgressPivot = progress;
    button->dayLabel =
        Label(*Child(*progress, "Day", {0, 0.5f}, {1, 1}), "Label", "Day 1", 64, Color(1, 1, 1));
    Engine::GameObject* barObject = Child(*progress, "ProgressBar", {0.1f, 0.12f}, {0.9f, 0.45f});
    Panel(*barObject, Color(0.15f, 0.22f, 0.38f));
    Engine::GameObject* fill = Child(*barObject, "Fill", {0, 0}, {1, 1});
    auto* fillImage = Panel(*fill, Color(0.98f, 0.78f, 0.2f));
    // The day fills from the left, one straight edge, as the tasks get done.
    fillImage->SetType(Engine::UI::Image::Type::Filled);
    fillImage->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fillImage->SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
    auto* bar = barObject->AddComponent<KorvaneModules::KorvaneUI::FilledProgressBar>();
    bar->filledImage = fillImage;
    bar->text = Label(*barObject, "Text", "", 48, Color(1, 1, 1));
    button->progressBar = bar;

    Engine::GameObject* chapter = Child(*root, "NewChapter", {0, 0}, {1, 1});
    button->newChapterLabel = Label(*chapter, "Label", "New chapter soon", 64, Color(1, 1, 1));
    chapter->SetActive(false);
    button->newChapterPivot = chapter;
    return button;
}

// A counter of one item: its caption over the amount the inventory keeps current.
Client::InventoryItems::InventoryWidget* Counter(Engine::GameObject& root, const std::string& item,
                                                 const std::string& caption, Color text) {
    Label(*Child(root, "Caption", {0, 0.55f}, {1, 1}), "Label", caption, 34, text);
    auto* counter = root.AddComponent<Client::InventoryItems::InventoryWidget>();
    counter->item = item;
    counter->amountLabel = Label(*Child(root, "Amount", {0, 0}, {1, 0.6f}), "Label", "0", 52, text);
    counter->collectPosition = root.transform();
    return counter;
}

// The star bank shows the stars to spend on the story.
StarBankButton* BuildStarBankButton(Engine::GameObject& parent) {
    Engine::GameObject* root = Child(parent, "StarBankButton", {0.02f, 0.12f}, {0.25f, 0.88f});
    root->SetActive(false);
    root->AddComponent<Engine::UI::Image>()->SetColor(Color(0.98f, 0.78f, 0.2f));
    auto* engineButton = root->AddComponent<Engine::UI::Button>();
    Counter(*root, "Star", "Stars", Color(0.35f, 0.2f, 0.05f));
    auto* button = root->AddComponent<StarBankButton>();
    button->button = engineButton;
    root->SetActive(true);
    return button;
}

// Lives with the time to the next one; a tap opens the lives screen and its refill.
void BuildLivesCounter(Engine::GameObject& topBar) {
    Engine::GameObject* root = Child(topBar, "LivesCounter", {0.27f, 0.12f}, {0.51f, 0.88f});
    root->SetActive(false); // the widgets' settings are in place before they wake
    root->AddComponent<Engine::UI::Image>()->SetColor(Color(0.85f, 0.28f, 0.38f));
    auto* engineButton = root->AddComponent<Engine::UI::Button>();
    const Color white(1, 1, 1);
    Label(*Child(*root, "Caption", {0, 0.55f}, {0.7f, 1}), "Label", "Lives", 34, white);
    auto* lives = root->AddComponent<Client::InventoryItems::LivesInventoryWidget>();
    lives->item = "Life";
    lives->amountLabel = Label(*Child(*root, "Amount", {0, 0.05f}, {0.35f, 0.6f}), "Label", "0", 52, white);
    lives->collectPosition = root->transform();
    Engine::GameObject* timer = Child(*root, "Timer", {0.35f, 0.05f}, {1, 0.6f});
    auto* countdown = timer->AddComponent<Client::Ui::UITimer>();
    countdown->timerLabel = Label(*timer, "Label", "", 34, white);
    lives->timer = countdown;
    lives->timerLabel = countdown->timerLabel;
    Engine::GameObject* plus = Child(*root, "Plus", {0.72f, 0.55f}, {0.98f, 0.98f});
    Panel(*plus, Color(0.3f, 0.7f, 0.3f));
    Label(*plus, "Label", "+", 40, white);
    lives->plusButton = plus;
    Engine::GameObject* unlimited = Child(*root, "Unlimited", {0, 0.05f}, {0.35f, 0.6f});
    Label(*unlimited, "Label", "oo", 52, white);
    unlimited->SetActive(false);
    lives->unlimitedIcon = unlimited;
    root->AddComponent<Client::LivesRefill::LivesRefillWidget>()->inventoryButton = engineButton;
    root->SetActive(true);
}

void BuildCoinCounter(Engine::GameObject& topBar) {
    Engine::GameObject* root = Child(topBar, "CoinCounter", {0.53f, 0.12f}, {0.77f, 0.88f});
    root->SetActive(false);
    root->AddComponent<Engine::UI::Image>()->SetColor(Color(0.95f, 0.85f, 0.45f));
    Counter(*root, "Coin", "Coins", Color(0.35f, 0.25f, 0.05f));
    root->SetActive(true);
}

// The settings screen's own button component, so the screen opens from here as from anywhere.
void BuildSettingsButton(Engine::GameObject& topBar) {
    Engine::GameObject* slot = Child(topBar, "SettingsButton", {0.79f, 0.15f}, {0.98f, 0.85f});
    // As in a template, the component's button is set before it wakes up.
    slot->SetActive(false);
    slot->AddComponent<Engine::UI::Image>()->SetColor(Color(0.85f, 0.88f, 0.92f));
    Label(*slot, "Label", "Settings", 34, Color(0.2f, 0.25f, 0.35f));
    auto* engineButton = slot->AddComponent<Engine::UI::Button>();
    slot->AddComponent<Code::Settings::SettingsButton>()->button = engineButton;
    slot->SetActive(true);
}

// The player's own profile, under the settings button.
void BuildProfileButton(Engine::GameObject& parent) {
    Engine::GameObject* slot = Child(parent, "ProfileButton", {0.8f, 0.84f}, {0.98f, 0.91f});
    slot->SetActive(false);
    slot->AddComponent<Engine::UI::Image>()->SetColor(Color(0.95f, 0.8f, 0.55f));
    Label(*slot, "Label", "Profile", 34, Color(0.35f, 0.2f, 0.1f));
    auto* engineButton = slot->AddComponent<Engine::UI::Button>();
    slot->AddComponent<Client::Profiles::ProfileButton>()->button = engineButton;
    slot->SetActive(true);
}

// One column of side buttons hung from its top corner on the given side (0 left, 1 right).
Engine::Transform* BuildSideButtonColumn(Engine::GameObject& parent, const char* id, Engine::Vector2 min,
                                         Engine::Vector2 max, float side) {
    Engine::GameObject* column = Child(parent, id, min, max);
    column->GetComponent<Engine::UI::RectTransform>()->SetPivot({side, 1});
    column->transform()->SetLocalScale({0.69f, 0.69f, 1});
    auto* stack = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
    stack->childControlWidth = true;
    stack->childControlHeight = false;
    // Stacked from the top at the spacing: slots grown to fill the column spread the buttons
    // when a feature ends, and its place shows as a gap.
    stack->childForceExpandHeight = false;
    stack->spacing = 60;
    column->AddComponent<KorvaneModules::FeatureSideButtons::FeatureSideButtonContainer>()->categoryId = id;
    return column->transform();
}

// The three home buttons, with the tab bar along the bottom. Nothing covers the middle: the
// decoration map shows through, and touches there reach it.
void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Client::Audio::GameSounds::AddMusic(root, Client::Audio::GameSounds::HomeMusic());
    // Everything a player taps stays clear of the notch and the home bar.
    Engine::GameObject* safe = Child(root, "SafeArea", {0, 0}, {1, 1});
    safe->AddComponent<KorvaneModules::KorvaneUI::SafeArea>();

    Engine::GameObject* topBar = Child(*safe, "TopBar", {0, 0.92f}, {1, 1});
    Panel(*topBar, Color(0.2f, 0.3f, 0.45f, 0.85f));
    auto* view = root.AddComponent<MainView>();
    view->starBankButton = BuildStarBankButton(*topBar);
    BuildLivesCounter(*topBar);
    BuildCoinCounter(*topBar);
    BuildSettingsButton(*topBar);
    BuildProfileButton(*safe);

    view->levelButton = BuildLevelButton(*safe);
    view->storyButton = BuildStoryButton(*safe);
    // Past the last level, the end-of-content league puts its round and its Enter and Play buttons
    // here, between the story button and the tab bar: above the level button they stood over the
    // map's task marker, where the camera brings the story's next task.
    Child(*safe, "EocTournamentButtons", {0.1f, 0.085f}, {0.9f, 0.235f})
        ->AddComponent<Client::EocTournament::EocTournamentMainViewButtonsInstantiator>();

    // The features' side buttons stack down the left edge, under the top bar, and the sales down
    // the right, under the profile button: a day's offer keeps its button however many events run.
    // A button's caption hangs up to 36 units under it, and the spacing leaves a tenth of a button
    // between it and the next button (at 48 a caption all but touched it). Six buttons (the most
    // the left column holds) with their captions are 1536 units tall, more than lies between the
    // top bar and the level button: the columns are drawn at 0.69 from their top edge.
    view->featuresLeft = BuildSideButtonColumn(*safe, "FeaturesLeft", {0.02f, 0.53f}, {0.2f, 0.915f}, 0);
    view->featuresRight = BuildSideButtonColumn(*safe, "FeaturesRight", {0.8f, 0.53f}, {0.98f, 0.83f}, 1);

    Engine::GameObject* tabBar = Child(*safe, "TabBar", {0, 0}, {1, 0.08f});
    Panel(*tabBar, Color(0.2f, 0.3f, 0.45f));
    Engine::GameObject* tabs = Child(*tabBar, "Tabs", {0, 0}, {1, 1});
    auto* layout = tabs->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    auto* navigation = tabBar->AddComponent<MainFlowTabs::TabsNavigationBar>();
    navigation->tabsContainer = tabs->transform();
}

void BuildMainTabButton(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 1}, {60, 0});
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    root.AddComponent<Engine::UI::Button>();
    auto* button = root.AddComponent<MainFlowTabs::MainFlowTabButton>();
    Engine::GameObject* selected = Child(root, "Selected", {0, 0}, {1, 1});
    Panel(*selected, Color(0.3f, 0.45f, 0.68f));
    Label(*selected, "Label", "Home", 56, Color(1, 1, 1));
    Engine::GameObject* deselected = Child(root, "Deselected", {0, 0}, {1, 1});
    Label(*deselected, "Label", "Home", 56, Color(0.75f, 0.8f, 0.88f));
    button->selectedRoot = selected;
    button->deselectedRoot = deselected;
}

} // namespace

void RegisterMainViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(MainViewPath))
        Engine::ObjectTemplates::Register(MainViewPath, &BuildMainView);
    if (!Engine::ObjectTemplates::Contains(MainTabButtonPath))
        Engine::ObjectTemplates::Register(MainTabButtonPath, &BuildMainTabButton);
}

} // namespace Client::MainFlow
