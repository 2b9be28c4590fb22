#include "ui/save_notice/SaveNoticeView.h"

#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Context.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>

namespace Client::SaveNotice {
namespace {

using Engine::Color;
using Engine::PlayerPrefs;

// The canvas's reference resolution, as every view of the game has it.
constexpr Engine::Vector2 ReferenceResolution{1284.0f, 2778.0f};

// Shown before the localization is up too (a damaged save is found before the boot).
std::string Localized(const std::string& text) {
    return L::Runtime() ? L::Get(text) : text;
}

// The last frame something asked the line to give way, in the run's engine context: a frame
// number left by a replaced game (or the test before) means nothing to the next.
struct GiveWay {
    int frame = -2;
};

struct BoardShown {
    bool shown = false;
};

// The last frame the won card said it was up, as for the give-way word.
struct CardShown {
    int frame = -2;
};

// Bottom and top of the line's band, as parts of the screen's height.
constexpr Engine::Vector2 LowBand{0.12f, 0.19f};
constexpr Engine::Vector2 BandClearOfBoard{0.81f, 0.88f};
// Above the won card's header (0.72 to 0.86).
constexpr Engine::Vector2 BandAboveCard{0.885f, 0.945f};

bool GivingWay() {
    // Either order of the two updates in one frame: this frame's word or the last one's.
    return Engine::Time::frameCount() - System::Context::Get<GiveWay>().frame <= 1;
}

bool CardUp() {
    return Engine::Time::frameCount() - System::Context::Get<CardShown>().frame <= 1;
}

} // namespace

SaveNoticeView* SaveNoticeView::Create() {
    if (Engine::GameObject* existing = Engine::GameObject::Find(ObjectName)) {
        if (auto* view = existing->GetComponent<SaveNoticeView>()) return view;
    }
    Engine::GameObject* root = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(root);
    auto* view = root->AddComponent<SaveNoticeView>();
    view->Build();
    return view;
}

void SaveNoticeView::KeepClearOfBoard(bool boardShown) {
    System::Context::Get<BoardShown>().shown = boardShown;
}

void SaveNoticeView::KeepClearOfCardThisFrame() {
    System::Context::Get<CardShown>().frame = Engine::Time::frameCount();
}

void SaveNoticeView::GiveWayThisFrame() {
    System::Context::Get<GiveWay>().frame = Engine::Time::frameCount();
}

std::string SaveNoticeView::TextOf(PlayerPrefs::Notice notice) {
    switch (notice) {
    case PlayerPrefs::Notice::SaveFailed:
        return "Your progress could not be saved";
    case PlayerPrefs::Notice::RestoredFromBackup:
        return "A damaged save was replaced by the last good copy";
    case PlayerPrefs::Notice::DamagedSaveLost:
        return "Your save was damaged and no good copy was found";
    }
    return {};
}

void SaveNoticeView::Build() {
    using namespace Client::ViewTemplates;
    Engine::GameObject& root = *gameObject();
    auto* canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root.AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetMatchWidthOrHeight(1.0f);
    Place(root, {0, 0}, {1, 1});

    // Low on the screen, in the band the home screen leaves free between its tab bar and the story
    // button: up top it lay over the side buttons and the profile button.
    Engine::GameObject* panel = Child(root, "Panel", {0.06f, LowBand.x}, {0.94f, LowBand.y});
    Panel(*panel, Color(0.12f, 0.1f, 0.16f, 0.92f));
    Engine::UI::Text* label = Label(*panel, "Message", "", 54, Color(1.0f, 0.93f, 0.7f));
    Place(*label->gameObject(), {0.04f, 0}, {0.96f, 1});
    panel->SetActive(false);
    panel_ = panel;
    label_ = label;
}

std::string SaveNoticeView::ShownText() const {
    const Engine::GameObject* panel = panel_.get();
    const Engine::UI::Text* label = label_.get();
    if (panel == nullptr || label == nullptr || !panel->activeSelf()) return {};
    return label->text();
}

void SaveNoticeView::Update() {
    for (const PlayerPrefs::Notice notice : PlayerPrefs::TakeNotices()) {
        std::string text = Localized(TextOf(notice));
        // The same words twice in a row say nothing new.
        if (std::find(waiting_.begin(), waiting_.end(), text) == waiting_.end() && text != ShownText())
            waiting_.push_back(std::move(text));
    }
    for (const std::string& raw : Engine::PlayerNotices::Take()) {
        std::string text = Localized(raw);
        if (std::find(waiting_.begin(), waiting_.end(), text) == waiting_.end() && text != ShownText())
            waiting_.push_back(std::move(text));
    }
    Engine::GameObject* panel = panel_.get();
    if (panel == nullptr) return;
    if (const int in = CardUp() ? 2 : System::Context::Get<BoardShown>().shown ? 1 : 0; in != placedIn_) {
        placedIn_ = in;
        const Engine::Vector2 band = in == 2 ? BandAboveCard : in == 1 ? BandClearOfBoard : LowBand;
        Client::ViewTemplates::Place(*panel, {0.06f, band.x}, {0.94f, band.y});
    }
    if (GivingWay()) {
        if (panel->activeSelf()) {
            waiting_.push_front(ShownText());
            panel->SetActive(false);
        }
        return;
    }
    if (panel->activeSelf()) {
        shownFor_ += Engine::Time::unscaledDeltaTime();
        if (shownFor_ < ShowSeconds) return;
        // Progress that is not being kept is not news that passes: the line stays until a save
        // succeeds, giving way only to another line for its few seconds, then coming back.
        const std::string saveFailed = Localized(TextOf(PlayerPrefs::Notice::SaveFailed));
        if (ShownText() == saveFailed && PlayerPrefs::SaveFailing()) {
            if (waiting_.empty()) return;
            if (std::find(waiting_.begin(), waiting_.end(), saveFailed) == waiting_.end())
                waiting_.push_back(saveFailed);
        }
        panel->SetActive(false);
    }
    ShowNext();
}

void SaveNoticeView::ShowNext() {
    if (waiting_.empty()) return;
    if (auto* label = label_.get()) label->SetText(waiting_.front());
    waiting_.pop_front();
    shownFor_ = 0.0f;
    if (auto* panel = panel_.get()) panel->SetActive(true);
}

} // namespace Client::SaveNotice
