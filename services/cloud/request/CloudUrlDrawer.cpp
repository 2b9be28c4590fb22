/*
 * Shows an overridden cloud URL on screen. The CloudUrlDrawer constructor reads the cache once
 * and, only when the URL is not empty, makes a lasting object with a CloudUrlGUI, fills in its
 * CloudUrl and draws it. From then on Update runs the same Draw: the widgets and the bar texture
 * are made on the first pass and reused, while text, size and position are worked out again on
 * every pass.
 */
#include "services/cloud/request/CloudUrlDrawer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

namespace UI = Engine::UI;

namespace {

// Over every screen and dialog of the game.
constexpr int kSortingOrder = 32000;

// Anchors and pivot all sit at the parent's top left corner, so a position is an offset from there
// and a negative y goes down.
UI::RectTransform* TopLeftChild(Engine::GameObject& parent, const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    auto* rect = UI::RectTransform::Of(child);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    return rect;
}

} // namespace

void CloudUrlGUI::Draw() {
    // title_ is set after bar_, so a non-null title_ means that both widgets exist.
    if (title_ == nullptr) {
        auto* canvas = gameObject()->GetComponent<UI::Canvas>();
        if (canvas == nullptr) canvas = gameObject()->AddComponent<UI::Canvas>();
        canvas->SetRenderMode(UI::RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(kSortingOrder);
        bar_ = TopLeftChild(*gameObject(), "Bar")->gameObject()->AddComponent<UI::RawImage>();
        bar_->SetRaycastTarget(false);
        title_ = TopLeftChild(*gameObject(), "Title")->gameObject()->AddComponent<UI::Text>();
        title_->SetRaycastTarget(false);
        title_->SetSupportRichText(false); // a URL is shown as it is
        title_->SetFontSize(FontSize);
        title_->SetFontStyle(UI::FontStyle::Bold);
        title_->SetColor(Engine::Color::red);
        title_->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        title_->SetVerticalOverflow(UI::VerticalWrapMode::Overflow);
    }
    title_->SetText(TitlePrefix + CloudUrl);
    // Measured in the style it is drawn in, so the bar holds the whole title.
    const Engine::Vector2 size{title_->preferredWidth(), title_->preferredHeight()};
    // On a 1920 x 1080 screen this gives x = 96 and y = -(216 + 10) = -226.
    const Engine::Vector2 at{0.05f * static_cast<float>(Engine::Screen::width()),
                             -(0.2f * static_cast<float>(Engine::Screen::height()) + 10.0f)};
    if (!barTexture) {
        // The cast cuts off the fraction, so a measured width of 0.4 would become 0; the floor of
        // 1 keeps both texture sides positive.
        const int w = std::max(1, static_cast<int>(size.x));
        const int h = std::max(1, static_cast<int>(size.y));
        barTexture = std::make_shared<Engine::Texture2D>(w, h);
        barTexture->SetPixels(
            std::vector<Engine::Color>(static_cast<std::size_t>(w * h), Engine::Color::white));
        barTexture->Apply();
    }
    bar_->SetTexture(barTexture);
    bar_->SetColor(backgroundColor);
    // Both get the same place and size, so the bar lies exactly behind the title even when
    // CloudUrl changes later.
    for (UI::Graphic* graphic : {static_cast<UI::Graphic*>(bar_), static_cast<UI::Graphic*>(title_)}) {
        auto* rect = UI::RectTransform::Of(graphic->gameObject());
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
    }
}

CloudUrlDrawer::CloudUrlDrawer(const std::shared_ptr<IPersistableCloudUrlCache>& cache) {
    // A missing cache counts as no override, and gui_ then stays null.
    const std::string url = cache ? cache->GetCloudUrl() : std::string();
    if (url.empty()) return;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    gui_ = object->AddComponent<CloudUrlGUI>();
    gui_->CloudUrl = url;
    gui_->Draw();
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
