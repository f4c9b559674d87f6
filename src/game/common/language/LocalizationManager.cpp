/*
 * Restores the stored language at creation, switches it on request and stores a selection that
 * differs from the preference. A switch runs from `SelectLanguage` through the language system to
 * `HandleSelectedLocaleChanged`, which raises `OnLanguageChanged`; a selection made elsewhere
 * joins that path at the handler.
 */
#include "game/common/language/LocalizationManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/text/Language.h"
#include "engine/text/StringTables.h"
#include "game/common/EventHandler.h"

namespace {

Ref<LocalizationManager> instance;

void Store(std::string_view code) {
    Preferences::SetString(LocalizationManager::LangKey, code);
    Preferences::Save();
}

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
    return instance;
}

void LocalizationManager::SelectLanguage(std::string_view code) {
    if (code.empty()) return;
    const std::string lowerCase = Text::ToLower(code);
    // Stored before the switch, because listeners to it ask `PrefersEnglish`, which reads the
    // preference.
    Store(lowerCase);
    // Listeners to this event run while the former language is still selected.
    EventHandler::OnLanguageChange.Raise();
    language::Select(lowerCase);
}

std::string LocalizationManager::CurrentLanguageCode() const {
    return language::Selected();
}

std::string LocalizationManager::GetString(std::string_view table, std::string_view key, std::string_view fallback) {
    const std::string* text = table.empty() ? nullptr : strings::Find(key, table);
    return text && !text->empty() ? *text : std::string(fallback);
}

bool LocalizationManager::PrefersEnglish() {
    return Text::EqualsIgnoreCase(Preferences::GetString(LangKey), language::kEnglish);
}

void LocalizationManager::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();

    // Subscribed before the restore, so that a change it causes reaches the handler.
    language::OnChanged().Add(*this, &LocalizationManager::HandleSelectedLocaleChanged);
    SelectLanguage(Preferences::GetString(LangKey, language::kEnglish));
    OnLanguageChanged.Raise(CurrentLanguageCode());
}

void LocalizationManager::HandleSelectedLocaleChanged() {
    const std::string code = CurrentLanguageCode();
    // After `SelectLanguage` the code is already stored, and the comparison spares a second save.
    if (Preferences::GetString(LangKey, language::kEnglish) != code) Store(code);
    OnLanguageChanged.Raise(code);
}
