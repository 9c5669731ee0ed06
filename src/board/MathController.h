#pragma once
// MathController: one game on the board, in every mode. It owns the board's state (_state: the
// cells, the tray and the counters, with the rules' moves), builds it from a puzzle source, and
// shows it on GridItem cells and tiles: an input applies a move to the state first, then the
// move's outcome is animated. It also saves the game in progress and runs the play timer.
//
// Its work is split by concern: MathController.cpp (life cycle, input, timer),
// MathBuild.cpp (view size, building, tray layout), MathPlacement.cpp (selecting, flying,
// dragging, swapping, sorting, retrying, the win test), MathSave.cpp (saving and restoring),
// MathModes.cpp (entering with a mode from a screen, and leaving).
//
// Lifetime: cells and tiles are children of mathContent / optionsContent and are owned by
// them; everything here refers to them through Ref, and init/clearView forget every such
// reference (selection, flights, drags, swaps) together with the board's tweens.
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/EndlessSubmitSequence.h"
#include "board/GameMode.h"
#include "board/IBoardScreen.h"
#include "board/GridItem.h"
#include "rules/BoardSave.h"
#include "rules/BoardState.h"
#include "rules/Equation.h"
#include "rules/MathInfo.h"
#include "rules/TrayLayout.h"
#include "platform/core/ContextValue.h"
#include "platform/core/Json.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace sl {

class Canvas;
class LayoutGroup;

