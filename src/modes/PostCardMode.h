#pragma once
// PostCardMode: one level of a post-card activity, saved under "{name}_{id}_{page}_{level}";
// its win records the level with the activity and opens the post-card result screen, and the
// activity is forgotten once the board is left or the win's last step ran.
#include <string>

#include "modes/ModeBase.h"

namespace sl {

class PostCardMode : public ModeBase {
public:
    PostCardMode(int activityId, std::string activityName, int page, int levelIndex, int difficult)
        : _activityId(activityId), _activityName(std::move(activityName)), _page(page), _levelIndex(levelIndex),
          _difficult(difficult) {}

    int activityId() const { return _activityId; }
    const std::string& activityName() const { return _activityName; }

    BoardStart boardStart(const MathController& board, const BoardEntry& entry) override;
    void started(MathController& board, const BoardEntry& entry, bool isNew) override;
    bool usesLevelTable() const override { return false; }
    int levelType() const override { return 2; }
    std::string logLevelId() const override;
    void onWin(MathController& board) override { winFilledBoard(board); }
    void settleWin() override;
    void onLeft(MathController& board) override;

protected:
    int recordWin(MathController& board, int seconds, int difficult) override;
    void recordFinished(MathController& board) override;
    void openResult(MathController& board, int seconds, int difficult) override;

private:
    void forgetActivity();

    int _activityId = 0;
    std::string _activityName;
    int _page = 0, _levelIndex = 0;
    int _difficult = 1; // the level's, as the post-card screen gave it
    bool _winSettling = false; // a win's last step has not run yet
};

} // namespace sl
