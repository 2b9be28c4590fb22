/*
 * Sets the interface through which the L facade reaches the current translations, so that callers
 * need not know the class behind it. Forward declarations are enough here, as those types appear
 * only as references or in shared pointers.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "core/localization/LanguageCode.h"

#include <memory>
#include <string>

namespace KorvaneModules::Localization {

class StringFormatter;
class IAssetBundleReader;
class IAsyncAssetBundleReader;
class ILanguageFormatter;

class ILocalizationRuntime {
public:
    virtual ~ILocalizationRuntime() = default;
    virtual LanguageCode CurrentLanguageCode() const = 0;
    virtual StringFormatter& GetStringFormatter() = 0;
    virtual void UpdateTranslations(IAssetBundleReader& reader) = 0;
    // The reader is shared, not borrowed, so a routine that runs on after this call can keep it
    // alive.
    virtual Fibers::Routine UpdateTranslationsAsync(std::shared_ptr<IAsyncAssetBundleReader> reader) = 0;
    virtual std::string Get(const std::string& sourceText, const std::string& context) = 0;
    virtual void LoadBestFittingTranslations() = 0;
    virtual void AddFormatter(std::shared_ptr<ILanguageFormatter> formatter) = 0;
};

} // namespace KorvaneModules::Localization
