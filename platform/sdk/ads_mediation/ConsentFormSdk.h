#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Sdk::AdsMediation {

enum class PurposeStatus { Unknown, Granted, Denied };

// The eleven purposes a consent form asks about.
struct PurposesConsent {
    static constexpr std::size_t Count = 11;
    std::array<PurposeStatus, Count> purposes{};
    bool AllPurposesConsented() const {
        for (PurposeStatus status : purposes)
            if (status != PurposeStatus::Granted) return false;
        return true;
    }
};

struct ConsentFormError {
    std::int32_t code = 0;
    std::string message;
};

// The consent-form SDK on this desktop: no form is required unless a test says so, and a shown
// form answers at once with what the script holds. As on a phone, the answer is kept on the device
// (the engine's prefs store, while a data folder is open) and read back at the next start.
class ConsentFormSdk {
public:
    static constexpr const char* ObtainedKey = "ConsentForm.Obtained";
    // One letter a purpose: "G" granted, "D" denied, "U" unknown.
    static constexpr const char* PurposesKey = "ConsentForm.Purposes";

    // Reads the answer kept on the device, if any.
    ConsentFormSdk();

    void SetRequired(bool required) { required_ = required; }
    // The next form's answer: every purpose granted or denied, or a failure.
    void SetAnswer(bool grantAll) { grantAll_ = grantAll, fails_ = false; }
    void SetFailure(ConsentFormError error) { fails_ = true, error_ = std::move(error); }

    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }
    bool IsConsentFormRequired() const { return required_ && !obtained_; }
    bool IsConsentObtained() const { return obtained_; }
    const PurposesConsent& Consent() const { return consent_; }
    std::int32_t FormsShown() const { return formsShown_; }

    // Shows the form; false with `error` filled when it fails. An answer is kept on the device.
    bool ShowForm(ConsentFormError& error);

private:
    void Keep() const;

    bool initialized_ = false, required_ = false, obtained_ = false, grantAll_ = true, fails_ = false;
    ConsentFormError error_;
    PurposesConsent consent_;
    std::int32_t formsShown_ = 0;
};

} // namespace Sdk::AdsMediation
