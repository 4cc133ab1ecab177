// The frame animation (`Animate`) on the virtual clock: which frame shows when, the end on
// the last frame or the earlier one, looping, the frame-name pattern, and a sprite removed
// while it plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/LogCapture.h"

namespace {

using engine::Animate;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vector;

// A sprite that counts live instances.
class CountedSprite : public Sprite {
public:
    // The count is static and so outlives a single test; a leaked sprite would also upset later
    // checks.
    inline static int alive = 0;
    static CountedSprite* create(SpriteFrame* frame) {
        auto* sprite = new CountedSprite();
        sprite->initWithSpriteFrame(frame);
        sprite->autorelease();
        return sprite;
    }
    ~CountedSprite() override { --alive; }

private:
    // Private, so that `create` is the only way in and each instance is handed to the autorelease
    // pool.
    CountedSprite() { ++alive; }
};

// Puts one sprite in a running scene, with five frames to play and a sixth, `original`, that it
// shows at first. Tests advance time with `run` and ask `shownFrame` which frame is up.
class FrameAnimationTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->step(0.0f);  // the scene enters
        texture = engine::Texture2D::create("smoke.png", engine::Size(100, 20));
        for (int i = 0; i < 5; ++i) {
            // Frame i starts at x = 20 * i, so the five frames fill the texture's width of 100.
            frames.pushBack(SpriteFrame::create(texture.get(), engine::Rect(20.0f * i, 0, 20, 20)));
        }
        // Kept out of `frames`, so `shownFrame` gives -1 while the sprite shows it.
        original = SpriteFrame::create(texture.get(), engine::Rect(0, 0, 5, 5));
        sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
    }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so its names are removed here. The
        // references held by the fixture go before the engine is torn down, and log capture stops
        // last.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        frames.clear();
        original.reset();
        texture.reset();
        EngineTest::TearDown();
        stopCapture();
    }

    // The index among `frames` of the frame the sprite shows, -1 for another one.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Compares pointers: an equal frame made separately would not count.
            if (sprite->getSpriteFrame() == frames.at(i)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Advances the virtual clock by `seconds` in frames of 1/60 s (the last one shorter).
    static void run(double seconds) {
        // Subtracting 1/60 repeatedly leaves a rounding remainder; comparing with 0 could add a
        // stray, almost empty frame.
        while (seconds > 1e-9) {
            const double dt = std::min(seconds, 1.0 / 60.0);
            director()->step(static_cast<float>(dt));
            seconds -= dt;
        }
    }

    engine::Scene* scene = nullptr;
    // A plain pointer, kept valid by the scene. A test that takes the sprite out of the scene must
    // hold its own `RefPtr` first.
    Sprite* sprite = nullptr;
    RefPtr<engine::Texture2D> texture;
    RefPtr<SpriteFrame> original;
    Vector<SpriteFrame*> frames;
};

TEST_F(FrameAnimationTest, ShowsEachFrameForOneFrameTimeAndEndsOnTheLast) {
    Animate* animate = Animate::create(frames, 10.0f);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f) << "5 frames at 10 per second";
    sprite->runAction(animate);
    EXPECT_EQ(shownFrame(), 0) << "the first frame shows at once";

    run(0.05);
    EXPECT_EQ(shownFrame(), 0);
    // Six rounded steps may add up to slightly less than 0.1 s, and simply cutting time * rate
    // down to a whole number could then still give frame 0.
    run(0.05);  // exactly 0.1 s, six frames of 1/60 s: the boundary counts as reached
    EXPECT_EQ(shownFrame(), 1);
    run(0.09);
    EXPECT_EQ(shownFrame(), 1);
    run(0.02);  // 0.21 s
    EXPECT_EQ(shownFrame(), 2);
    run(0.18);  // 0.39 s
    EXPECT_EQ(shownFrame(), 3);
    run(0.05);  // 0.44 s
    EXPECT_EQ(shownFrame(), 4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    run(0.06);  // 0.5 s: done
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownFrame(), 4) << "it ends on the last frame";
    run(1.0);
    EXPECT_EQ(shownFrame(), 4);
}

