#pragma once

#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "game/types/RemoveCellPath.h"

namespace crumbleton {

class GameField;

// The size of a corner picture of the connection line: straight pieces stop at its edge.
inline constexpr engine::Size kPathCornerSize(60.0f, 60.0f);

// The connecting line of a removed pair, drawn from the background's line pictures: one corner
// piece per turn and one straight piece per segment, except between two neighbouring turns
// whose corner pictures already meet (squares less than a corner picture apart).
//
// The node spans the rectangle of squares the line covers; its anchor point is the centre of the
// line's first square, so placing the node at that square's board position puts every piece on
// its square.
class Path : public engine::Node {
public:
    // A node drawing `path` on the board of `field` (autoreleased), or null (logged) when the
    // path has fewer than two points, the field has no background or a line picture is missing.
    static Path* create(const RemoveCellPath& path, GameField* field);

    // Builds the pieces of `path`; false when the node cannot be built (see create).
    virtual bool init(const RemoveCellPath& path, GameField* field);

    // Fades every piece in to full opacity over kRemoveAnimationDuration.
    virtual void animatePresentation();
    // Fades every piece out over kRemoveAnimationDuration, then takes the node out of its
    // parent (whatever `animated` says).
    virtual void remove(bool animated);

    // The sprites of the line in creation order: corner pieces first, then straight pieces.
    // Every straight piece has a positive length.
    const engine::Vector<engine::Sprite*>& getPieces() const;

protected:
    Path() = default;

private:
    using engine::Node::init;

    engine::Vector<engine::Sprite*> _pieces;
};

}  // namespace crumbleton
