/*
 * Runs particle systems frame by frame with a fixed time step and checks their emission, motion,
 * colour, life cycle and input handling. A test starts from a dictionary for a steady emitter or a
 * single long-lived particle, changes the keys it is about, and places the system at (200, 100) in
 * a running scene. Stepping the director updates the particles and records their draws in the null
 * renderer. Results are read either from the system's particle list or from those draws. Expected
 * values are computed for a whole number of frames, so the step length and the scene's early entry
 * matter throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/Texture2D.h"
#include "support/LogCapture.h"

namespace {

using engine::BlendMode;
using engine::Color3B;
using engine::NullRenderer;
using engine::ParticleSystem;
using engine::Size;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// A steady emitter: 10 particles a second living 5 seconds, no motion, no variance.
ValueMap steadyEmitter() {
    // The end size of -1 means that the start size is kept: particles from this emitter still
    // measure 8 points after a second in the gravity test. Rate times life is 10 * 5 = 50, so the
    // capacity of 100 is not reached.
    return ValueMap{
        {"maxParticles", Value(100)},
        {"duration", Value(-1)},
        {"emissionRate", Value(10)},
        {"particleLifespan", Value(5)},
        {"angle", Value(90)},
        {"speed", Value(0)},
        {"startParticleSize", Value(8)},
        {"finishParticleSize", Value(-1)},
        {"startColorRed", Value(1)},
        {"startColorGreen", Value(1)},
        {"startColorBlue", Value(1)},
        {"startColorAlpha", Value(1)},
        {"finishColorRed", Value(1)},
        {"finishColorGreen", Value(1)},
        {"finishColorBlue", Value(1)},
        {"finishColorAlpha", Value(1)},
    };
}

// One particle emitted on the first frame that lives long enough to be followed.
ValueMap singleParticle() {
    ValueMap dictionary = steadyEmitter();
    dictionary["maxParticles"] = Value(1);
    // At 1000 a second, about 16 particles are due in the first frame, so one appears at once and
    // the capacity of 1 holds back the rest. Emission goes on without end, so a particle that died
    // would be replaced unless a test also limits the duration.
    dictionary["emissionRate"] = Value(1000);
    dictionary["particleLifespan"] = Value(10);
    return dictionary;
}

class ParticleSystemTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        director()->reset();
        // Fixes the sequence of the drand48 family, so that values drawn from it repeat from run
        // to run.
        srand48(7);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        // Systems added later therefore join a scene that is already running and get their first
        // update in the next step. Without it, run(1.0f) would give them one update fewer and the
        // frame-exact positions would be off.
        director()->step(kFrame);  // the scene enters at the end of its first frame
        texture = engine::Texture2D::create("spark.png", Size(16, 16));
    }
    void TearDown() override {
        // The test's texture reference is dropped before the director is reset, and the log
        // capture is closed last.
        texture.reset();
        director()->reset();
        LogCapture::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A system from `dictionary` at (200, 100) in the scene, drawing the test texture.
    ParticleSystem* emitter(const ValueMap& dictionary) {
        // The position is the origin from which tests measure offsets, so those that read draw
        // bounds subtract 200 and 100. The system is fully set up before it joins the scene, which
        // keeps the first frame the same in every test.
        ParticleSystem* system = ParticleSystem::createWithDictionary(dictionary);
        system->setTexture(texture.get());
        system->setPosition(200, 100);
        scene->addChild(system);
        return system;
    }

    static void run(float seconds) {
        // Rounds instead of truncating: 0.1 s divided by the float step may come out just under 6,
        // and a cut-off value would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            director()->step(kFrame);
        }
    }

    static const std::vector<NullRenderer::Draw>& draws() {
        // Holds the draws of the latest frame, so running many frames doesn't add up their draws.
        return director()->getNullRenderer()->getDraws();
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsCapacity) {
    // A change to the steady emitter, the time to run it and the particles expected by then. All
    // runs are shorter than the 5 s life, or the 2 s life of the derived-rate case, so no death
    // lowers the count.
    struct Case {
        const char* name;
        std::function<void(ValueMap&)> change;
        float seconds;
        int expected;
    };
    const std::vector<Case> cases = {
        {"10 per second for 1 s", [](ValueMap&) {}, 1.0f, 10},
        {"10 per second for 2.5 s", [](ValueMap&) {}, 2.5f, 25},
        {"30 per second for 0.5 s", [](ValueMap& d) { d["emissionRate"] = Value(30); }, 0.5f, 15},
        {"rate from capacity / life (20 / 2 s)",
         [](ValueMap& d) {
             // With the rate missing, it must be derived. Removing the key matters, as setting it
             // to zero would be a different input.
             d.erase("emissionRate");
             d["maxParticles"] = Value(20);
             d["particleLifespan"] = Value(2);
         },
         1.0f, 10},
        {"capacity of 5", [](ValueMap& d) { d["maxParticles"] = Value(5); }, 2.0f, 5},
        {"rate as text", [](ValueMap& d) { d["emissionRate"] = Value("20"); }, 1.0f, 20},
    };
    for (const Case& c : cases) {
        ValueMap dictionary = steadyEmitter();
        c.change(dictionary);
        // Takes out the previous case's system, whose particles would otherwise be among the draws
        // counted below.
        scene->removeAllChildren();
        ParticleSystem* system = emitter(dictionary);
        run(c.seconds);
        EXPECT_EQ(system->getParticleCount(), c.expected) << c.name;
        // This extra frame may emit one more particle, so the draws are compared with the count
        // read afterwards and not with the expected number.
        director()->step(kFrame);
        EXPECT_EQ(static_cast<int>(draws().size()), system->getParticleCount()) << c.name;
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndTheDurationEndsEmission) {
    ValueMap dictionary = singleParticle();
    dictionary["particleLifespan"] = Value(0.5);
    // Three frames of emission, enough for the one particle. Without an end, the emitter would
    // refill the free slot and the count would not drop to 0.
    dictionary["duration"] = Value(0.05);
    ParticleSystem* system = emitter(dictionary);
    run(0.1f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 1);
    run(0.3f);
    EXPECT_EQ(system->getParticleCount(), 1) << "0.4 s into a life of 0.5 s";
    // Brings the total to 0.6 s, past the life of 0.5 s with some frames to spare.
    run(0.2f);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene) << "no auto-removal asked for";
    director()->step(kFrame);
    EXPECT_TRUE(draws().empty());
}

// Each case launches one particle and measures its offset after 60 frames. At speed 100 a single
// frame is worth 1.67 points, far above the tolerance, so reaching exactly 100 also proves that
// the particle moves in the frame that emits it.
TEST_F(ParticleSystemTest, GravityModeMovesParticlesBySpeedAngleAndGravity) {
    struct Case {
        float angle;
        float speed;
        Vec2 gravity;
        Vec2 afterOneSecond;  ///< offset from the emitter
        float tolerance;
    };
    // Velocity changes before position each frame: after n frames under gravity g the offset
    // is g·dt²·n(n+1)/2, a little more than g/2 after one second.
    const float fall = 100.0f * kFrame * kFrame * 60.0f * 61.0f / 2.0f;
    const std::vector<Case> cases = {
        {0, 100, Vec2(0, 0), Vec2(100, 0), 0.01f},
        {90, 100, Vec2(0, 0), Vec2(0, 100), 0.01f},
        {180, 50, Vec2(0, 0), Vec2(-50, 0), 0.01f},
        {90, 0, Vec2(0, -100), Vec2(0, -fall), 0.01f},
        {90, 0, Vec2(100, 0), Vec2(fall, 0), 0.01f},
        {90, 100, Vec2(0, -200), Vec2(0, 100 - 2 * fall), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " speed " << c.speed
                                        << " gravity " << c.gravity.x << "," << c.gravity.y);
        ValueMap dictionary = singleParticle();
        dictionary["angle"] = Value(c.angle);
        dictionary["speed"] = Value(c.speed);
        dictionary["gravityx"] = Value(c.gravity.x);
        dictionary["gravityy"] = Value(c.gravity.y);
        // One system at a time, so that the single draw belongs to this case.
        scene->removeAllChildren();
        emitter(dictionary);
        run(1.0f);
        ASSERT_EQ(draws().size(), 1u);
        const engine::Rect& bounds = draws()[0].bounds;
        EXPECT_NEAR(bounds.getMidX() - 200.0f, c.afterOneSecond.x, c.tolerance + 1e-3f);
        EXPECT_NEAR(bounds.getMidY() - 100.0f, c.afterOneSecond.y, c.tolerance + 1e-3f);
        EXPECT_NEAR(bounds.size.width, 8.0f, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationPushOutwardAndTurn) {
    ValueMap dictionary = singleParticle();
    dictionary["angle"] = Value(0);
    dictionary["speed"] = Value(100);
    dictionary["radialAcceleration"] = Value(200);
    ParticleSystem* outward = emitter(dictionary);
    // The map is reused for the second system, so the radial value must go back to zero or both
    // forces would act on it.
    dictionary["radialAcceleration"] = Value(0);
    dictionary["tangentialAcceleration"] = Value(200);
    ParticleSystem* turning = emitter(dictionary);
    run(1.0f);
    // Particle positions are relative to the emitter here: y is near 0 although the emitter stands
    // at y = 100.
    const Vec2 out = outward->getParticles().at(0).pos;
    // Speed alone would give 100 points in a second, so more than 150 shows the outward push.
    // Loose bounds are used because the direction of these forces depends on where the particle
    // is.
    EXPECT_GT(out.x, 150.0f);
    EXPECT_NEAR(out.y, 0.0f, 1e-3f);
    const Vec2 turned = turning->getParticles().at(0).pos;
    EXPECT_GT(turned.y, 20.0f) << "the tangent turns counter-clockwise";
    EXPECT_LT(turned.x, 100.0f);
}

// The key for the largest radius gives the starting one and the key for the smallest gives the
// end. After a quarter turn from angle 0 the particle is straight above the emitter, so x is 0 and
// y is the current radius, such as (100 + 40) / 2 = 70.
TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitterFromTheStartToTheEndRadius) {
    struct Case {
        float endRadius;
        Vec2 afterOneSecond;
    };
    // After 1 s of 2: a quarter turn counter-clockwise, half-way from radius 100 to the end
    // radius (-1 keeps the start radius).
    const std::vector<Case> cases = {{0, Vec2(0, 50)}, {40, Vec2(0, 70)}, {-1, Vec2(0, 100)}};
    for (const Case& c : cases) {
        ValueMap dictionary = singleParticle();
        dictionary["emitterType"] = Value(1);
        dictionary["particleLifespan"] = Value(2);
        dictionary["angle"] = Value(0);
        dictionary["maxRadius"] = Value(100);
        dictionary["minRadius"] = Value(c.endRadius);
        dictionary["rotatePerSecond"] = Value(90);
        scene->removeAllChildren();
        ParticleSystem* system = emitter(dictionary);
        EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
        run(1.0f);
        ASSERT_EQ(draws().size(), 1u);
        EXPECT_NEAR(draws()[0].bounds.getMidX() - 200.0f, c.afterOneSecond.x, 0.05f) << c.endRadius;
        EXPECT_NEAR(draws()[0].bounds.getMidY() - 100.0f, c.afterOneSecond.y, 0.05f) << c.endRadius;
    }
}

// Half-way through life, red has gone from 1 to 0.5, or about 128 of 255, and green from 0 to
// 0.25, or about 64. The size is half-way between 10 and 30. The allowance of 1 covers rounding to
// whole colour levels.
TEST_F(ParticleSystemTest, ColourAndSizeAreHalfWayAtHalfLifeAndTintedByTheNode) {
    ValueMap dictionary = singleParticle();
    dictionary["particleLifespan"] = Value(1);
    dictionary["startColorRed"] = Value(1);
    dictionary["startColorGreen"] = Value(0);
    dictionary["startColorBlue"] = Value(0);
    dictionary["startColorAlpha"] = Value(1);
    dictionary["finishColorRed"] = Value(0);
    dictionary["finishColorGreen"] = Value(0.5);
    dictionary["finishColorBlue"] = Value(1);
    dictionary["finishColorAlpha"] = Value(0);
    dictionary["startParticleSize"] = Value(10);
    dictionary["finishParticleSize"] = Value(30);
    ParticleSystem* system = emitter(dictionary);
    run(0.5f);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_NEAR(draws()[0].color.r, 128, 1);
    EXPECT_NEAR(draws()[0].color.g, 64, 1);
    EXPECT_NEAR(draws()[0].color.b, 128, 1);
    EXPECT_NEAR(draws()[0].opacity, 128, 1);
    EXPECT_NEAR(draws()[0].bounds.size.width, 20.0f, 0.01f);

    // One frame later (31/60 of the life) through the node's colour and opacity.
    system->setColor(Color3B(255, 0, 128));
    system->setOpacity(128);
    director()->step(kFrame);
    ASSERT_EQ(draws().size(), 1u);
    // Fading values have 29/60 left and growing ones have reached 31/60. The products use
    // whole-number division, so red is expected at 123, blue at 66 and opacity at 61, each within
    // 1.
    EXPECT_NEAR(draws()[0].color.r, 255 * 29 / 60, 1);
    EXPECT_EQ(draws()[0].color.g, 0);
    EXPECT_NEAR(draws()[0].color.b, 128 * 31 / 60, 1);
    EXPECT_NEAR(draws()[0].opacity, 128 * 29 / 60, 1);
}

TEST_F(ParticleSystemTest, SpinsClockwiseLikeARotatedSprite) {
    ValueMap dictionary = singleParticle();
    dictionary["particleLifespan"] = Value(2);
    dictionary["rotationStart"] = Value(0);
    dictionary["rotationEnd"] = Value(180);
    emitter(dictionary);
    run(1.0f);
    // A sprite of the particle's size turned by half of 180 degrees, drawn after it.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    // The texture is 16 points wide, so half scale matches the particle's 8 points.
    sprite->setScale(0.5f);
    sprite->setRotation(90);
    sprite->setPosition(200, 100);
    scene->addChild(sprite);
    // Needed to draw the new sprite, but it also turns the particle on to 91.5 degrees while the
    // sprite stays at 90.
    director()->step(kFrame);
    ASSERT_EQ(draws().size(), 2u);
    // Corners are compared one by one because a square turned a quarter either way has the same
    // bounds. The corner order is what reveals the direction of the spin.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // One more frame of spin: 1.5 degrees, under 0.2 points at the corners.
        EXPECT_NEAR(draws()[0].corners[corner].x, draws()[1].corners[corner].x, 0.2f) << corner;
        EXPECT_NEAR(draws()[0].corners[corner].y, draws()[1].corners[corner].y, 0.2f) << corner;
    }
}

TEST_F(ParticleSystemTest, AutoRemovalTakesAFinishedEmptySystemOutOfItsParent) {
    ValueMap dictionary = steadyEmitter();
    dictionary["duration"] = Value(0.2);
    dictionary["particleLifespan"] = Value(0.3);
    ParticleSystem* removing = emitter(dictionary);
    removing->setAutoRemoveOnFinish(true);
    // Keeps the system alive after it takes itself out of the scene, as the checks below still
    // read from it. A raw pointer alone might then point to a freed object.
    engine::RefPtr<ParticleSystem> watched(removing);
    ParticleSystem* staying = emitter(dictionary);

    // Emission ends at 0.2 s, but the last particles live until about 0.5 s. Being finished isn't
    // enough for removal; the system must also be empty.
    run(0.4f);
    EXPECT_EQ(removing->getParent(), scene) << "particles are still alive";
    EXPECT_GT(removing->getParticleCount(), 0);
    run(0.3f);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(watched->getParticleCount(), 0);
    EXPECT_EQ(staying->getParent(), scene);
    // Just the system without auto-removal is left, though it finished at the same time.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // An endless system never finishes.
    ParticleSystem* endless = emitter(steadyEmitter());
    endless->setAutoRemoveOnFinish(true);
    // Longer than the 5 s life, so the first particles have died by then and emission still goes
    // on.
    run(6.0f);
    EXPECT_EQ(endless->getParent(), scene);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndResetStartsAgain) {
    ValueMap dictionary = steadyEmitter();
    dictionary["particleLifespan"] = Value(1);
    ParticleSystem* system = emitter(dictionary);
    run(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The total is now 0.8 s. The first particle appeared at about 0.1 s and lives for 1 s, so all
    // five are still there.
    run(0.3f);
    EXPECT_EQ(system->getParticleCount(), 5) << "no new particles, none dead yet";
    run(0.8f);
    EXPECT_EQ(system->getParticleCount(), 0) << "the last one was emitted at 0.5 s";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(0.5f);
    EXPECT_EQ(system->getParticleCount(), 5);
    // Called while five particles are alive, unlike the first reset, which met an empty and
    // stopped system.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0) << "reset removes live particles";
}

TEST_F(ParticleSystemTest, PausedEmissionsHoldTheDurationWhileParticlesMove) {
    ValueMap dictionary = steadyEmitter();
    dictionary["duration"] = Value(1);
    // Gives the particles a steady climb of 60 points a second, so the 2 s pause must show as 120
    // points of travel.
    dictionary["speed"] = Value(60);
    ParticleSystem* system = emitter(dictionary);
    run(0.5f);
    system->pauseEmissions();
    EXPECT_TRUE(system->isEmissionPaused());
    const float before = system->getParticles().at(0).pos.y;
    run(2.0f);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_TRUE(system->isActive()) << "the duration does not run while paused";
    EXPECT_NEAR(system->getParticles().at(0).pos.y - before, 120.0f, 0.1f);
    system->resumeEmissions();
    // Half a second of the duration was used before the pause, so this brings it to 0.8 s and the
    // count from 5 to 8.
    run(0.3f);
    EXPECT_EQ(system->getParticleCount(), 8);
    // Runs past the end of the 1 s duration: emission stops at 10 particles where the full 0.3 s
    // would have given 11. The oldest is about 3 s old, well within its 5 s life.
    run(0.3f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST_F(ParticleSystemTest, KeepsRunningWhenMovedToAnotherParent) {
    ParticleSystem* system = emitter(steadyEmitter());
    // Between the two parents no node holds the system, so this reference keeps it from being
    // freed.
    engine::RefPtr<ParticleSystem> keep(system);
    run(0.5f);
    system->removeFromParent(true);
    run(0.5f);
    // The half second outside the scene neither emits nor is made up for later: back in the scene,
    // the next half second adds just 5 more.
    EXPECT_EQ(system->getParticleCount(), 5) << "nothing runs outside the scene";
    auto* other = engine::Node::create();
    scene->addChild(other);
    other->addChild(system);
    run(0.5f);
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedAndRelativeOnesFollowTheEmitter) {
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::RELATIVE}) {
        scene->removeAllChildren();
        ParticleSystem* system = emitter(singleParticle());
        // Set before the first frame, so the particle is emitted and moved under the same type.
        // Its speed is 0, so a change of place can come just from moving the emitter.
        system->setPositionType(type);
        run(0.1f);
        system->setPosition(500, 300);
        director()->step(kFrame);
        ASSERT_EQ(draws().size(), 1u);
        const Vec2 expected =
            type == ParticleSystem::PositionType::FREE ? Vec2(200, 100) : Vec2(500, 300);
        EXPECT_NEAR(draws()[0].bounds.getMidX(), expected.x, 1e-3f);
        EXPECT_NEAR(draws()[0].bounds.getMidY(), expected.y, 1e-3f);
    }
}

// The systems are not put in the scene, as the mode is fixed when the dictionary is read. A pair
// without a matching mode, here 0 and 0, falls back to premultiplied alpha and is logged.
TEST_F(ParticleSystemTest, ReadsBlendFunctionsAsBlendModes) {
    struct Case {
        int source;
        int destination;
        BlendMode expected;
    };
    const std::vector<Case> cases = {
        {770, 771, BlendMode::ALPHA},           {1, 771, BlendMode::ALPHA_PREMULTIPLIED},
        {770, 1, BlendMode::ADDITIVE},          {1, 1, BlendMode::ADDITIVE},
        {0, 0, BlendMode::ALPHA_PREMULTIPLIED},
    };
    for (const Case& c : cases) {
        ValueMap dictionary = steadyEmitter();
        dictionary["blendFuncSource"] = Value(c.source);
        dictionary["blendFuncDestination"] = Value(c.destination);
        ParticleSystem* system = ParticleSystem::createWithDictionary(dictionary);
        EXPECT_EQ(system->getBlendMode(), c.expected) << c.source << "/" << c.destination;
    }
    EXPECT_TRUE(logged("unsupported blend function 0/0"));
}

TEST_F(ParticleSystemTest, MissingAndNonsenseValuesFallBackWithALogLine) {
    // An empty dictionary is valid and gives a system that does nothing. Its capacity is 0, so
    // even a whole second in one update must emit no particle.
    ParticleSystem* defaults = ParticleSystem::createWithDictionary(ValueMap{});
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->getTotalParticles(), 0);
    EXPECT_EQ(defaults->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(defaults->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(defaults->getTexture(), nullptr);
    defaults->update(1.0f);
    EXPECT_EQ(defaults->getParticleCount(), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    ValueMap dictionary = steadyEmitter();
    // Each value is bad in its own way, and the rest of the dictionary is sound. Negative numbers
    // end at 0, except the duration, which becomes endless; the speed that is not a number becomes
    // 0, and the unknown emitter type becomes gravity mode.
    dictionary["maxParticles"] = Value(-5);
    dictionary["speed"] = Value(nan);
    dictionary["duration"] = Value(-3);
    dictionary["particleLifespan"] = Value(-2);
    dictionary["emissionRate"] = Value(-10);
    dictionary["startParticleSize"] = Value(-4);
    dictionary["emitterType"] = Value(7);
    ParticleSystem* system = ParticleSystem::createWithDictionary(dictionary);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 0);
    EXPECT_EQ(system->getSpeed(), 0.0f);
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(system->getLife(), 0.0f);
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    EXPECT_EQ(system->getStartSize(), 0.0f);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    // Looks for the name of each key in the log, so a fallback that happens without a message
    // fails too.
    for (const char* key :
         {"particles asked for", "\"speed\" is not a finite number", "\"duration\"",
          "\"particleLifespan\"", "\"emissionRate\"", "\"startParticleSize\"", "\"emitterType\""}) {
        EXPECT_TRUE(logged(key)) << key;
    }

    // A huge capacity is capped rather than reserved.
    dictionary = steadyEmitter();
    // Still fits in a 32-bit int, so this tests the cap and not a conversion overflow. The exact
    // limit is left open; it just has to be below a million.
    dictionary["maxParticles"] = Value(2000000000);
    EXPECT_LT(ParticleSystem::createWithDictionary(dictionary)->getTotalParticles(), 1000000);
}

TEST_F(ParticleSystemTest, ASystemWithoutATextureMovesButDrawsNothing) {
    ValueMap dictionary = steadyEmitter();
    dictionary["textureImageData"] = Value("H4sIAAAAAAAAA2NgGAWDEwAAP7N8hgQAAAA=");
    ParticleSystem* system = ParticleSystem::createWithDictionary(dictionary);
    EXPECT_TRUE(logged("embedded texture data is not supported"));
    // Added directly, because the fixture's helper would give the system a texture.
    scene->addChild(system);
    run(1.0f);
    // Emission and updates don't depend on a texture: the count is the usual 10 after a second,
    // and just the drawing is left out.
    EXPECT_EQ(system->getParticleCount(), 10);
    EXPECT_TRUE(draws().empty());
}

}  // namespace
