/*
 * Checks how a node's position, anchor, size, scale and rotation map points between its own space
 * and the world. A table of placements feeds one parameterized test that runs every conversion in
 * both directions. Two further tests cover the bounding box and the refresh of the cached
 * transform. All expected values can be worked out by hand: subtract the anchor offset, scale,
 * rotate clockwise, then add the position.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// The cases fill this by position in braces, so the order of the members is part of how they read.
// Members left out keep the neutral values given here.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool ignoreAnchor = false;
};

// Sets every property, defaults included, so the result does not depend on what the node had
// before.
void place(Node* node, const Placement& p) {
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    node->setRotation(p.rotation);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
}

// The two points name the same spot, once in the node's space and once in the world. An empty
// parent leaves the node as its own root.
struct TransformCase {
    const char* name;
    Placement node;
    std::optional<Placement> parent;
    Vec2 nodePoint;
    Vec2 worldPoint;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTransformTest : public enginetest::EngineTest,
                          public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, ConvertsBetweenNodeAndWorldSpace) {
    const TransformCase& c = GetParam();
    RefPtr<Node> root = Node::create();
    Node* node = Node::create();
    if (c.parent) {
        place(root.get(), *c.parent);
        root->addChild(node);
    }
    place(node, c.node);
    // Holds a reference of its own, since in the cases without a parent no other node keeps this
    // one.
    RefPtr<Node> keep(node);

    expectNear(node->convertToWorldSpace(c.nodePoint), c.worldPoint);
    expectNear(node->convertToNodeSpace(c.worldPoint), c.nodePoint);
    // The AR variants measure from the anchor instead of the lower-left corner, so the same spot
    // is shifted by the anchor in points.
    const Vec2 fromAnchor = c.nodePoint - node->getAnchorPointInPoints();
    expectNear(node->convertToWorldSpaceAR(fromAnchor), c.worldPoint);
    expectNear(node->convertToNodeSpaceAR(c.worldPoint), fromAnchor);
    expectNear(node->getNodeToWorldTransform().apply(c.nodePoint), c.worldPoint);
}

// In "RotationAndScaleAroundTheAnchor", (40, 10) lies (20, 0) from the anchor, scales to (40, 0),
// turns to (0, -40) and lands at (100, 60). With the anchor ignored, the corner sits at (10, 10)
// and the pivot at (30, 20), so half a turn takes the corner to (50, 30). In the parent case, (15,
// 0) doubles to (30, 0), turns to (0, -30) and lands at (100, 70).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"Translation", {{100, 50}, {0, 0}, {10, 10}}, {}, {1, 2}, {101, 52}},
        TransformCase{
            "AnchorOffsetsTheContent", {{100, 50}, {0.5f, 0.5f}, {40, 20}}, {}, {0, 0}, {80, 40}},
        TransformCase{"ScaleIsAroundTheAnchor",
                      {{100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 3},
                      {},
                      {0, 0},
                      {60, 20}},
        TransformCase{
            "RotationIsClockwise", {{0, 0}, {0, 0}, {10, 10}, 1, 1, 90}, {}, {10, 0}, {0, -10}},
        TransformCase{"RotationAndScaleAroundTheAnchor",
                      {{100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90},
                      {},
                      {40, 10},
                      {100, 60}},
        TransformCase{"IgnoredAnchorPlacesTheCornerButStillPivots",
                      {{10, 10}, {0.5f, 0.5f}, {40, 20}, 1, 1, 180, true},
                      {},
                      {0, 0},
                      {50, 30}},
        TransformCase{"ParentChainComposes",
                      {{10, 0}, {0, 0}, {4, 4}},
                      Placement{{100, 100}, {0, 0}, {0, 0}, 2, 2, 90},
                      {5, 0},
                      {100, 70}}),
    [](const ::testing::TestParamInfo<TransformCase>& param) { return param.param.name; });

class NodeGeometryTest : public enginetest::EngineTest {};

TEST_F(NodeGeometryTest, BoundingBoxIsInParentSpaceAndCoversTurnedAndFlippedContent) {
    RefPtr<Node> node = Node::create();
    place(node.get(), {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90});
    // A quarter turn swaps the sides to 20 x 40 around (100, 100), so the lower corner is (100 -
    // 10, 100 - 20).
    const engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 90.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 80.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-3f);

    node->setRotation(0.0f);
    node->setScale(-2.0f);  // mirrored: the box still has a positive size
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(60, 80, 80, 40));

    // Moving the parent moves world positions but not the child's bounding box.
    RefPtr<Node> parent = Node::create();
    parent->addChild(node.get());
    parent->setPosition(1000, 0);
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(60, 80, 80, 40));
    // The anchor's own world position is the node's position plus the parent's: 100 + 1000 in x.
    expectNear(node->convertToWorldSpaceAR(Vec2::ZERO), Vec2(1100, 100));
}

// Converts a point after every setter, so the cache is filled each time and a setter that failed
// to invalidate it would show. The last two results are 1 - 10 + 5 = -4 and 1 - 20 + 5 = -14.
TEST_F(NodeGeometryTest, CachedTransformFollowsEveryChange) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(10, 10));
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(1, 1));
    node->setPosition(5, 5);
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(6, 6));
    node->setAnchorPoint(Vec2(1, 1));
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(-4, -4));
    node->setContentSize(Size(20, 20));
    expectNear(node->convertToWorldSpace(Vec2(1, 1)), Vec2(-14, -14));
}

}  // namespace
