#pragma once

#include "board/Cell.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/types/IntegerPoint.h"

namespace crumbleton {

// What the board view keeps about one cell while the candies fly to their new squares after a
// shuffle: the cell (a counted reference), the squares it leaves and reaches, and the motion
// values of its flight.
class CellShakeContainer : public engine::Ref {
public:
    // An empty container (autoreleased).
    static CellShakeContainer* create();

    // The flying cell, or null.
    virtual Cell* getCellNode() const;
    // Holds `cell` (retained) instead of the current one (released).
    virtual void setCellNode(Cell* cell);
    // The square the cell leaves.
    virtual const IntegerPoint& getOldPosition() const;
    // Sets the square the cell leaves.
    virtual void setOldPosition(const IntegerPoint& position);
    // The square the cell reaches.
    virtual const IntegerPoint& getNewPosition() const;
    // Sets the square the cell reaches.
    virtual void setNewPosition(const IntegerPoint& position);
    // The radius of the flight.
    virtual float getRadius() const;
    // Sets the radius of the flight.
    virtual void setRadius(float radius);
    // The angle of the flight.
    virtual float getAngle() const;
    // Sets the angle of the flight.
    virtual void setAngle(float angle);
    // The speed of the flight.
    virtual float getSpeed() const;
    // Sets the speed of the flight.
    virtual void setSpeed(float speed);

protected:
    CellShakeContainer() = default;

private:
    engine::RefPtr<Cell> _cellNode;
    IntegerPoint _oldPosition;
    IntegerPoint _newPosition;
    float _radius = 0.0f;
    float _angle = 0.0f;
    float _speed = 0.0f;
};

}  // namespace crumbleton