class MathController : public ComponentOf<MathController>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    using GridTile = board::GridTile;
    using Equation = board::Equation;
    using SwapInfo = board::SwapInfo;
    using MathInfo = board::MathInfo;

    static constexpr const char* optionTag = GridItem::optionTag;
    static constexpr const char* fillAbleTag = GridItem::fillAbleTag;
    static constexpr const char* DAILY_MAP_KEY = "DailyMapData";
    static constexpr const char* kTimeSuffix = "_time";
    static constexpr float kFlyTime = 0.3f;
    static constexpr float kTrayMoveTime = 0.2f;

    // Developer switches: debugType 1 lets every placement win; hintType 1 makes hints free.
    // Each app context has its own, 0 at first.
    static inline const ContextValue<int, MathController, 0> debugType;
    static inline const ContextValue<int, MathController, 1> hintType;

    int mistakeLimit = 3;
    int endlessCorrectAddScore = 10;

    // --- scene parts (bound by the board's layout) ---
    Ref<Node> gameView, mathView, optionsView, topImage, mathContent, optionsContent;
    Ref<VerticalLayoutGroup> gameLayout;
    Ref<Image> selectImage;
    std::vector<Ref<Button>> buttonList;
    Ref<Node> pauseIcon, pauseButton, resumeButton;
    Ref<Text> timeLabel, difficultLabel, mistakeLabel, hintLabel;
    Ref<Node> timeView;
    // The bottom row of board buttons; it sits in the middle of the bottom allowance.
    Ref<Node> bottomBar;

    // --- life cycle ---
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    std::string typeName() const override { return "MathController"; }

    // --- starting a board (MathBuild.cpp) ---
    void init();
    void adaptUI();
    void initGridViewSize();
    void generateNewMap();
    void randomGenerate();
    void guideGenerate(const Json& config, int level);
    void createOptionView(bool useSelfIndex);
    float getOptionContentHeight() const { return _optionsContentHeight; }
    void clearView();
    void reGenerateNewMap();

    // The board being started: its save key and difficulty (its mode gives them as it starts).
    void setGameKey(std::string key) { _gameKey = std::move(key); }
    void setDifficult(int difficult) { _difficult = difficult; }
    // The flow the board answers to from now on (the tutorial hands its board on to the
    // classic game); none is refused with a log line.
    void setMode(std::shared_ptr<GameMode> mode);
    GameMode& mode() const { return *_mode; }
    // The screen the board came from and goes back to; empty for a board started without one.
    const BoardScreenRef& screen() const { return _screen; }

    // --- placing (MathPlacement.cpp) ---
    void setSelectSelectGrid(GridItem* gridItem);
    void flyToSelectGrid(bool changeToFixed);
    GridItem* getRecycleGrid(int value);
    void releaseDragItem();
    Rect rectTransToScreenPos(const Node& rect) const;
    void showNumber(bool show);
    void onClickSort();
    void onClickPause();
    void onClickResume();
    void onClickRetry();
    void resetView();
    void checkGameOver();
    // The equations through the cell judged again; true when one of them is wrong. `value` is
    // unused, and an endless board is judged by its own rules.
    bool checkEquation(int row, int col, int value, bool needAddMistake, bool endlessCheck);
    void setFinish(const std::vector<GridTile>& tiles);
    void setError(const std::vector<GridTile>& tiles);
    void setNormal(const std::vector<GridTile>& tiles);
    void refreshMistake();
    void refreshDifficult();
    void refreshHint();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

    // --- saving (MathSave.cpp) ---
    void setNeedSaveToLocal();
    void saveToLocal();
    void recoverFromLocal(const std::string& gameKey);
    // Whether a saved game under the key can be continued; one that does not fit is set aside.
    bool hasUsableSave(const std::string& gameKey) const;
    int getTargetProgress() const;
    void saveTime();
    void refreshTime();
    // The saved game as it would be written now.
    OrderedJson buildSaveJson() const;
    // The board itself: tray tile i is optionList()[i].
    const board::BoardState& state() const { return _state; }
    board::BoardRules boardRules() const;

    // --- reading the board ---
    int matrixLength() const { return _matrixLength; }
    GridItem* cellAt(int row, int col) const;
    const std::vector<Ref<GridItem>>& optionList() const { return _optionList; }
    GridItem* getSelectGrid() const;
    const board::IGridMap& gridMap() const { return _state.grid(); }
    const MathInfo& mathInfo() const { return _mathInfo; }
    bool hasMathInfo() const { return _hasMathInfo; }
    const std::optional<SwapInfo>& swapInfo() const { return _state.pendingSwap(); }
    const board::TrayLayout& trayLayout() const { return _tray; }
    int gridSideLength() const { return _gridSideLength; }
    float contentWidth() const { return _contentWidth; }
    float mathContentHeight() const { return _mathContentHeight; }
    float optionsContentHeight() const { return _optionsContentHeight; }
    const std::string& gameKey() const { return _gameKey; }
    int difficult() const { return _difficult; }
    int mistakeCount() const { return _state.mistakes(); }
    void setMistakeCount(int mistakes) { _state.setMistakes(mistakes); }
    int timeSecond() const { return _timeSecond; }
    bool isRunning() const { return _start; }
    // The play clock and the board's input share this switch: a decision popup over the board
    // (the daily game over) stops both, and the answer that plays on starts both again.
    void setRunning(bool running) { _start = running; }
    bool isFlying() const { return _flyAnimFlag; }
    bool isDailyChallenge() const { return _mode->levelType() == 1; }
    bool isEndless() const { return _mode->levelType() == 3; }
    bool isGuide() const { return _mode->isTutorial(); }
    // Restored with every blank right, and not yet counted as won.
    bool restoredSolved() const { return _restoredSolved; }
    int usedHint() const { return _state.usedHint(); }
    bool isWon() const { return _state.finished(); }
    // What a win leaves for its 0.1 s step beside the result screen, done now: the app calls it
    // when it closes before that step ran. (The win's storage is written at the win itself.)
    void settleWin();

    // ==== hints (MathHint.cpp) and the first-run board (MathGuide.cpp) ====
    Ref<Node> hintButton, hintNode, adNode; // the hint button, its count badge, its video marker
    void onClickHint();
    // One hint on the board; false when no blank needed help.
    bool _hint();
    Ref<Node> guideView, mathTop, optionTop;
    Ref<Text> guideLabel;
    void guideStep1();
    void keepGuideTextClear();
    void guideStep2();
    void guideStep3();
    void onClickSkip();
    void showHowToPlay();
    int guideStep() const { return _guideStep; } // 1..3 while the tutorial is on, else 0
    // The tutorial's fixed board with its first step (startGuide hands over to its mode, which
    // shows it); once solved, the how-to-play step follows after 0.2 s.
    void showGuideBoard();
    void guideSolved();
    // The guide's parts hidden and the board's side back to a classic board's.
    void endGuide();

