// The connection line drawn on the SDL back end: the short line pictures repeat along the
// straight pieces without gaps, and the line covers nothing beside its squares. The frame is
// kept as a test artefact.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BoardPiecesTestSupport.h"
#include "board/Path.h"
#include "engine_sdl/SdlRendererTestSupport.h"

namespace boardtest {
namespace {

using crumbleton::IntegerPoint;

class PathDrawingTest : public sdltest::SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        useGeneratedAssets();
    }
    void TearDown() override {
        dropGeneratedAssets();
        SdlRendererTest::TearDown();
    }

    files_test::LogCapture capture;
};

// Whether the line covers a point: it shows the same colour over two different clear colours.
bool covered(const engine::Image& overMagenta, const engine::Image& overGreen,
             const engine::Vec2& point) {
    const engine::Color4B a = sdltest::pixelUnder(overMagenta, point);
    const engine::Color4B b = sdltest::pixelUnder(overGreen, point);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24;
}

TEST_F(PathDrawingTest, RepeatsTheLinePicturesAlongEverySegment) {
    FixtureSkin* skin = fixtureSkin();
    ASSERT_NE(skin, nullptr);
    const uint32_t shape = skin->addShape("board", rectangleLayout(6, 6), 2);
    for (uint32_t b = 0; b < skin->getBackgrounds().size(); ++b) {
        crumbleton::FieldBackground* background = skin->getBackgrounds().at(b);
        SCOPED_TRACE(background->getIdentifier());
        // Squares 50 x 60 points apart, whatever the background is drawn for.
        background->setRowsCount(0);
        background->setMinCellPosition(engine::Vec2(0.0f, 0.0f));
        background->setMaxCellPosition(engine::Vec2(250.0f, 300.0f));
        crumbleton::GameField* f = field(skin, b, 0, shape);

        crumbleton::RemoveCellPath path;
        path.count = 3;
        path.points = {IntegerPoint{0, 0}, IntegerPoint{0, 1}, IntegerPoint{2, 1}, IntegerPoint{}};
        engine::RefPtr<crumbleton::Path> node = crumbleton::Path::create(path, f);
        ASSERT_TRUE(node);
        // The squares' rectangle (150 x 120) from the window's bottom-left corner.
        node->setPosition(node->getAnchorPointInPoints());
        renderer->setClearColor(engine::Color4F(1, 0, 1, 1));
        const engine::Image frame = drawFrame(node);
        renderer->setClearColor(engine::Color4F(0, 1, 0, 1));
        const engine::Image overGreen = drawFrame(node);
        sdltest::saveArtifact(frame, "path_l_" + background->getIdentifier());
        const auto drawn = [&](const engine::Vec2& point) {
            return covered(frame, overGreen, point);
        };

        // The square centres: (0, 0) at (25, 30), (0, 1) at (25, 90), (2, 1) at (125, 90). The
        // pieces run from 29.8 to 60.2 and from 54.8 to 125.2; the software renderer may round
        // away the last pixel of a run, so the ends are left out.
        for (float y = 32.0f; y <= 58.0f; y += 1.0f) {
            EXPECT_TRUE(drawn(engine::Vec2(25.0f, y))) << "up the first column at " << y;
        }
        for (float x = 57.0f; x <= 123.0f; x += 1.0f) {
            EXPECT_TRUE(drawn(engine::Vec2(x, 90.0f))) << "along the second row at " << x;
        }
        EXPECT_FALSE(drawn(engine::Vec2(100.0f, 30.0f))) << "away from the line";
        EXPECT_FALSE(drawn(engine::Vec2(135.0f, 90.0f))) << "beyond the last square's centre";
    }
}

}  // namespace
}  // namespace boardtest
