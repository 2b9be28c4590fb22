// libFuzzer target for translation files. The first byte picks the form: the key list and a
// language file (split at the first NUL byte), or a language table. Any bytes must fill a store
// or raise TranslationFileException, nothing else.
#include "core/localization/TranslationLoading.h"
#include "fuzz/QuietLog.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SilenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace KorvaneModules::Localization;
    if (size == 0) return 0;
    const bool withKeyMap = (data[0] & 1) == 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (withKeyMap) {
            auto split = rest.find('\0');
            std::string keys(rest.substr(0, split));
            std::string language(split == std::string_view::npos ? std::string_view{}
                                                                 : rest.substr(split + 1));
            TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{"PT_BR", language}}, keys);
        } else {
            TranslationStoreDeserializer::DeserializeTranslations({{"FR", std::string(rest)}});
        }
    } catch (const TranslationFileException&) {
    }
    return 0;
}