TEST_F(FrameAnimationTest, CanShowTheEarlierFrameAgainAtTheEnd) {
    Animate* animate = Animate::create(frames, 10.0f);
    animate->setRestoreOriginalFrame(true);
    sprite->runAction(animate);
    // 0.45 s is inside the last frame's time, which shows that the earlier frame comes back only
    // at the end and does not cut the last one short.
    run(0.45);
    EXPECT_EQ(shownFrame(), 4);
    run(0.05);
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());
}

TEST_F(FrameAnimationTest, LoopsForeverWrappingToTheFirstFrame) {
    sprite->runAction(Animate::createForever(frames, 10.0f));
    run(0.45);
    EXPECT_EQ(shownFrame(), 4);
    run(0.1);  // 0.55 s: the second round, frame 0
    EXPECT_EQ(shownFrame(), 0);
    run(0.1);  // 0.65 s
    EXPECT_EQ(shownFrame(), 1);
    // One long frame: 0.65 + 1.0 = 1.65 s, in the fourth round at 0.15 s.
    director()->step(1.0f);
    EXPECT_EQ(shownFrame(), 1);
    // 1.95 s is 0.45 s into the fourth round, hence frame 4. The long step before it must have
    // kept its 0.15 s beyond three full rounds for this to hold.
    run(0.3);  // 1.95 s
    EXPECT_EQ(shownFrame(), 4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u) << "never done";
}

TEST_F(FrameAnimationTest, RemovedWithCleanupItStopsAndTheSpriteKeepsItsFrame) {
    // Removal drops the scene's reference; without this one the sprite could be freed before the
    // checks below read it.
    RefPtr<Sprite> keep(sprite);
    sprite->runAction(Animate::create(frames, 10.0f));
    run(0.25);
    ASSERT_EQ(shownFrame(), 2);
    sprite->removeFromParent();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    run(1.0);
    EXPECT_EQ(shownFrame(), 2) << "stopped where it was";

    // With the earlier frame asked for, stopping early shows it again.
    scene->addChild(sprite);
    Animate* restoring = Animate::create(frames, 10.0f);
    restoring->setRestoreOriginalFrame(true);
    // The sprite still shows frame 2 from the stopped run. It is put back to `original` before the
    // action starts, because the action restores whatever was showing at that moment.
    sprite->setSpriteFrame(original.get());
    sprite->runAction(restoring);
    run(0.15);
    ASSERT_EQ(shownFrame(), 1);
    sprite->removeFromParent();
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());
}

TEST_F(FrameAnimationTest, RemovedWithoutCleanupItWaitsAndGoesOnWhenBack) {
    RefPtr<Sprite> keep(sprite);
    sprite->runAction(Animate::create(frames, 10.0f));
    run(0.15);
    ASSERT_EQ(shownFrame(), 1);
    // `false` skips the cleanup, so the action stays attached but gets no time. The second spent
    // off the stage must not count: 0.15 + 0.1 = 0.25 s gives frame 2, while counting it would
    // have finished the animation.
    sprite->removeFromParent(false);
    run(1.0);
    EXPECT_EQ(shownFrame(), 1) << "paused off the stage";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    scene->addChild(sprite);
    run(0.1);  // 0.25 s of the animation
    EXPECT_EQ(shownFrame(), 2);
}

TEST_F(FrameAnimationTest, ASpriteReleasedWhilePlayingGoesAwayWithTheAction) {
    // No extra reference is taken, unlike in the tests above, so `counted` must not be used once
    // the sprite is removed and a frame has passed.
    CountedSprite* counted = CountedSprite::create(original.get());
    scene->addChild(counted);
    counted->runAction(Animate::create(frames, 10.0f));
    run(0.1);
    ASSERT_EQ(CountedSprite::alive, 1);
    counted->removeFromParent();
    run(1.0 / 60.0);  // the pool drains
    EXPECT_EQ(CountedSprite::alive, 0) << "the stopped action holds the sprite no longer";
    run(1.0);  // nothing left to animate, and nothing touches the freed sprite (ASan)
}

