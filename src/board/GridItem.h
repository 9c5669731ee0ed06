#pragma once
// GridItem: the view of one board cell and, in its second role, of one tray tile. Every cell
// and tile is an instance of the "GridItem" layout. It shows what the board's state gives it: a
// cell keeps the value code it was last told to show (its look follows it), a tile asks its
// board for its slot and use. It places itself on the board or in the tray, shows its look
// (fixed, empty blank, placed number, finished, wrong) and follows the font-size,
// division-sign and theme choices. The rules run over the state, never over these views.
//
// The layout's tap target ("button") sits two levels below the item's own node; the board
// walks up two levels from a touched object to find its GridItem.
#include <memory>
#include <string>

#include "rules/CellCode.h"
#include "foundation/core/EventManager.h"
#include "platform/core/Json.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class LayoutAsset;
class MathController;

class GridItem : public ComponentOf<GridItem> {
public:
    static constexpr int borderWidth = 2;
    static constexpr const char* fillAbleTag = "Grid";
    static constexpr const char* optionTag = "OptionGrid";

    // Text colours of the theme in force: placed and tray numbers, fixed numbers, mistakes.
    static Color finishColor();
    static Color normalColor();
    static Color errorColor();

    // The cell layout all items are made from; when none is set, the main scene's pack's.
    static void setTemplate(std::shared_ptr<const LayoutAsset> layout);
    static std::shared_ptr<const LayoutAsset> getTemplate();
    // Null (logged) when the layout cannot be had.
    static GridItem* createGridItem(Node* parent);
    // The item of a touched object: two levels above it.
    static GridItem* fromTouched(Node* touched);

    // --- parts bound by the layout ---
    Ref<Image> gridWhite, gridFinish, gridKnow, gridUnknow, gridError, selectNode, shadow;
    Ref<Text> numberLabel;
    Ref<Button> button;
    Ref<Node> rootNode, contentNode;

    // --- setting up ---
    void init(MathController* controller, int row, int col, int value, int fillValue, int matrixLength,
              int sideLength, bool flipRowCol);
    void initResult(int row, int col, int value, int fillValue, int matrixLength, int sideLength, bool flipRowCol,
                    bool hideResult);
    void initOption(MathController* controller, int value, const std::string& optionTag);
    void setOptionInfo(int index, int padding, int sideLength, int totalRow, int totalCol, bool anim);
    // The slot position of setOptionInfo, without moving anything.
    Vec3 getOptionPos(int index, int padding, int sideLength, int totalRow, int totalCol) const;
    void scalleIn(int row, float waitTime);
    void flyToOptionView(int padding, int sideLength, int totalRow, int totalCol);

    // --- value ---
    // Shows the number (placed, or wrong when the rules found it so) or an empty blank; the
    // board's controller judges it.
    void setFillValue(int value, bool wrong = false);
    void setFixed();

    // --- looks ---
    void setUnknow();
    void setFinish();
    void setError();
    void setNormal();
    // Lifted above the finger on a touch drag; a mouse pointer covers nothing, so no lift.
    void setOptionSelect(bool anim, bool lift = true);
    void cancelOptionSelect(bool anim);
    void showNumber(bool show);
    void refreshFontSize();
    void refreshSign();
    // Re-colours every part for the theme in force.
    void refreshTheme();

    void onClick();

    // --- accessors ---
    int getRow() const { return _row; }
    int getCol() const { return _col; }
    int getValue() const { return _value; }
    int getFillValue() const { return _fillValue; }
    int getShowValue() const { return cellcode::showValue(_value, _fillValue); }
    // A tile's slot (-1: none) and use, as its board's state has them; a tile its board's tray
    // does not hold has no slot and counts as used.
    int getOptionIndex() const;
    bool getOptionUse() const;
    bool isOption() const { return _isOption; }
    int getSideLength() const { return _sideLength; }
    const std::string& showText() const { return _showText; }

    // Which background shows and how the text is toned; for tests and the renderer's probes.
    enum class Face { None, White, Know, Unknow, Finish, Error };
    enum class Tone { Normal, Finish, Error };
    Face face() const { return _face; }
    Tone tone() const { return _tone; }

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "GridItem"; }

    void onFontSizeChange(IEventParam*) { refreshFontSize(); }
    void onSignChange(IEventParam*) { refreshSign(); }
    void onThemeChange(IEventParam*) { refreshTheme(); }

private:
    void show(Face face, Tone tone);
    void applyLook();
    void setLabel(const std::string& text);
    void placeOnBoard(int matrixLength, int sideLength, bool flipRowCol);
    void listen();

    int _row = 0, _col = 0, _value = 0, _fillValue = 0;
    Ref<MathController> _controller;
    int _sideLength = 0;
    bool _isOption = false;
    bool _listening = false;
    std::string _showText;
    Face _face = Face::None;
    Tone _tone = Tone::Normal;
};

} // namespace sl
