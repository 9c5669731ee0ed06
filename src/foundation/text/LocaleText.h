#pragma once
// LocaleText: shows the text of a key on the label of its node and follows language changes.
// A key the table lacks leaves the label's own text.
#include <string>

#include "foundation/core/EventManager.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;

class LocaleText : public ComponentOf<LocaleText> {
public:
    std::string key; // set in the layout

    std::string typeName() const override { return "LocaleText"; }
    void start() override;
    void onDestroy() override;
    void refresh();

private:
    void onLanguageChanged(IEventParam*);
    Ref<Text> _text;
    bool _listening = false;
};

// The components of this library that layouts may name.
void registerFoundationTextComponents(ComponentRegistry& registry);

} // namespace sl
