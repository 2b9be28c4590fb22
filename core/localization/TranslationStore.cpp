/*
 * Keeps one key table per language in memory and answers lookups from it; absent languages and
 * keys read as empty text, not as errors. Writes go through SetTranslation, Combine's included,
 * and the other methods search or prune the same map. The debug variant holds no texts: for DEBUG
 * it walks the inner store's languages and asks that store about each one, and other languages
 * pass straight through.
 */
#include "core/localization/TranslationStore.h"

#include <cctype>

namespace KorvaneModules::Localization {

namespace {
// Empty text counts as blank, since the loop then finds nothing to reject. The cast matters
// because isspace is undefined for negative values, which UTF-8 bytes can be where char is signed.
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

void TranslationStore::SetTranslation(LanguageCode languageCode, const std::string& key,
                                      const std::string& translation) {
    // Indexing creates the language's table on its first write; a key set twice keeps the later
    // text.
    translationsByLanguage_[languageCode].insert_or_assign(key, translation);
}

bool TranslationStore::HasTranslationEntry(LanguageCode languageCode, const std::string& key) const {
    const KeyTable* table = translationsByLanguage_.TryGetValue(languageCode);
    return table != nullptr && table->contains(key);
}

void TranslationStore::RemoveTranslation(LanguageCode languageCode, const std::string& key) {
    // Only the entry goes: a table emptied here stays in the map, so GetAllLanguages still lists
    // its language.
    if (KeyTable* table = translationsByLanguage_.TryGetValue(languageCode)) table->erase(key);
}

void TranslationStore::RemoveAllTranslations(const std::string& key) {
    for (auto& [language, table] : translationsByLanguage_)
        table.erase(key);
}

std::string TranslationStore::GetTranslation(LanguageCode languageCode, const std::string& key) const {
    const KeyTable* table = translationsByLanguage_.TryGetValue(languageCode);
    if (table == nullptr) return "";
    const std::string* translation = table->TryGetValue(key);
    return translation ? *translation : "";
}

bool TranslationStore::IsTranslated(LanguageCode languageCode, const std::string& key) const {
    if (key.empty()) return false;
    const KeyTable* table = translationsByLanguage_.TryGetValue(languageCode);
    if (table == nullptr) return false;
    const std::string* translation = table->TryGetValue(key);
    // Stricter than HasTranslationEntry: a key stored as "  " has an entry but is not translated.
    return translation != nullptr && !IsBlank(*translation);
}

std::vector<LanguageCode> TranslationStore::GetAllLanguages() const {
    std::vector<LanguageCode> languages;
    for (const auto& [language, table] : translationsByLanguage_)
        languages.push_back(language);
    return languages;
}

void TranslationStore::Combine(const TranslationStore& otherTranslationStore) {
    // On a clash the other store's text wins; keys found only here stay.
    for (const auto& [language, table] : otherTranslationStore.translationsByLanguage_)
        for (const auto& [key, translation] : table)
            SetTranslation(language, key, translation);
}

std::string DebugTranslationStore::GetTranslation(LanguageCode languageCode, const std::string& key) const {
    if (languageCode != LanguageCode::DEBUG) return store->GetTranslation(languageCode, key);
    std::string longest;
    for (const auto& [language, table] : store->Languages()) {
        std::string translation = store->GetTranslation(language, key);
        // Length is in UTF-8 bytes, not characters. With "Go", "Los" and "Aller" the sizes 2, 3
        // and 5 make "Aller" the result; if no language has the key, it stays empty.
        if (longest.empty() || translation.size() > longest.size()) longest = std::move(translation);
    }
    return longest;
}

bool DebugTranslationStore::IsTranslated(LanguageCode languageCode, const std::string& key) const {
    if (languageCode != LanguageCode::DEBUG) return store->IsTranslated(languageCode, key);
    for (const auto& [language, table] : store->Languages())
        if (store->IsTranslated(language, key)) return true;
    return false;
}

} // namespace KorvaneModules::Localization
