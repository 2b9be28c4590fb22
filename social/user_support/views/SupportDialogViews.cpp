/*
 * Fills and switches the parts of the support dialogs: backup comparison, restore result, picture
 * upload, link list and name prompt. Data comes in through the Show, Set and Render calls and ends
 * up in labels, an image or new rows; taps and form input go out as signals raised on the view.
 * References to scene parts are read with get() and tested before use, so a part that is not wired
 * is skipped while the rest still updates.
 */
#include "social/user_support/views/SupportDialogViews.h"

#include "core/localization/L.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace KorvaneModules::UserSupportForCanvas::View {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* target = label.get()) target->SetText(text);
}

void BackupDetailsRenderer::Render(const std::string& titleText,
                                   const std::optional<BackupSummary>& summary) {
    // The check comes before the first label is written, so a panel is never left with a new title
    // over old numbers.
    if (!summary) return;
    SetText(title, titleText);
    SetText(levelsTitle, L::Get("Progress"));
    SetText(levelsValue, std::to_string(summary->MaxReachedLevel));
    SetText(coinsTitle, L::Get("Coins"));
    SetText(coinsValue, std::to_string(summary->Coins));
}

// The two panels and the date are filled independently: a missing renderer or summary affects its
// own panel and nothing else. The date is appended to the localized text as given, so the space
// between them has to come from that text.
void BackupDialogueView::ShowBackupDetails(const std::optional<BackupSummary>& currentUserSettings,
                                           const std::optional<BackupSummary>& backedUpUserSettings,
                                           const std::string& backupDate) {
    if (auto* current = currentUserSettingsRenderer.get())
        current->Render(L::Get("Current"), currentUserSettings);
    if (auto* backedUp = backedUpUserSettingsRenderer.get())
        backedUp->Render(L::Get("Cloud"), backedUpUserSettings);
    SetText(backupDateLabel, L::Get("Backed up: ") + backupDate);
}

void BackupRestoreResultView::Show(const std::string& titleText, const std::string& messageText) {
    SetText(title, titleText);
    SetText(message, messageText);
}

// Puts the dialog in its choosing state: placeholder icon and select button on, picture and upload
// button off. SetImage makes the opposite switch.
void ImageUploadPreviewView::Show() {
    SetActive(imageIcon, true);
    // The preview is held as an Image component rather than as an object, so its game object is
    // reached through it.
    if (auto* preview = imagePreview.get()) preview->gameObject()->SetActive(false);
    SetActive(selectButton, true);
    SetActive(uploadButton, false);
}

// Keeps the texture for GetImage, shows it in place of the icon and swaps the select button for
// the upload button.
void ImageUploadPreviewView::SetImage(std::shared_ptr<Engine::Texture2D> texture) {
    image_ = std::move(texture);
    SetActive(imageIcon, false);
    if (auto* preview = imagePreview.get()) {
        preview->gameObject()->SetActive(true);
        if (image_) {
            // The sprite covers the whole texture with its pivot in the middle: a 200 by 100
            // texture gives the rectangle 0, 0, 200, 100. It is built from image_ because the
            // parameter has been moved from by now.
            preview->SetSprite(Engine::Sprite::Create(
                image_,
                Engine::Rect(0, 0, static_cast<float>(image_->width()), static_cast<float>(image_->height())),
                {0.5f, 0.5f}));
        }
        preview->SetPreserveAspect(true);
    }
    SetActive(selectButton, false);
    SetActive(uploadButton, true);
}

void ImageUploadPreviewView::ShowProgress() {
    if (auto* preview = imagePreview.get()) preview->gameObject()->SetActive(false);
    SetActive(uploadButton, false);
    SetActive(loadingIndicator, true);
}

// Switches off the indicator alone. The picture and the upload button that ShowProgress hid come
// back with the next SetImage.
void ImageUploadPreviewView::HideProgress() {
    SetActive(loadingIndicator, false);
}

// Comparing byte sizes tells whether the cut removed anything, whatever unit the limit counts in.
// The dots come on top of the limit: with a max of 60, a name of 70 plain letters becomes 63
// characters long.
std::string UrlsView::Truncate(const std::string& name, int max) {
    const std::string cut = UserSupport::CutToUtf16Units(name, max);
    return cut.size() < name.size() ? cut + "..." : name;
}

void UrlsView::ShowUrls(const std::vector<UrlModel>& urls) {
    Engine::Transform* list = itemList.get();
    for (const UrlModel& url : urls) {
        Engine::GameObject* row = Engine::Object::Instantiate(rowTemplate);
        if (row == nullptr) continue;
        auto* button = row->GetComponent<UrlButton>();
        if (list != nullptr) {
            row->transform()->SetParent(list, false);
            ::GameObjectExtensions::SetLayerRecursively(row, list->gameObject()->layer());
        }
        // A row without a UrlButton stays in the list, but gets no text and reports no tap.
        if (button == nullptr) continue;
        button->Set(Truncate(url.Name(), urlMaxLength));
        // The handler takes its own copy of the link, since the loop's reference is no use once
        // the caller's vector is gone. The link is raised before Closed(), so it is reported ahead
        // of the view's end.
        rows_.push_back(button->OnClicked().Subscribe([this, url] {
            onUrlClicked_.Raise(url);
            Closed();
        }));
    }
}

void UserInformationInputView::OnEnable() {
    CloseableView::OnEnable();
    // Clears the error left from an earlier showing.
    SetText(errorMessageLabel, "");
    if (CanvasInputFieldsForm* target = form.get())
        formSubscriptions_.push_back(
            target->Submit().Subscribe([this](const std::string& input) { FormOnSubmit(input); }));
}

// Ignores the submitted text and reads the form itself. Invalid input shows the form's error and
// raises nothing; valid input raises the value stored under "Name", and a form without that field
// raises nothing.
void UserInformationInputView::FormOnSubmit(const std::string& /*input*/) {
    CanvasInputFieldsForm* target = form.get();
    if (target == nullptr) return;
    if (!target->IsInputValid()) {
        SetText(errorMessageLabel, target->GetErrorMessage());
        return;
    }
    const auto values = target->GetValues();
    if (auto name = values.find("Name"); name != values.end()) submit_.Raise(name->second);
}

} // namespace KorvaneModules::UserSupportForCanvas::View
