#pragma once
// A headless main scene for screen tests, in a world of its own (the game harness): the real
// main-scene layout and packs built from the real screen layouts in a temporary packed-data
// folder. Layouts can be swapped or added per test (editLayouts) before SetUp builds packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "foundation/ui/UIManager.h"
#include "platform/audio/SoundManager.h"
#include "testkit/GameHarness.h"
#include "testkit/TempDir.h"

namespace sl::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pack sub-path ("UI/game.ab") -> layout name -> JSON; filled from assets/layouts/ui.
    std::map<std::string, std::map<std::string, std::string>> layouts;
    // Called after the real layouts are read and before the packs are written.
    virtual void editLayouts() {}
    void writePacks();

    UIManager& ui() { return *_ui; }
    Node* mainRoot() { return _root.get(); }
    Node* layer(const std::string& name) { return _root->find(name); }
    GameHarness& h() { return *_h; }
    RecordingSoundManager& sound() { return _h->sound(); }

    void tap(Node* n);
    void tapAt(Vec2 screen);
    Vec2 screenOf(Vec3 world) const;
    int clickSounds() const;
    static std::string readFile(const std::filesystem::path& p);

private:
    TempDir _packs; // the packed-data folder the screens load from
    std::unique_ptr<GameHarness> _h;
    Ref<Node> _root;
    UIManager* _ui = nullptr;
};

} // namespace sl::test