TEST_F(FrameAnimationTest, FramesNamedByAPatternComeFromTheCache) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "smoke_%02d.png", i + 1);
        // The names run from 01 to 05 while `frames` counts from 0, so number n in a pattern means
        // `frames.at(n - 1)`.
        cache->addSpriteFrame(frames.at(static_cast<std::size_t>(i)), name);
    }
    Animate* animate = Animate::createWithFramePattern("smoke_%02d.png", 1, 5, 20.0f);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.25f);
    ASSERT_EQ(animate->getFrames().size(), 5u);
    EXPECT_EQ(animate->getFrames().at(0), frames.at(0));
    EXPECT_EQ(animate->getFrames().at(4), frames.at(4));
    // A first number above the last counts down: 3, 2, 1, which are the frames at 2, 1 and 0. At
    // 20 per second, 0.06 s is 1.2 frames in, so the second one shows.
    Animate* backwards = Animate::createWithFramePattern("smoke_%02d.png", 3, 1, 20.0f);
    ASSERT_NE(backwards, nullptr);
    EXPECT_EQ(backwards->getFrames().at(0), frames.at(2));
    sprite->runAction(backwards);
    run(0.06);  // the second of 3, 2, 1
    EXPECT_EQ(shownFrame(), 1);

    // One missing name refuses the whole animation instead of leaving a gap.
    EXPECT_EQ(Animate::createWithFramePattern("smoke_%02d.png", 1, 6, 20.0f), nullptr);
    EXPECT_TRUE(logged("no sprite frame \"smoke_06.png\""));
    // A pattern needs exactly one plain integer field of modest width. Given a single int,
    // printf-style formatting would misread `%s` or a second `%d`, and `%n` would write through it
    // as an address; a name with no field would repeat one frame.
    for (const char* bad : {"smoke.png", "smoke_%s.png", "smoke_%d_%d.png", "smoke_%123d.png",
                            "smoke_%-2d.png", "smoke_%n.png"}) {
        EXPECT_EQ(Animate::createWithFramePattern(bad, 1, 2, 20.0f), nullptr) << bad;
    }
    // `%%` stands for one literal percent sign and does not count as the number field. The range 7
    // to 7 is valid and gives one frame.
    cache->addSpriteFrame(frames.at(0), "100%_smoke_07.png");
    EXPECT_NE(Animate::createWithFramePattern("100%%_smoke_%02d.png", 7, 7, 1.0f), nullptr)
        << "a percent sign is allowed";
}

TEST_F(FrameAnimationTest, RefusesNoFramesAndABadRate) {
    EXPECT_EQ(Animate::create(Vector<SpriteFrame*>(), 10.0f), nullptr);
    EXPECT_TRUE(logged("no frames to play"));
    // The duration is the frame count divided by the rate, so zero gives no finite length, a
    // negative rate a negative one, and infinity a length of zero.
    EXPECT_EQ(Animate::create(frames, 0.0f), nullptr);
    EXPECT_EQ(Animate::create(frames, -3.0f), nullptr);
    EXPECT_EQ(Animate::create(frames, std::numeric_limits<float>::infinity()), nullptr);
    EXPECT_EQ(Animate::createForever(frames, 0.0f), nullptr);
}

TEST_F(FrameAnimationTest, ANodeThatIsNotASpriteIsLeftAlone) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(frames, 10.0f));
    EXPECT_TRUE(logged("the target is not a sprite"));
    // The action lasts 0.5 s and must end by itself even though it has nothing to show, so that
    // whatever waits for it can go on.
    run(1.0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "it still runs its time out";
}

TEST_F(FrameAnimationTest, ReverseAndCloneKeepRateAndRestoring) {
    Animate* animate = Animate::create(frames, 10.0f);
    animate->setRestoreOriginalFrame(true);
    Animate* reversed = animate->reverse();
    ASSERT_NE(reversed, nullptr);
    // The reverse holds the frames in opposite order, so running it shows frame 4 at once.
    EXPECT_EQ(reversed->getFrames().at(0), frames.at(4));
    EXPECT_TRUE(reversed->getRestoreOriginalFrame());
    Animate* copy = animate->clone();
    EXPECT_EQ(copy->getFrames().size(), 5u);
    EXPECT_FLOAT_EQ(copy->getFrameRate(), 10.0f);
    sprite->runAction(reversed);
    EXPECT_EQ(shownFrame(), 4);
}

}  // namespace
