#pragma once

#include "core/localization/ILocalizationRuntime.h"
#include "core/localization/L.h"
#include "core/localization/StringFormatting.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UiWidgetTests {

// A language with the few translations a test gives; every other text goes through `otherwise`
// (as it is, unless a test sets another rule).
class FixedTranslations final : public KorvaneModules::Localization::ILocalizationRuntime {
public:
    KorvaneModules::Localization::LanguageCode CurrentLanguageCode() const override {
        return KorvaneModules::Localization::LanguageCode::EN;
    }
    KorvaneModules::Localization::StringFormatter& GetStringFormatter() override { return formatter_; }
    void UpdateTranslations(KorvaneModules::Localization::IAssetBundleReader&) override {}
    Fibers::Routine
    UpdateTranslationsAsync(std::shared_ptr<KorvaneModules::Localization::IAsyncAssetBundleReader>) override {
        co_return;
    }
    std::string Get(const std::string& sourceText, const std::string&) override {
        auto found = translations.find(sourceText);
        if (found != translations.end()) return found->second;
        return otherwise ? otherwise(sourceText) : sourceText;
    }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<KorvaneModules::Localization::ILanguageFormatter>) override {}

    std::map<std::string, std::string> translations;
    std::function<std::string(const std::string&)> otherwise;

private:
    KorvaneModules::Localization::StringFormatter formatter_;
};

// Installs a FixedTranslations for the scope; the runtime it stood in for comes back after it.
class ScopedTranslations {
public:
    ScopedTranslations() : runtime(std::make_shared<FixedTranslations>()), replaced_(L::Runtime()) {
        L::SetRuntime(runtime);
    }
    ~ScopedTranslations() { L::SetRuntime(std::move(replaced_)); }
    ScopedTranslations(const ScopedTranslations&) = delete;
    ScopedTranslations& operator=(const ScopedTranslations&) = delete;

    std::shared_ptr<FixedTranslations> runtime;

private:
    std::shared_ptr<KorvaneModules::Localization::ILocalizationRuntime> replaced_;
};

} // namespace UiWidgetTests
