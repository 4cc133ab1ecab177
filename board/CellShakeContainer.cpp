/*
 * Stores one cell's part in a shuffle and computes nothing itself. CellsGrid fills it at take-off
 * in animateCellsShake, turns its angle each frame in update, and reads the cell and its new
 * square when finishShake lands it.
 */
#include "board/CellShakeContainer.h"

namespace crumbleton {

CellShakeContainer* CellShakeContainer::create() {
    auto* container = new CellShakeContainer();
    container->autorelease();
    return container;
}

Cell* CellShakeContainer::getCellNode() const {
    return _cellNode.get();
}

void CellShakeContainer::setCellNode(Cell* cell) {
    // The grid empties the cell's slot for the flight, so the reference held here takes over from
    // the table's.
    _cellNode.reset(cell);
}

const IntegerPoint& CellShakeContainer::getOldPosition() const {
    return _oldPosition;
}

void CellShakeContainer::setOldPosition(const IntegerPoint& position) {
    _oldPosition = position;
}

const IntegerPoint& CellShakeContainer::getNewPosition() const {
    return _newPosition;
}

void CellShakeContainer::setNewPosition(const IntegerPoint& position) {
    _newPosition = position;
}

float CellShakeContainer::getRadius() const {
    return _radius;
}

void CellShakeContainer::setRadius(float radius) {
    _radius = radius;
}

float CellShakeContainer::getAngle() const {
    return _angle;
}

void CellShakeContainer::setAngle(float angle) {
    _angle = angle;
}

float CellShakeContainer::getSpeed() const {
    return _speed;
}

void CellShakeContainer::setSpeed(float speed) {
    _speed = speed;
}

}  // namespace crumbleton