private:
    void sendNumberHome(GridItem* cell);
    void hintFlyIn(const Ref<GridItem>& tile, const Ref<GridItem>& target);
    // What flights under way hold, for the hint to leave alone.
    board::Busy busyNow() const;
    void showGuideText(const std::string& text);
    void setGuideParts(bool guide);
    bool guideStillOn(int run) const { return isGuide() && _guideRun == run; }
    int _guideStep = 0;
    int _guideRun = 0; // counts tutorial starts: a delayed step of an ended one does nothing
    // ==== end of hints and the first-run board ====

public:
    // ==== the game modes: entry points, entering and leaving the board (MathModes.cpp) ====
    Ref<Image> screenImage; // full-screen cover of the enter and leave fades
    // The one way onto the board: it comes from `screen` (which it tells as it comes in and goes
    // back) and plays `mode` from `entry`. The board enters, builds or restores itself as the
    // mode says and shows what the mode shows. A board started without a mode is an error
    // (logged) and nothing starts.
    void enterBoard(std::shared_ptr<GameMode> mode, const BoardEntry& entry, BoardScreenRef screen);
    // The named entry points: each asks its screen for its mode and enters the board with it.
    void startNewGame(BoardScreenRef gameController, int difficult);
    void continueGame(BoardScreenRef gameController, const std::string& gameKey);
    // The next board of the same mode and difficulty (the classic result screen's), from the
    // same screen.
    void restartNewGame();
    void startGuide(BoardScreenRef gameController);
    void startEndlessGame(BoardScreenRef gameController);
    void startDailyChallenge(BoardScreenRef gameController, const std::string& dailyKey, int64_t dateTime);
    void startPostCardGame(BoardScreenRef gameController, int activityId, const std::string& activityName, int page,
                           int levelIndex, int difficult);
    void showBanner();
    std::string getLogLevelId() const;
    int levelType() const; // 0 classic, 1 daily, 2 post card, 3 endless
    void onClickBack();
    void onClickSetting(); // pauses while the settings popup is open
    Ref<Node> themeNode;   // where the theme tip opens
    void onClickTheme();

    // ==== the endless stage (MathEndless.cpp): the board's side of a run ====
    // The lives and score shown instead of the clock, the stage's title, the submit button.
    Ref<Node> endlessNode, endlessTitleNode, endlessSubmitBtn;
    std::vector<Ref<Node>> lifeList;
    Ref<Text> endlessStageLabel, endlessScoreLabel;
    // Judges the full board: its equations shown one by one, then the mode's `submitted`.
    void submitEndlessGame();
    void onClickEndlessSubmit();
    // After a failed submit: placed numbers finished, the other cells normal.
    void endlessRecoverDisk();
    // The run's next stage (after the stage-clear popup) and its end: the run's own.
    void startNewEndlessGame();
    void endlessGameOver();
    void refreshLife();
    // The stage and the score; `pending`: points of the submit being shown, not yet counted.
    void refreshEndlessScore(int pending = 0);
    void showSubmitBtn(bool show, bool check);
    void checkGuide();
    bool submitBtnShow() const { return _submitBtnShow; }
    bool submitRunning() const { return _submitSequence.running(); }
    const std::vector<Equation>& endlessEquationList() const { return _endlessEquationList; }
    int endlessReviveTime() const;
    int endlessTryTime() const;
    // The clock stopped by a full board, until a resume, the next stage or a new board.
    bool clockStopped() const { return _clockStopped; }

private:
    // The stage's equations: the list kept since it was built, else the stored one read for this
    // board (one that does not fit is set aside), else the board's own.
    const std::vector<Equation>& stageEquations();
    EndlessSubmitSequence _submitSequence;
    bool _submitBtnShow = false;
    bool _clockStopped = false;
    // ==== end of the endless stage ====

private:
    // The start sequence of every mode but the tutorial's.
    void startBoard(const BoardEntry& entry);
    // The screen fades out; 0.3 s later the board shows under its cover, which fades away.
    void enterAnim();
    // ==== end of the game modes ====

