/*
 * Shows the dialog that comes before a level, with its title, difficulty tag, booster buttons and
 * reward preview, and raises signals for the player's clicks. A booster click travels from the row
 * widget through BoostersRowButtons to the view's own signal. Initialize sets up the boosters and
 * stores the reward widget factory, so it has to run before Refresh for rewards to appear.
 * TearDown undoes the booster part and leaves the play and back listeners alone. The builder near
 * the end makes the dialog in code and wires its parts into the view.
 */
#include "game/level_session/pre_level/PreLevelView.h"

#include "core/localization/L.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "game/level_progress/LevelPlayingContextIdentifiers.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Client::LevelSessionClient {

namespace {

// The playing context keeps its parts lower-cased.
bool SameDifficulty(std::string_view a, std::string_view b) {
    // This form of equal takes both ends, so lengths must match too: "Hard" equals "hard", but
    // "superhard" does not. The casts matter because tolower is undefined for negative values
    // other than EOF, which a signed char can hold.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

using KorvaneModules::GameItems::GameItemAmount;

void RewardsPreviewWidget::Refresh(const std::vector<GameItemAmount>& rewards,
                                   Rewards::IRewardWidgetFactory* factory,
                                   const std::vector<std::string>& countedAtTheEnd) {
    if (Engine::UI::Text* label = countedAtTheEndLabel.get()) {
        // One a line: two side by side wrapped mid-phrase.
        std::string text;
        // The break is added only once the text holds something, so "a" and "b" give two lines
        // with no blank one at either end. An empty list gives an empty text, which clears what an
        // earlier refresh wrote.
        for (const std::string& line : countedAtTheEnd)
            text += (text.empty() ? "" : "\n") + line;
        label->SetText(text);
    }
    Engine::Transform* container = rewardsContainer.get();
    // The label above is updated even when this returns; only the reward widgets need both the
    // factory and the container.
    if (factory == nullptr || container == nullptr) return;
    // Counting down keeps the remaining indices valid whether or not Destroy detaches a child at
    // once: with three children, i runs 2, 1, 0.
    for (int i = container->childCount(); i-- > 0;)
        Engine::Object::Destroy(container->GetChild(i)->gameObject());
    for (const GameItemAmount& reward : rewards) {
        // A null widget means the item has nothing to show, and the loop goes on to the next
        // reward.
        if (Rewards::RewardWidget* widget = factory->GetConfiguredRewardWidget(reward.Id, reward.Amount))
            widget->transform()->SetParent(container, /*worldPositionStays=*/false);
    }
}

// Reads the button references, so the template must have set them by the time this runs. A
// template that lacks one of the buttons just gets no listener for it.
void PreLevelView::Awake() {
    CanvasView::Awake();
    if (Engine::UI::Button* play = playButton.get())
        buttonClicks_[0] = play->onClick().AddListener([this] { PlayLevelButtonClicked(); });
    if (Engine::UI::Button* back = backButton.get())
        buttonClicks_[1] = back->onClick().AddListener([this] { GoBackButtonClicked(); });
}

void BoostersRowButtons::Setup(
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& boosters,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
    std::shared_ptr<Engine::GameObject> buttonTemplate) {
    KorvaneModules::Boosters::GameCore::BoostersContainerWidget* row = row_.get();
    // Without a row or a button template there is nothing to fill, so this returns before
    // subscribing and no click is passed on.
    if (row == nullptr || buttonTemplate == nullptr) return;
    // Listeners attach to clicked_ rather than to the row, so they need not know which widget the
    // buttons sit in.
    clicks_ = row->BoosterButtonClicked().Subscribe(
        [this](const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster) {
            clicked_.Raise(booster);
        });
    row->Setup(boosters, controllerFactory, *buttonTemplate);
}

void BoostersRowButtons::TearDown() {
    // The subscription goes first, so nothing the row does while tearing down is passed on as a
    // click.
    clicks_.Reset();
    if (KorvaneModules::Boosters::GameCore::BoostersContainerWidget* row = row_.get()) row->TearDown();
}

void PreLevelView::Initialize(
    const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& boosters,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory,
    std::shared_ptr<Engine::GameObject> buttonTemplate,
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    // Buttons set in code take precedence; the template's row is wrapped only when there are none.
    // The wrapper stays in the member, so a later Initialize uses it again.
    if (!boostersContainer && boostersRow)
        boostersContainer = std::make_shared<BoostersRowButtons>(boostersRow);
    if (boostersContainer) {
        // Subscribed before Setup, so the view is already listening when the first button exists.
        containerClicks_ = boostersContainer->BoosterButtonClicked().Subscribe(
            [this](const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster) {
                boosterButtonClicked_.Raise(booster);
            });
        boostersContainer->Setup(boosters, std::move(controllerFactory), std::move(buttonTemplate));
    }
    // Kept for Refresh, which lends the preview a plain pointer for the length of the call; until
    // this is set, that pointer is null and no rewards are drawn.
    rewardWidgetFactory_ = std::move(rewardWidgetFactory);
}

void PreLevelView::Refresh(PreLevelViewData data) {
    // A title that is set wins even if it is empty. Otherwise the text is looked up first and the
    // number put in afterwards, so a translation must keep the {0}: "Level {0}" with level 12
    // reads "Level 12".
    if (Engine::UI::Text* title = titleLabel.get())
        title->SetText(data.Title ? *data.Title : System::Format(L::Get(titleText), data.CurrentLevelNumber));
    if (RewardsPreviewWidget* preview = rewardsPreviewWidget.get())
        preview->Refresh(data.Rewards, rewardWidgetFactory_.get(), data.CountedAtTheEnd);
    using Difficulties = Client::LevelProgress::LevelDifficultyIdentifiers;
    // The tag holds the text to look up, or stays empty for a difficulty that is neither of the
    // two.
    const std::string tag = SameDifficulty(data.Difficulty, Difficulties::SuperHard) ? superHardText
                            : SameDifficulty(data.Difficulty, Difficulties::Hard)    ? hardText
                                                                                     : std::string();
    // The empty tag skips the lookup, and the next line then hides the whole ribbon, so a view
    // refreshed from a hard level to a normal one loses it.
    if (Engine::UI::Text* label = difficultyLabel.get()) label->SetText(tag.empty() ? tag : L::Get(tag));
    if (Engine::GameObject* object = difficultyTag.get()) object->SetActive(!tag.empty());
}

void PreLevelView::PlayLevelButtonClicked() {
    // The choice is raised before the close, so listeners learn which button was pressed before
    // the view is asked to go. GoBackButtonClicked keeps the same order.
    playClicked_.Raise();
    closeViewTriggered_.Raise();
}

void PreLevelView::GoBackButtonClicked() {
    backClicked_.Raise();
    closeViewTriggered_.Raise();
}

void PreLevelView::TearDown() {
    // The view stops listening before the buttons are taken down. The container itself is kept,
    // ready for another Initialize.
    containerClicks_.Reset();
    if (boostersContainer) boostersContainer->TearDown();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildPreLevelView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.08f, 0.1f, 0.2f, 0.7f));

