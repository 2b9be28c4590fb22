/*
 * Defines a translation store as an interface with two implementations, one owning the tables and
 * one wrapping it to preview the longest texts. Callers can hold either through the interface. The
 * wrapper shares its inner store, so a change made through one is seen through the other.
 */
#pragma once

#include "core/localization/LanguageCode.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::Localization {

class TranslationStore;

// Translations by language, then by lookup key. Enumerable as (language, table) pairs in the order
// languages were first added.
class ITranslationStore {
public:
    using KeyTable = System::OrderedMap<std::string, std::string>;
    using LanguageTables = System::OrderedMap<LanguageCode, KeyTable>;

    virtual ~ITranslationStore() = default;
    virtual void SetTranslation(LanguageCode languageCode, const std::string& key,
                                const std::string& translation) = 0;
    // True for blank texts too; IsTranslated is the test for something worth showing.
    virtual bool HasTranslationEntry(LanguageCode languageCode, const std::string& key) const = 0;
    virtual void RemoveTranslation(LanguageCode languageCode, const std::string& key) = 0;
    virtual void RemoveAllTranslations(const std::string& key) = 0;
    // Returns "" both for a missing entry and for one stored empty; HasTranslationEntry tells the
    // two apart.
    virtual std::string GetTranslation(LanguageCode languageCode, const std::string& key) const = 0;
    virtual bool IsTranslated(LanguageCode languageCode, const std::string& key) const = 0;
    // A reference to the live tables, not a copy: later writes and removals show through it, and
    // it must not outlive the store.
    virtual const LanguageTables& Languages() const = 0;
    virtual std::vector<LanguageCode> GetAllLanguages() const = 0;
    // Takes the concrete store, so a wrapper cannot be passed itself, only the store inside it.
    virtual void Combine(const TranslationStore& otherTranslationStore) = 0;
};

class TranslationStore : public ITranslationStore {
public:
    void SetTranslation(LanguageCode languageCode, const std::string& key,
                        const std::string& translation) override;
    bool HasTranslationEntry(LanguageCode languageCode, const std::string& key) const override;
    void RemoveTranslation(LanguageCode languageCode, const std::string& key) override;
    void RemoveAllTranslations(const std::string& key) override;
    std::string GetTranslation(LanguageCode languageCode, const std::string& key) const override;
    bool IsTranslated(LanguageCode languageCode, const std::string& key) const override;
    const LanguageTables& Languages() const override { return translationsByLanguage_; }
    std::vector<LanguageCode> GetAllLanguages() const override;
    void Combine(const TranslationStore& otherTranslationStore) override;

private:
    // A language is present from its first SetTranslation on, even if its table has since become
    // empty.
    LanguageTables translationsByLanguage_;
};

// Forwards to its inner store, except that the DEBUG language shows each key's longest
// translation in any language (the earliest language on ties).
class DebugTranslationStore : public ITranslationStore {
public:
    // In the initializer the outer name is the member and the inner one the parameter. The pointer
    // must not be null, as the methods use it unchecked.
    explicit DebugTranslationStore(std::shared_ptr<TranslationStore> store) : store(std::move(store)) {}

    void SetTranslation(LanguageCode languageCode, const std::string& key,
                        const std::string& translation) override {
        // Text set under DEBUG lands in the inner store's own DEBUG table. Reading DEBUG does not
        // simply return it: it competes on length with the other languages.
        store->SetTranslation(languageCode, key, translation);
    }
    bool HasTranslationEntry(LanguageCode languageCode, const std::string& key) const override {
        // For DEBUG this looks only in the DEBUG table, so it can be false while IsTranslated is
        // true because of another language.
        return store->HasTranslationEntry(languageCode, key);
    }
    void RemoveTranslation(LanguageCode languageCode, const std::string& key) override {
        store->RemoveTranslation(languageCode, key);
    }
    void RemoveAllTranslations(const std::string& key) override { store->RemoveAllTranslations(key); }
    std::string GetTranslation(LanguageCode languageCode, const std::string& key) const override;
    bool IsTranslated(LanguageCode languageCode, const std::string& key) const override;
    const LanguageTables& Languages() const override { return store->Languages(); }
    std::vector<LanguageCode> GetAllLanguages() const override { return store->GetAllLanguages(); }
    void Combine(const TranslationStore& otherTranslationStore) override {
        store->Combine(otherTranslationStore);
    }

    // Shared ownership keeps the inner store alive as long as this wrapper exists.
    std::shared_ptr<TranslationStore> store;
};

} // namespace KorvaneModules::Localization
