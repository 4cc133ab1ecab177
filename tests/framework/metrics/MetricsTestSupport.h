#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "support/LogCapture.h"

namespace metricstest {

// Per test: a fresh director (its scheduler drives the managers' updates on the virtual
// clock), an empty autorelease pool and the log lines collected.
class MetricsFixture : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        LogCapture::TearDown();
    }

    // Runs one frame of `dt` seconds (the pool is drained at its end).
    static void step(float dt) { engine::Director::getInstance()->step(dt); }
};

}  // namespace metricstest
