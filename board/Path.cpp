/*
 * Draws the line that joins a removed pair as a set of sprites laid over the squares it passes,
 * and fades that set in or out. The points give a bounding rectangle in squares, which fixes the
 * node's size and anchor, and every sprite is then placed in coordinates local to that rectangle.
 * Corner sprites are made before straight ones, and both kinds become children and entries of
 * _pieces, the list the two fades walk. An unusable input or a picture that fails to load stops
 * the build, and create then discards the partly built node.
 */
#include "board/Path.h"

#include <algorithm>
#include <string>

#include "board/Cell.h"
#include "board/GameField.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/TextureCache.h"

namespace crumbleton {

namespace {

// How far a straight piece reaches past each of its ends, so that it overlaps its neighbours.
constexpr float kPieceOverlap = 0.2f;

}  // namespace

// The node is deleted directly when init fails because it has not been handed to the autorelease
// pool yet; after autorelease the pool owns that reference and a delete would release it twice.
Path* Path::create(const RemoveCellPath& path, GameField* field) {
    auto* node = new Path();
    if (!node->init(path, field)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Path::init(const RemoveCellPath& path, GameField* field) {
    if (!engine::Node::init()) {
        return false;
    }
    // This has to come before the points are read: begin + count below and every index into
    // path.points rely on count lying between 2 and MAX_POINTS.
    if (path.count < 2 || path.count > RemoveCellPath::MAX_POINTS) {
        engine::log("Path: a line of %d points cannot be drawn", path.count);
        return false;
    }
    FieldBackground* background = field != nullptr ? field->getBackground() : nullptr;
    GameSkin* skin = field != nullptr ? field->getSkin() : nullptr;
    if (background == nullptr || skin == nullptr) {
        engine::log("Path: the line needs a field with a background");
        return false;
    }
    const engine::Vec2 step = field->getCellsStep();
    // Written as a negated comparison so that a NaN spacing is refused too. The anchor is later
    // divided by the size, which is above zero only because both steps are.
    if (!(step.x > 0.0f) || !(step.y > 0.0f)) {
        engine::log("Path: the board's squares have no spacing (%g, %g)", step.x, step.y);
        return false;
    }

    const auto* begin = path.points.begin();
    const auto* end = begin + path.count;
    const auto [minXPoint, maxXPoint] = std::minmax_element(
        begin, end, [](const IntegerPoint& a, const IntegerPoint& b) { return a.x < b.x; });
    const auto [minYPoint, maxYPoint] = std::minmax_element(
        begin, end, [](const IntegerPoint& a, const IntegerPoint& b) { return a.y < b.y; });
    const int32_t minX = minXPoint->x;
    const int32_t minY = minYPoint->y;
    // The + 1 counts both end squares. With a step of 70 and the points (2,3), (2,5), (4,5), x
    // runs from 2 to 4, so the width is 3 squares or 210, and the height is 210 as well.
    const engine::Size size(step.x * static_cast<float>(maxXPoint->x - minX + 1),
                            step.y * static_cast<float>(maxYPoint->y - minY + 1));
    setContentSize(size);
    // Centre of a square in node coordinates, where the square (minX, minY) has its lower left
    // corner at the origin. In the example above (2,3) maps to (35, 35) and (4,5) to (175, 175).
    const auto centre = [&](const IntegerPoint& p) {
        return engine::Vec2(static_cast<float>(p.x - minX) * step.x + step.x / 2.0f,
                            static_cast<float>(p.y - minY) * step.y + step.y / 2.0f);
    };
    const engine::Vec2 first = centre(path.points[0]);
    // Anchor points are fractions of the content size, hence the division: 35 / 210 puts the
    // anchor a sixth of the way in on both axes. A line whose first point is not its lowest or
    // leftmost gets an anchor further up or to the right.
    setAnchorPoint(engine::Vec2(first.x / size.width, first.y / size.height));

    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const auto picture = [&](const std::string& relative) -> engine::Texture2D* {
        const std::string file = skin->bundlePathFromRelativePath(relative);
        engine::Texture2D* texture = textures->addImage(file);
        if (texture == nullptr) {
            engine::log("Path: cannot load the line picture \"%s\"", file.c_str());
        }
        return texture;
    };

    // Corners: the picture follows the sides on which the line's two neighbours lie.
    for (int32_t i = 1; i + 1 < path.count; ++i) {
        // The loop skips both end points, so a line of two points has no corners. Each inner point
        // is expected to be a turn, with one neighbour on its row and the other in its column.
        const IntegerPoint& point = path.points[i];
        const IntegerPoint& previous = path.points[i - 1];
        const IntegerPoint& next = path.points[i + 1];
        const bool previousOnRow = previous.y == point.y && previous.x != point.x;
        // h is the neighbour on the same row and v the one in the same column, whichever way the
        // line runs, so a path and its reverse choose the same picture. At (2,5) between (2,3) and
        // (4,5), h is (4,5) and v is (2,3): right is true, top is false, and the right-bottom
        // picture is used.
        const IntegerPoint& h = previousOnRow ? previous : next;
        const IntegerPoint& v = previousOnRow ? next : previous;
        const bool right = h.x > point.x;
        const bool top = v.y > point.y;
        const std::string& relative = right ? (top ? background->getLineRightTopImageFile()
                                                   : background->getLineRightBottomImageFile())
                                            : (top ? background->getLineLeftTopImageFile()
                                                   : background->getLineLeftBottomImageFile());
        engine::Texture2D* texture = picture(relative);
        if (texture == nullptr) {
            return false;
        }
        engine::Sprite* corner = engine::Sprite::createWithTexture(texture);
        corner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        corner->setPosition(centre(point));
        addChild(corner);
        _pieces.pushBack(corner);
    }

    // Straight pieces: each end reaches the centre of an end square or the edge of a corner.
    for (int32_t i = 0; i + 1 < path.count; ++i) {
        const IntegerPoint& a = path.points[i];
        const IntegerPoint& b = path.points[i + 1];
        const bool horizontal = a.y == b.y && a.x != b.x;
        const float along = horizontal ? step.x : step.y;
        const float cornerSide = horizontal ? kPathCornerSize.width : kPathCornerSize.height;
        // How far the piece goes back into an end square, measured from the square's edge that
        // faces the other end. With a step of 70 it is 35 at a line end, reaching the centre, and
        // (70 - 60) / 2 = 5 at a corner, reaching the edge of the corner picture. It turns
        // negative when the step is below the corner's side.
        const auto reach = [&](int32_t index) {
            const bool lineEnd = index == 0 || index == path.count - 1;
            return lineEnd ? along / 2.0f : (along - cornerSide) / 2.0f;
        };
        const int32_t ca = horizontal ? a.x : a.y;
        const int32_t cb = horizontal ? b.x : b.y;
        const int32_t lo = std::min(ca, cb);
        const int32_t hi = std::max(ca, cb);
        // Lengths are measured from the lower coordinate, but the line may run either way, so the
        // path index belonging to each end is looked up again here. Swapping them would give a
        // line end the reach of a corner.
        const float reachLo = reach(ca <= cb ? i : i + 1);
        const float reachHi = reach(ca <= cb ? i + 1 : i);
        // The full squares strictly between the ends, plus both reaches and both overlaps. From
        // (2,3) to (2,5) with a step of 70 that is 70 + 35 + 5 + 0.4 = 110.4. Two neighbouring
        // corners with a step of 56 give 0 - 2 - 2 + 0.4 = -3.6, and the piece is left out.
        const float length =
            static_cast<float>(hi - lo - 1) * along + reachLo + reachHi + 2.0f * kPieceOverlap;
        if (length <= 0.0f) {
            // Squares closer than a corner picture is wide (rows of 56 points, say): the corner
            // pictures of two neighbouring turns already meet, and nothing lies between them.
            continue;
        }
        engine::Texture2D* texture = picture(horizontal ? background->getLineHorizontalImageFile()
                                                        : background->getLineVerticalImageFile());
        if (texture == nullptr) {
            return false;
        }
        const engine::Size pictureSize = texture->getContentSize();
        engine::Sprite* piece = nullptr;
        if (horizontal) {
            // The rectangle sets the piece's length without scaling the sprite, so the line keeps
            // the thickness of its picture. The anchor in the middle of the left edge lets the
            // position below be the piece's start.
            piece = engine::Sprite::createWithTexture(
                texture, engine::Rect(0.0f, 0.0f, length, pictureSize.height));
            piece->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            piece->setPosition(static_cast<float>(lo - minX + 1) * step.x - reachLo - kPieceOverlap,
                               centre(a).y);
        } else {
            piece = engine::Sprite::createWithTexture(
                texture, engine::Rect(0.0f, 0.0f, pictureSize.width, length));
            piece->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            // Overlaps both neighbours by the same amount, as horizontal pieces do: a piece
            // starting above its lower end would leave a gap between itself and a corner below.
            piece->setPosition(
                centre(a).x, static_cast<float>(lo - minY + 1) * step.y - reachLo - kPieceOverlap);
        }
        addChild(piece);
        _pieces.pushBack(piece);
    }
    return true;
}

void Path::animatePresentation() {
    for (engine::Sprite* piece : _pieces) {
        piece->runAction(engine::FadeIn::create(kRemoveAnimationDuration));
    }
}

void Path::remove(bool /*animated*/) {
    // The removal normally hangs on the first piece's action, so without pieces it has to happen
    // at once.
    if (_pieces.empty()) {
        removeFromParent(true);
        return;
    }
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        engine::Sprite* piece = _pieces.at(i);
        // Only one piece carries the removal, so it is requested once. Its fade must last as long
        // as the others, or the node would leave while they are still visible.
        if (i == 0) {
            // Once the first piece has faded the whole line has, and the node leaves.
            piece->runAction(
                engine::Sequence::create(engine::FadeOut::create(kRemoveAnimationDuration),
                                         engine::CallFunc::create([piece]() {
                                             // The piece (kept alive by its running action) knows
                                             // whether the line still exists; the line may have
                                             // been released meanwhile.
                                             if (engine::Node* node = piece->getParent()) {
                                                 node->removeFromParent(true);
                                             }
                                         })));
        } else {
            piece->runAction(engine::FadeOut::create(kRemoveAnimationDuration));
        }
    }
}

const engine::Vector<engine::Sprite*>& Path::getPieces() const {
    return _pieces;
}

}  // namespace crumbleton
