#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/BlendMode.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A node that emits, moves and draws many small textured quads (particles), configured by a
// property-list dictionary of the usual particle-description keys (see `initWithDictionary`).
//
// Two emitter kinds exist: GRAVITY (particles start at the emitter with a speed in a direction
// and are pulled by gravity, radial and tangential acceleration) and RADIUS (particles circle
// the emitter, their radius going from the start radius to the end radius while they turn).
// The system advances on the node's scheduled update, so it runs on the director's (virtual)
// clock while the node is running. Random draws use the C library's lrand48 family.
//
// Position types: FREE (the default) keeps particles where they were emitted in the parent's
// space, so moving the emitter leaves a trail; RELATIVE moves live particles with the emitter.
// Particles are drawn one TexturedQuad each, centred on their position, sized, turned by their
// rotation and tinted by their colour times the node's displayed colour and opacity.
class ParticleSystem : public Node {
public:
    // Which motion the emitter gives particles.
    enum class Mode { GRAVITY, RADIUS };
    // Whether live particles follow the emitter when it moves.
    enum class PositionType { FREE, RELATIVE };

    // The duration of a system that emits until stopped.
    static constexpr float DURATION_INFINITY = -1.0f;
    // A finish size (or finish radius) meaning "the same as the start".
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;

    // A system from a property-list file resolved through FileUtils (autoreleased), or null
    // (and a log line) when the file cannot be read as a dictionary.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from a dictionary (autoreleased); `dirname` is the folder a relative
    // "textureFileName" is resolved in (with a trailing '/' or empty).
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary,
                                                const std::string& dirname = "");
    // A system of `maxParticles` with default settings and no texture (autoreleased).
    static ParticleSystem* createWithTotalParticles(int maxParticles);

    // Reads the settings from a dictionary. Numbers may be integers, reals or numeric strings.
    //   maxParticles (0), duration (-1: until stopped), emissionRate (maxParticles divided by
    //   particleLifespan when missing), particleLifespan (1) and its Variance, angle (90,
    //   degrees counter-clockwise from +x) and angleVariance, emitterType (0 gravity,
    //   1 radius), sourcePositionVariancex/y, startParticleSize (1), finishParticleSize
    //   (-1: same as start), rotationStart/rotationEnd (degrees clockwise), startColor* and
    //   finishColor* Red/Green/Blue/Alpha in 0..1 (white; finish defaults to start), each
    //   with a Variance key; gravity mode: speed, gravityx/gravityy, radialAcceleration,
    //   tangentialAcceleration (+Variance); radius mode: maxRadius (start radius), minRadius
    //   (end radius; -1 keeps the start), rotatePerSecond (degrees counter-clockwise)
    //   (+Variance); blendFuncSource/blendFuncDestination as OpenGL factor numbers (770/771
    //   alpha, 1/771 premultiplied alpha, 770/1 and 1/1 additive; others log and, like
    //   missing keys, give premultiplied alpha); textureFileName, resolved in `dirname`
    //   (an absolute name as it stands) and loaded through the texture cache. Embedded
    //   "textureImageData" is not decoded: it logs and the system has no texture.
    // Missing keys take the defaults in brackets (0 when none is given); negative counts,
    // sizes, lives and rates, unknown emitter types, a negative duration other than -1, and
    // values that are not finite numbers fall back with a log line; more than 10000
    // particles are capped. Never fails for a dictionary.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);
    // Default settings with room for `maxParticles`.
    bool initWithTotalParticles(int maxParticles);

    // Stops emitting; live particles live out their life.
    void stopSystem();
    // Removes every particle and starts emitting again from time zero.
    void resetSystem();
    // Holds emission (the elapsed duration does not advance); live particles go on moving.
    void pauseEmissions();
    // Lets a held emission go on.
    void resumeEmissions();
    // Whether emissions are held.
    bool isEmissionPaused() const { return _emissionPaused; }
    // Whether the system is still emitting (not stopped and its duration not over).
    bool isActive() const { return _active; }
    // The number of live particles.
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // Whether the system removes itself from its parent once finished and empty.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Sets the texture each particle shows (null draws nothing).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // Sets how particles are blended.
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    // --- Settings (also read from the dictionary) ----------------------------------------------
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setTotalParticles(int maxParticles);
    int getTotalParticles() const { return _totalParticles; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    void setSpeed(float speed) { _gravity.speed = speed; }
    float getSpeed() const { return _gravity.speed; }
    void setSpeedVar(float speed) { _gravity.speedVar = speed; }
    void setGravity(const Vec2& gravity) { _gravity.gravity = gravity; }
    const Vec2& getGravity() const { return _gravity.gravity; }
    void setRadialAccel(float accel) { _gravity.radialAccel = accel; }
    void setRadialAccelVar(float accel) { _gravity.radialAccelVar = accel; }
    void setTangentialAccel(float accel) { _gravity.tangentialAccel = accel; }
    void setTangentialAccelVar(float accel) { _gravity.tangentialAccelVar = accel; }
    void setStartRadius(float radius) { _radius.startRadius = radius; }
    void setStartRadiusVar(float radius) { _radius.startRadiusVar = radius; }
    void setEndRadius(float radius) { _radius.endRadius = radius; }
    void setEndRadiusVar(float radius) { _radius.endRadiusVar = radius; }
    void setRotatePerSecond(float degrees) { _radius.rotatePerSecond = degrees; }
    void setRotatePerSecondVar(float degrees) { _radius.rotatePerSecondVar = degrees; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float size) { _endSizeVar = size; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }

    // One live particle, in the node's space for RELATIVE systems and in the parent's space
    // (relative to where the emitter was when it was emitted) for FREE ones.
    struct Particle {
        Vec2 pos;       ///< offset from the emission point
        Vec2 startPos;  ///< where the emitter was (parent space) at emission
        Color4F color;
        Color4F deltaColor;  ///< per second
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f;  ///< radians
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };
    // The live particles, oldest first.
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Where a particle is drawn, in the node's space.
    Vec2 particlePositionInNode(const Particle& particle) const;

    // Emits, moves and retires particles for `dt` seconds; removes the node when it has
    // finished and auto-removal is on.
    void update(float dt) override;
    // Starts the per-frame update (again after a removal with cleanup stopped it).
    void onEnter() override;
    // Draws every live particle.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    ParticleSystem() = default;

private:
    struct GravitySettings {
        Vec2 gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
    };
    struct RadiusSettings {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVar = 0.0f;
    };

    // Adds one particle unless the system is full.
    bool addParticle();
    // Sets up a new particle.
    void initParticle(Particle& particle);
    // Moves one particle by `dt` seconds.
    void advanceParticle(Particle& particle, float dt) const;
    // Loads the texture named by the dictionary.
    void loadTexture(const ValueMap& dictionary, const std::string& dirname);

    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    int _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _emissionRate = 0.0f;
    float _life = 1.0f;
    float _lifeVar = 0.0f;
    float _angle = 90.0f;
    float _angleVar = 0.0f;
    GravitySettings _gravity;
    RadiusSettings _radius;
    Vec2 _posVar;
    float _startSize = 1.0f;
    float _startSizeVar = 0.0f;
    float _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    float _endSizeVar = 0.0f;
    float _startSpin = 0.0f;
    float _startSpinVar = 0.0f;
    float _endSpin = 0.0f;
    float _endSpinVar = 0.0f;
    Color4F _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F _startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F _endColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F _endColorVar{0.0f, 0.0f, 0.0f, 0.0f};

    RefPtr<Texture2D> _texture;
    BlendMode _blend = BlendMode::ALPHA_PREMULTIPLIED;

    std::vector<Particle> _particles;
    bool _active = true;
    bool _emissionPaused = false;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
};

}  // namespace engine
