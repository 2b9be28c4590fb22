#pragma once

#include "core/localization/LanguageCode.h"
#include "core/localization/LanguageCodeParser.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Localization {

class ILanguageDetector {
public:
    virtual ~ILanguageDetector() = default;
    virtual LanguageCode DetectLanguage() = 0;
};

class IApplicationQuery {
public:
    virtual ~IApplicationQuery() = default;
    virtual bool isPlaying() = 0;
    virtual bool isEditor() = 0;
    virtual SystemLanguage systemLanguage() = 0;
};

// Reads the engine: the device language comes from the Android stand-in's device (an unknown name
// reads as Unknown).
class ApplicationQuery : public IApplicationQuery {
public:
    bool isPlaying() override;
    bool isEditor() override { return false; }
    SystemLanguage systemLanguage() override;
};

class ISystemInfoQuery {
public:
    virtual ~ISystemInfoQuery() = default;
    virtual std::string GetLocaleCountryCode() = 0;
};

class SystemInfoQuery : public ISystemInfoQuery {
public:
    std::string GetLocaleCountryCode() override;
};

class IEditorPreferencesQuery {
public:
    virtual ~IEditorPreferencesQuery() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& name, int value) = 0;
};

// A device build has no editor preferences: every read is the default, nothing is stored.
class EditorPreferencesQuery : public IEditorPreferencesQuery {
public:
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    void SetInt(const std::string&, int) override {}
};

// The device's language, with its country when the pair names a code (PT with BR is PT_BR).
class LanguageDetector : public ILanguageDetector {
public:
    LanguageDetector(std::shared_ptr<IApplicationQuery> applicationQuery,
                     std::shared_ptr<ISystemInfoQuery> systemInfoQuery);
    LanguageCode DetectLanguage() override;

private:
    std::shared_ptr<IApplicationQuery> applicationQuery_;
    std::shared_ptr<ISystemInfoQuery> systemInfoQuery_;
};

// Lets the developer console force a language in front of another detector.
class ConsoleCommandLanguageDetector : public ILanguageDetector {
public:
    explicit ConsoleCommandLanguageDetector(std::shared_ptr<ILanguageDetector> decoratee)
        : decoratee(std::move(decoratee)) {}
    LanguageCode DetectLanguage() override;
    // N clears it.
    void SetDesiredLanguage(LanguageCode languageCode) { desiredLanguage = languageCode; }

    std::shared_ptr<ILanguageDetector> decoratee;
    LanguageCode desiredLanguage = LanguageCode::N;
};

class EditorLanguageDetector : public ILanguageDetector {
public:
    explicit EditorLanguageDetector(std::shared_ptr<IEditorPreferencesQuery> editorPreferencesQuery)
        : EditorPreferencesQuery(std::move(editorPreferencesQuery)) {}
    LanguageCode DetectLanguage() override;

    std::shared_ptr<IEditorPreferencesQuery> EditorPreferencesQuery;
};

class LanguagePrioritiser {
public:
    // The desired code, its bare language, then EN; no code twice.
    std::vector<LanguageCode> CreatePriorityList(LanguageCode desiredLanguageCode) const;
    LanguageCode GetNonLocaleLanguageCode(LanguageCode languageCode) const;
};

} // namespace KorvaneModules::Localization