private:
    void resetBoardArray(int side);
    void storeCell(GridItem* cell);
    void forgetTransientState();
    // The board's views made from its state, new or restored: a tile per tray tile (a used one
    // hidden), a cell per cell showing what it holds. The tray's layout is its builder's.
    void buildViews(board::BoardState state);
    bool isFlightTarget(const GridItem* cell) const;
    bool isFlyingTile(const GridItem* tile) const;
    void dropFlight(const GridItem* tile, const GridItem* target);
    // The state with the mode's rules in force (a mode's switches are set after its board is built).
    board::BoardState& liveState();
    int tileIndex(const GridItem* tile) const;
    GridItem* tileView(int tile) const;
    // On the board (or taken by a hinted cell); a view the tray does not hold counts as used.
    bool tileUsed(const GridItem* tile) const;
    // A tray tile shown at the slot the state gives it.
    GridItem* showSlot(int tile);
    // A tile that left a blank flies from there to its slot.
    void sendTileHome(int tile, Vec3 from);
    // A move shown: the numbers of the cells it changed, their looks, the mistakes it counted.
    // `placed`: the blank a tile landed in, which shows its number again in any case.
    void showMove(const board::MoveOutcome& outcome, GridItem* placed = nullptr);
    // What a move leaves for the board: a save, the win.
    void settleMove(const board::MoveOutcome& outcome);
    // A random order of the tray, and the tray's views put in an order.
    std::vector<int> shuffledTray() const;
    void orderTiles(const std::vector<int>& order);
    // A drag's drop lands on this blank (none: the tile goes home); decided before anything moves.
    GridItem* planDrop(const GridItem& tile) const;
    void landDrop(GridItem* tile, GridItem* target);
    // A swap's displaced tile flies to the drag's origin and is placed there when it lands.
    void flySwapped(int displaced, const GridItem& target);
    void playSound(const std::string& name) const;
    GridItem* tileOf(Node* touched, const char* tag) const;
    void restoreFrom(board::SavedGame& save);
    // The saved game under the key when it fits; one that does not is set aside (logged).
    std::optional<board::SavedGame> readSave(const std::string& gameKey) const;
    // The looks a move gave, shown on the cells in the rules' order.
    void paint(const board::MoveOutcome& outcome);

    friend class GridItem;

    board::BoardState _state;
    int _matrixLength = 11;
    std::vector<Ref<GridItem>> _itemMap; // [row * L + col]
    std::vector<Ref<GridItem>> _optionList;
    MathInfo _mathInfo;
    bool _hasMathInfo = false;

    // layout
    bool _initLayout = false;
    float _contentWidth = 0, _mathContentHeight = 0, _optionsContentHeight = 0;
    int _gridSideLength = 0;
    board::TrayLayout _tray;
    bool _flipRowCol = false;

    // mode
    BoardScreenRef _screen;
    std::shared_ptr<GameMode> _mode = std::make_shared<GameMode>(); // never null
    std::string _gameKey;
    int _difficult = 1;
    std::vector<Equation> _endlessEquationList;
    // Restored with every blank right: its win was never recorded (the save goes with it).
    bool _restoredSolved = false;

    // placement
    bool _flyAnimFlag = false;
    bool dragFlag = false;
    // A mouse drag lands on the blank under the pointer; a finger's on the tile's nearest blank.
    bool _dragByMouse = false;
    Vec2 _dragPointer; // screen pixels, where the pointer last was in the gesture
    Ref<GridItem> dragGo;
    Ref<GridItem> flyGo;
    std::optional<GridTile> swapTile; // the blank a drag began on
    struct Flight {
        Ref<GridItem> tile;
        Ref<GridItem> target;
    };
    std::vector<Flight> _flights; // tiles on their way into a cell; neither may be touched
    Canvas* canvas() const;

    // saving and time
    bool _needSaveToLocal = false;
    bool _saveQueued = false;
    float _time = 0;
    int _timeSecond = 0;
    bool _start = false;
};

} // namespace sl
