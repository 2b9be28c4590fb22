/*
 * Answers a consent form at once from a scripted result and keeps the answer in the player prefs.
 * ShowForm sets all purposes alike and calls Keep, which writes one letter for each; the
 * constructor reads them back at the next start. Letter and FromLetter must stay exact opposites
 * for this to work.
 */
#include "platform/sdk/ads_mediation/ConsentFormSdk.h"

#include "platform/engine/storage/PlayerPrefs.h"

namespace Sdk::AdsMediation {

namespace {

char Letter(PurposeStatus status) {
    switch (status) {
    case PurposeStatus::Granted:
        return 'G';
    case PurposeStatus::Denied:
        return 'D';
    case PurposeStatus::Unknown:
        break;
    }
    return 'U';
}

PurposeStatus FromLetter(char letter) {
    if (letter == 'G') return PurposeStatus::Granted;
    if (letter == 'D') return PurposeStatus::Denied;
    return PurposeStatus::Unknown;
}

} // namespace

ConsentFormSdk::ConsentFormSdk() {
    using Engine::PlayerPrefs;
    if (!PlayerPrefs::Folder() || PlayerPrefs::GetInt(ObtainedKey, 0) != 1) return;
    // A kept answer of another length is from no form of ours: the purposes it lacks stay unknown.
    const std::string letters = PlayerPrefs::GetString(PurposesKey);
    // Both bounds matter: "GD" sets two purposes and leaves nine Unknown, while letters past the
    // eleventh are ignored.
    for (std::size_t i = 0; i < PurposesConsent::Count && i < letters.size(); ++i)
        consent_.purposes[i] = FromLetter(letters[i]);
    obtained_ = true;
}

bool ConsentFormSdk::ShowForm(ConsentFormError& error) {
    ++formsShown_;
    if (fails_) {
        // A failed form leaves an earlier answer and its obtained flag untouched, though it still
        // counts as shown.
        error = error_;
        return false;
    }
    consent_.purposes.fill(grantAll_ ? PurposeStatus::Granted : PurposeStatus::Denied);
    obtained_ = true;
    Keep();
    return true;
}

void ConsentFormSdk::Keep() const {
    using Engine::PlayerPrefs;
    if (!PlayerPrefs::Folder()) return;
    std::string letters;
    for (const PurposeStatus status : consent_.purposes)
        letters += Letter(status);
    PlayerPrefs::SetInt(ObtainedKey, 1);
    PlayerPrefs::SetString(PurposesKey, letters);
    PlayerPrefs::Save();
}

} // namespace Sdk::AdsMediation
