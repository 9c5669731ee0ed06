#pragma once
// The classic result screen: fireworks over a small copy of the solved board, the play time
// and difficulty, and two ways on: the next board of the same difficulty or the home page.
// It is also where the rate-us and like-us prompts are offered; a win that offers one asks for
// no interstitial, and the buttons stay blocked until the prompt opens a second later.
#include <string>

#include "modes/result/LevelResultBase.h"
#include "modes/result/RatePromptGate.h"

namespace sl {

class LevelCompleteController : public LevelResultBase {
public:
    static constexpr float PromptDelay = 1.f;

    static LevelCompleteController* createAndPopup(BoardScreenRef gameController, MathController* mergeController,
                                                   const ResultItemMap& itemMap, int difficult, int time, bool flip);

    void Open(const UIArgs& args) override;
    void onClickContinue();
    void onClickMain();

    // The prompt this opening offered, if any, and whether it is still to open.
    RatePrompt prompt() const { return _prompt; }
    bool promptPending() const { return _promptPending; }

    std::string typeName() const override { return "LevelCompleteController"; }

protected:
    bool keepBlocked() const override { return _promptPending; }

private:
    // Step 4 of the opening: true when a prompt is coming (no interstitial then).
    bool checkPrompts();

    RatePrompt _prompt = RatePrompt::None;
    bool _promptPending = false;
};

} // namespace sl
