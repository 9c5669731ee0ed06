#pragma once
// The plain cell grid the equation rules run over. BoardState's cells implement IGridCell;
// PlainGrid (below) is a grid in memory for tools, checks and tests.
#include <memory>
#include <vector>

#include "rules/CellCode.h"

namespace sl::board {

class IGridCell {
public:
    virtual ~IGridCell() = default;
    virtual int getRow() const = 0;
    virtual int getCol() const = 0;
    virtual int getValue() const = 0;
    virtual int getFillValue() const = 0;
    int getShowValue() const { return cellcode::showValue(getValue(), getFillValue()); }
    // The three looks the rules hand out.
    virtual void setFinish() = 0;
    virtual void setError() = 0;
    virtual void setNormal() = 0;
};

class IGridMap {
public:
    virtual ~IGridMap() = default;
    virtual int matrixLength() const = 0;
    // The cell at [row, col]; null outside the board or where there is no cell.
    virtual IGridCell* cellAt(int row, int col) const = 0;
};

enum class Look { Normal, Finish, Error };

// A cell in memory that remembers the last look it was given.
class PlainCell : public IGridCell {
public:
    PlainCell(int row, int col, int value, int fillValue) : _row(row), _col(col), _value(value), _fill(fillValue) {}
    int getRow() const override { return _row; }
    int getCol() const override { return _col; }
    int getValue() const override { return _value; }
    int getFillValue() const override { return _fill; }
    void setFillValue(int v) { _fill = v; }
    void setFinish() override { _look = Look::Finish; }
    void setError() override { _look = Look::Error; }
    void setNormal() override { _look = Look::Normal; }
    Look look() const { return _look; }

private:
    int _row, _col, _value, _fill;
    Look _look = Look::Normal;
};

class PlainGrid : public IGridMap {
public:
    explicit PlainGrid(int side) : _side(side), _cells(static_cast<size_t>(side) * side) {}
    int matrixLength() const override { return _side; }
    IGridCell* cellAt(int row, int col) const override { return plain(row, col); }
    PlainCell* plain(int row, int col) const {
        if (row < 0 || col < 0 || row >= _side || col >= _side) return nullptr;
        return _cells[static_cast<size_t>(row) * _side + col].get();
    }
    PlainCell& put(int row, int col, int value, int fillValue = cellcode::Fixed) {
        auto& slot = _cells.at(static_cast<size_t>(row) * _side + col);
        slot = std::make_unique<PlainCell>(row, col, value, fillValue);
        return *slot;
    }

private:
    int _side;
    std::vector<std::unique_ptr<PlainCell>> _cells;
};

} // namespace sl::board
