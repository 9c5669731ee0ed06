#pragma once
// A headless main scene for the result screens and the waiting popups: the real main-scene
// layout, packs built from every screen layout (the cell layout included) in a temporary data
// folder, the English texts, the standard popup clips, and the seams replaced by fakes
// that log each call in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "modes/result/ResultItemMap.h"
#include "foundation/ui/UIManager.h"
#include "platform/audio/SoundManager.h"
#include "testkit/GameHarness.h"
#include "testkit/FakeHomeParts.h"
#include "testkit/FakeSeams.h"
#include "testkit/TempDir.h"

namespace sl::test {

class ResultScreenTest : public ::testing::Test {
protected:
    // The screen in pixels; a derived fixture may set another before SetUp (a tablet: 1536 x 2048).
    int screenWidth = 1080, screenHeight = 1920;
    bool tablet = false, longScreen = false;

    void SetUp() override;
    void TearDown() override;

    UIManager& ui() { return *_ui; }
    GameHarness& h() { return *_h; }
    Node* mainRoot() { return _root.get(); }
    RecordingSoundManager& sound() { return _h->sound(); }
    void tap(Node* n);
    // A node of an open screen, by its path below the screen's root.
    template <class T> Node* part(const std::string& path) {
        T* screen = ui().FindUI<T>();
        return screen ? screen->node()->find(path) : nullptr;
    }

    // Every recorded seam call, in order ("interstitial complete_click_main", "openRateUs", ...).
    std::vector<std::string> calls;
    // The daily tab and the other home-page parts the screens reach.
    FakeHomeParts homeParts;
    int count(const std::string& call) const;
    bool has(const std::string& call) const { return count(call) > 0; }
    bool played(const std::string& sound) const;

    // What the recorders answer.
    bool videoReady = true;
    bool videoWatched = true;
    // Rewarded videos asked for and not yet answered: answer with finishVideo.
    bool holdVideo = false;
    void finishVideo(bool watched);

    // A solved L x L board with cells only on even rows or even columns, numbers and signs
    // in turn, blanks where both indices are multiples of 4; kept under a hidden node.
    ResultItemMap solvedBoard(int L);
    // The full-screen home page stand-in under the popups.
    Node* backdrop();

private:
    std::unique_ptr<GameHarness> _h;
    TempDir _data;
    Ref<Node> _root, _boardHolder;
    UIManager* _ui = nullptr;
    std::unique_ptr<FakeSeams> _seams;
    Log::Sink _previousSink;
};

} // namespace sl::test
