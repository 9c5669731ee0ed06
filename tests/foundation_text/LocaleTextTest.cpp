/*
 * Tests the component that writes a localized text into the label on its own node. It takes its
 * key from code or from a layout file, fills the label on an update and again when LanguageChanged
 * is sent, and stops listening when its node is destroyed.
 */
#include "TextFixture.h"

#include "foundation/core/EventManager.h"
#include "foundation/text/LocaleText.h"
#include "platform/layout/EngineComponents.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/scene/Scene.h"

namespace sl::test {
namespace {

using LocaleTextTest = TextTest;

TEST_F(LocaleTextTest, WritesItsKeyAndFollowsLanguageChanges) {
    writeConfigPack({{"locale_en", rows({{"common_play", "Play"}})}, {"locale_fr", rows({{"common_play", "Jouer"}})}});
    LocaleManager::Instance().ResetTexts();
    ScopedScene scene;
    Node* node = scene->createRoot("Label");
    Text* label = node->addComponent<Text>();
    label->setText("from layout");
    LocaleText* lt = node->addComponent<LocaleText>();
    lt->key = "common_play";

    Node* other = scene->createRoot("Other");
    Text* otherLabel = other->addComponent<Text>();
    otherLabel->setText("kept");
    other->addComponent<LocaleText>()->key = "no_such_key";

    // The text is not written when the key is set; it takes this update to replace "from layout".
    LifeCycle::runUpdate(scene.scene());
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(otherLabel->text(), "kept") << "a missing key leaves the layout's text";

    const size_t before = EventManager::Instance().listenerCount(EventManager::Keys::LanguageChanged);
    LocaleManager::Instance().ChangeLanguage(14);
    EXPECT_EQ(label->text(), "Jouer");
    EXPECT_EQ(otherLabel->text(), "kept");

    node->destroy();
    // Exactly one listener goes, because the other node is still alive. A listener that stayed
    // behind would be called for a destroyed label.
    EXPECT_EQ(EventManager::Instance().listenerCount(EventManager::Keys::LanguageChanged), before - 1);
    other->destroy();
}

TEST_F(LocaleTextTest, LayoutsCanNameItWithItsKey) {
    ComponentRegistry reg;
    registerEngineComponents(reg);
    // Both registrations are needed: the layout below names the engine's Text as well as
    // LocaleText, and parsing looks types up in this registry.
    registerFoundationTextComponents(reg);
    std::string err;
    auto asset = LayoutAsset::parse(R"({"name": "Title", "components": [{"type": "Text"},
                                        {"type": "LocaleText", "key": "settings_title"}]})",
                                    "Title", reg, &err);
    ASSERT_TRUE(asset) << err;
    ScopedScene scene;
    Node* n = asset->instantiate(nullptr);
    ASSERT_TRUE(n);
    ASSERT_TRUE(n->getComponent<LocaleText>());
    EXPECT_EQ(n->getComponent<LocaleText>()->key, "settings_title");
}

} // namespace
} // namespace sl::test