    // Centred at 1080 units wide, the frame leaves (1284 - 1080) / 2 = 102 units free on each side
    // at the reference width.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1400});
    Panel(*frame, Color(0.93f, 0.9f, 0.82f));
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.86f}, {1, 1});
    Panel(*header, Color(0.85f, 0.45f, 0.2f));
    Engine::UI::Text* title = Label(*header, "Title", "Level", 96, Color(1, 1, 1));
    // A ribbon hung from the header's lower edge, over the gap above the boosters.
    Engine::GameObject* difficulty = Child(*frame, "Difficulty", {0.3f, 0.805f}, {0.7f, 0.865f});
    Panel(*difficulty, Color(0.7f, 0.12f, 0.22f));
    Engine::UI::Text* difficultyText = Label(*difficulty, "Label", "", 52, Color(1, 1, 1));
    // Hidden until a Refresh finds a difficulty to name.
    difficulty->SetActive(false);

    Engine::GameObject* boosters = Child(*frame, "Boosters", {0.05f, 0.52f}, {0.95f, 0.8f});
    Panel(*boosters, Color(0.82f, 0.78f, 0.7f));
    auto* boostersLayout = boosters->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    boostersLayout->spacing = 40;
    boostersLayout->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    boostersLayout->childForceExpandWidth = false;
    boostersLayout->childForceExpandHeight = false;
    auto* boostersRow = boosters->AddComponent<KorvaneModules::Boosters::GameCore::BoostersContainerWidget>();
    Engine::GameObject* rewards = Child(*frame, "RewardsPreview", {0.05f, 0.22f}, {0.95f, 0.48f});
    Panel(*rewards, Color(0.86f, 0.82f, 0.72f));
    // The caption above the rewards, not behind them; the rewards' amounts are white, so they sit
    // on a dark strip rather than on the beige panel.
    Label(*Child(*rewards, "Caption", {0, 0.76f}, {1, 1}), "Label", "Rewards", 48, Color(0.35f, 0.3f, 0.25f));
    // A child of its own, because each refresh destroys everything inside the container; the
    // caption and the counted text are its siblings and so survive.
    Engine::GameObject* rewardsContainer = Child(*rewards, "Container", {0.05f, 0.22f}, {0.95f, 0.74f});
    Panel(*rewardsContainer, Color(0.3f, 0.24f, 0.18f));
    // Coins and a feature's token side by side, not on one spot.
    auto* rewardsRow = rewardsContainer->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    rewardsRow->spacing = 40;
    rewardsRow->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    rewardsRow->childForceExpandWidth = rewardsRow->childForceExpandHeight = false;

    auto* preview = rewards->AddComponent<RewardsPreviewWidget>();
    preview->rewardsContainer = rewardsContainer->transform();
    // What only the win's end counts, under the amounts known before it.
    preview->countedAtTheEndLabel = Label(*Child(*rewards, "CountedAtTheEnd", {0.02f, 0.02f}, {0.98f, 0.2f}),
                                          "Label", "", 32, Color(0.35f, 0.3f, 0.25f));

    // The view finds its parts through these references alone, not by object name, so a part that
    // is added must also be assigned here.
    auto* view = root.AddComponent<PreLevelView>();
    view->boostersRow = boostersRow;
    view->titleLabel = title;
    view->difficultyTag = difficulty;
    view->difficultyLabel = difficultyText;
    view->rewardsPreviewWidget = preview;
    view->playButton =
        Button(*frame, "PlayButton", {620, 180}, {0, 0}, 0.13f, Color(0.3f, 0.7f, 0.3f), "Play").button;
    view->backButton =
        Button(*header, "BackButton", {140, 140}, {440, 0}, 0.5f, Color(0.8f, 0.25f, 0.2f), "X").button;

    // The win streak bar hangs under the dialog; it binds itself as it starts. A game without the
    // win streak has no such template and shows no bar.
    if (Engine::ObjectTemplates::Contains(Client::WinStreak::WidgetPath)) {
        // Parented to the frame rather than the root, so the anchors below are measured against
        // the dialog.
        Engine::GameObject* widget =
            Engine::Object::Instantiate(Client::WinStreak::WidgetPath, frame->transform());
        widget->SetName("WinStreakWidget");
        auto* rect = Engine::UI::RectTransform::Of(widget);
        // Anchors at the frame's bottom centre and a pivot at the bar's top centre put the bar's
        // top edge 40 units below the frame, whatever the bar's height.
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -40});
    }
}

} // namespace

// A template registered before this call is kept, and a second call finds the path taken and does
// nothing.
void RegisterPreLevelViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(PreLevelViewPath))
        Engine::ObjectTemplates::Register(PreLevelViewPath, &BuildPreLevelView);
}

} // namespace Client::LevelSessionClient
