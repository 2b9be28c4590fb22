/*
 * Reads and writes the text of one device record through the signed player prefs, and saves the
 * raw text when a read fails. Load covers a failed signature itself, while DeviceRecord calls
 * KeepAside when signed text does not decode.
 */
#include "economy/in_app_purchase/DeviceRecord.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/in_app_purchase/LogCategory.h"

namespace KorvaneModules::InAppPurchase::Data {

namespace {

using ::KorvanePlayerPrefs;
using KorvaneModules::KorvaneLogging::Log;

// The aside entry is flushed at once. The error is logged on each failure, whether or not a copy
// was made.
void CopyAside(const std::string& name, const std::string& asideName, const std::string& raw,
               const std::string& reason) {
    // Once: a second bad load must not replace the first copy with what replaced the record.
    const bool copied = !KorvanePlayerPrefs::HasKey(asideName);
    if (copied) {
        KorvanePlayerPrefs::SetString(asideName, raw);
        KorvanePlayerPrefs::Save();
    }
    Log::Error(Logging::IAPLogCategory::Instance(), [&] {
        return "The in-app purchase record \"" + name + "\" could not be read (" + reason + ")" +
               (copied ? "; its text is kept as \"" + asideName + "\"" : "; an earlier copy is kept") +
               " and the record starts empty.";
    });
}

} // namespace

// A missing entry gives nothing and logs nothing. An entry that exists but yields empty signed
// text counts as unreadable, unless its raw text was empty too.
std::optional<std::string> DeviceRecordText::Load() const {
    if (!KorvanePlayerPrefs::HasKey(name_)) return std::nullopt;
    // Read before the signed read, which deletes an entry that fails its check.
    const std::string raw = KorvanePlayerPrefs::GetString(name_);
    const std::string text = KorvaneModules::KorvanePrefs::PlayerPrefsSignedString(name_, "").Load();
    if (text.empty()) {
        if (!raw.empty()) CopyAside(name_, KeptAsideName(), raw, "it failed its signature check");
        return std::nullopt;
    }
    return text;
}

void DeviceRecordText::Save(const std::string& text) const {
    KorvaneModules::KorvanePrefs::PlayerPrefsSignedString(name_, "").Save(text);
}

// Reads the entry again, so it has to be called before a Save replaces the text that failed to
// decode.
void DeviceRecordText::KeepAside(const std::string& reason) const {
    CopyAside(name_, KeptAsideName(), KorvanePlayerPrefs::GetString(name_), reason);
}

} // namespace KorvaneModules::InAppPurchase::Data
