/*
 * Checks two pieces of process-wide state: the pointer to the current application, which
 * construction sets and destruction clears, and the OpenGL context attributes, which are read and
 * written without any application object. The first test uses nested scopes so that the order of
 * construction and destruction is fixed.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "support/LogCapture.h"

namespace {

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ApplicationTest : public testsupport::LogCapture {};

TEST_F(ApplicationTest, TheLatestApplicationObjectIsTheInstanceWhileItLives) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        TestApplication first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
        {
            // From here the pointer names this object, and its destruction sets the pointer to
            // null although the first object is still alive.
            TestApplication second;
            EXPECT_EQ(engine::Application::getInstance(), &second);
            EXPECT_TRUE(logged("a second application object replaces the first"));
        }
        // The replaced one does not come back.
        EXPECT_EQ(engine::Application::getInstance(), nullptr);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, ContextAttributesDefaultToEightBitColourWithDepthAndStencil) {
    const engine::GLContextAttrs saved = engine::Application::getGLContextAttrs();
    const engine::GLContextAttrs attrs = saved;
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    engine::GLContextAttrs changed;
    changed.depthBits = 16;
    engine::Application::setGLContextAttrs(changed);
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 16);
    // The attributes outlive this test, so without this line later tests in the process would
    // start with a depth of 16.
    engine::Application::setGLContextAttrs(saved);
}

}  // namespace
