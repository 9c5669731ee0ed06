/*
 * Writes a key's text to the label at start and again on each LanguageChanged event, which
 * ChangeLanguage raises once the new texts are in place.
 */
#include "foundation/text/LocaleText.h"

#include "foundation/text/LocaleManager.h"
#include "platform/layout/ComponentRegistry.h"

namespace sl {

void LocaleText::start() {
    _text = Ref<Text>(getComponent<Text>());
    refresh();
    EventManager::Instance().AddListener(EventManager::Keys::LanguageChanged, this, &LocaleText::onLanguageChanged);
    _listening = true;
}

void LocaleText::onDestroy() {
    // Without a prior start nothing was registered, so there is nothing to remove.
    if (!_listening) return;
    EventManager::Instance().RemoveListener(EventManager::Keys::LanguageChanged, this, &LocaleText::onLanguageChanged);
    _listening = false;
}

void LocaleText::refresh() {
    Text* label = _text.get();
    if (!label) return;
    // The empty default makes a missing key detectable; without it L would return the " is not
    // found" message and the label would show it.
    std::string value = LocaleManager::L(key, "");
    if (!value.empty()) label->setText(std::move(value));
}

void LocaleText::onLanguageChanged(IEventParam*) { refresh(); }

void registerFoundationTextComponents(ComponentRegistry& registry) {
    registry.add<LocaleText>().property("key", &LocaleText::key);
}

} // namespace sl
