#pragma once

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "support/LogCapture.h"

namespace crumbleton::test {

// A fresh director around each test, a new `Game` of the test's own (not the shared
// instance), and the log lines of the test collected (`lines`, `logged`).
class GameFixture : public ::testing::Test, protected testsupport::LogLines {
protected:
    void SetUp() override {
        startCapture();
        engine::Director::getInstance()->reset();
        game = Game::create();
    }
    void TearDown() override {
        game = nullptr;
        engine::Director::getInstance()->reset();
        stopCapture();
    }

    engine::RefPtr<Game> game;
};

}  // namespace crumbleton::test
