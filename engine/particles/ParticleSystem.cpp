/*
 * Simulates and draws a cloud of short-lived textured quads, set up from a description or from a
 * bare particle limit. A description is read in one pass: the limit first, then emission, motion,
 * look, blending and texture. Once the node has entered, each update emits through addParticle,
 * ages and moves the particles, erases the dead ones, and may take a finished node out of the
 * tree. draw reads the same particle array and sends one quad for each entry. stopSystem ends only
 * emission, so living particles play out; resetSystem clears them and starts over.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SceneServices.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// More particles than this in one system are a mistake in the description, not an effect.
constexpr int kMaxTotalParticles = 10000;

constexpr float kPi = 3.14159265358979f;

float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// A uniform draw in [-1, 1].
float randomMinus1To1() {
    return static_cast<float>(drand48() * 2.0 - 1.0);
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Reads the numeric settings of a description, logging what it has to correct.
class SettingsReader {
public:
    // Keeps a reference to the dictionary rather than a copy, so a reader must not outlive it; the
    // readers here are locals of the methods that receive the dictionary.
    SettingsReader(const ValueMap& dictionary, std::string name)
        : _dictionary(dictionary), _name(std::move(name)) {}

    bool has(const std::string& key) const { return _dictionary.find(key) != _dictionary.end(); }

    // The value of `key`, or `fallback` when it is missing or not a finite number.
    float number(const std::string& key, float fallback) const {
        const auto it = _dictionary.find(key);
        if (it == _dictionary.end()) {
            return fallback;
        }
        const float value = it->second.asFloat();
        // A NaN or infinity let through here would spread into every later sum, and converting it
        // to an int is undefined.
        if (!std::isfinite(value)) {
            log("ParticleSystem: %s: \"%s\" is not a finite number; using %g", _name.c_str(),
                key.c_str(), static_cast<double>(fallback));
            return fallback;
        }
        return value;
    }

    // As `number`, raised to `minimum` (with a log line) when below it.
    float atLeast(const std::string& key, float fallback, float minimum) const {
        const float value = number(key, fallback);
        if (value < minimum) {
            log("ParticleSystem: %s: \"%s\" is %g, below %g; using %g", _name.c_str(), key.c_str(),
                static_cast<double>(value), static_cast<double>(minimum),
                static_cast<double>(minimum));
            return minimum;
        }
        return value;
    }

    // As `atLeast(key, fallback, 0)` but a value of -1 (meaning "same as start") is kept.
    float sizeOrSame(const std::string& key, float fallback) const {
        const float value = number(key, fallback);
        // The marker has to be tested before the lower bound is applied, or it would be raised to
        // 0. A value of -1 is kept, while -5 goes on to atLeast and becomes 0.
        if (value == ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE) {
            return value;
        }
        return atLeast(key, fallback, 0.0f);
    }

    // A colour from the keys `prefix`Red, Green, Blue and Alpha.
    Color4F color(const std::string& prefix, const Color4F& fallback) const {
        return Color4F(number(prefix + "Red", fallback.r), number(prefix + "Green", fallback.g),
                       number(prefix + "Blue", fallback.b), number(prefix + "Alpha", fallback.a));
    }

    int integer(const std::string& key, int fallback) const {
        // The fraction is cut off toward zero, so 1.9 reads as 1.
        return static_cast<int>(number(key, static_cast<float>(fallback)));
    }

    std::string string(const std::string& key) const {
        const auto it = _dictionary.find(key);
        return it == _dictionary.end() ? std::string() : it->second.asString();
    }

    const std::string& name() const { return _name; }

private:
    const ValueMap& _dictionary;
    std::string _name;
};

// The blend mode of a pair of blend-function factors as numbered by OpenGL.
BlendMode blendModeFor(int source, int destination, const std::string& name) {
    constexpr int ONE = 1;
    constexpr int SRC_ALPHA = 770;
    constexpr int ONE_MINUS_SRC_ALPHA = 771;
    if (source == SRC_ALPHA && destination == ONE_MINUS_SRC_ALPHA) {
        return BlendMode::ALPHA;
    }
    if (source == ONE && destination == ONE_MINUS_SRC_ALPHA) {
        return BlendMode::ALPHA_PREMULTIPLIED;
    }
    // Both source factors share the one additive mode, so 770/1 and 1/1 give the same result.
    if ((source == SRC_ALPHA || source == ONE) && destination == ONE) {
        return BlendMode::ADDITIVE;
    }
    log("ParticleSystem: %s: unsupported blend function %d/%d; using premultiplied alpha",
        name.c_str(), source, destination);
    return BlendMode::ALPHA_PREMULTIPLIED;
}

// Each channel gets its own random draw, so the hue can vary as well as the brightness. A base of
// 0.9 with a variance of 0.2 spans 0.7 to 1.1 and is cut at 1.
Color4F colorWithVariance(const Color4F& base, const Color4F& variance) {
    return Color4F(clamp01(base.r + variance.r * randomMinus1To1()),
                   clamp01(base.g + variance.g * randomMinus1To1()),
                   clamp01(base.b + variance.b * randomMinus1To1()),
                   clamp01(base.a + variance.a * randomMinus1To1()));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    // When the lookup finds no full path, the name is tried as it was given.
    const ValueMap dictionary = files->getValueMapFromFile(fullPath.empty() ? plistFile : fullPath);
    if (dictionary.empty()) {
        log("ParticleSystem: cannot read the particle description \"%s\"", plistFile.c_str());
        return nullptr;
    }
    const std::string& path = fullPath.empty() ? plistFile : fullPath;
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that loadTexture can simply append a file name: "fx/fire.plist" gives
    // "fx/". A path without a slash gives an empty directory.
    const std::string dirname =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return createWithDictionary(dictionary, dirname);
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                     const std::string& dirname) {
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(dictionary, dirname)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int maxParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(maxParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Sets up only the node, its anchor and the particle limit; the other settings keep the values
// they had.
bool ParticleSystem::initWithTotalParticles(int maxParticles) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTotalParticles(maxParticles);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Emission and motion both happen in update, so scheduling it here is what brings the system
    // to life.
    scheduleUpdate();
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& dirname) {
    const auto configName = dictionary.find("configName");
    const SettingsReader in(dictionary, configName != dictionary.end()
                                            ? configName->second.asString()
                                            : "\"" + dirname + "\" description");
    const float maxParticles = in.number("maxParticles", 0.0f);
    // This comes first because the default emission rate below needs the limit after clamping.
    // Capping at 1e9 keeps a huge value within int range for the cast, and setTotalParticles then
    // lowers it to 10000.
    if (!initWithTotalParticles(static_cast<int>(std::min(maxParticles, 1e9f)))) {
        return false;
    }

    _duration = in.number("duration", DURATION_INFINITY);
    // The infinity marker is the one negative value allowed through silently; others are logged
    // and replaced by it.
    if (_duration < 0.0f && _duration != DURATION_INFINITY) {
        log("ParticleSystem: %s: \"duration\" is %g; emitting until stopped", in.name().c_str(),
            static_cast<double>(_duration));
        _duration = DURATION_INFINITY;
    }
    _life = in.atLeast("particleLifespan", 1.0f, 0.0f);
    // Variances are read without a lower bound: initParticle limits the resulting life, sizes and
    // colours instead.
    _lifeVar = in.number("particleLifespanVariance", 0.0f);
    if (in.has("emissionRate")) {
        _emissionRate = in.atLeast("emissionRate", 0.0f, 0.0f);
    } else {
        // Without a rate of its own, the system emits just fast enough to stay about full: 100
        // particles living 2 seconds need 50 per second. A life of zero gives a rate of zero,
        // which avoids the division and emits nothing.
        _emissionRate = _life > 0.0f ? static_cast<float>(_totalParticles) / _life : 0.0f;
    }
    _angle = in.number("angle", 90.0f);
    _angleVar = in.number("angleVariance", 0.0f);

    const int emitterType = in.integer("emitterType", 0);
    if (emitterType != 0 && emitterType != 1) {
        log("ParticleSystem: %s: unknown \"emitterType\" %d; using gravity", in.name().c_str(),
            emitterType);
    }
    // Both groups of settings are read below whatever the mode is; initParticle and
    // advanceParticle then use only the group that matches it.
    _mode = emitterType == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _gravity.gravity = Vec2(in.number("gravityx", 0.0f), in.number("gravityy", 0.0f));
    _gravity.speed = in.number("speed", 0.0f);
    _gravity.speedVar = in.number("speedVariance", 0.0f);
    _gravity.radialAccel = in.number("radialAcceleration", 0.0f);
    _gravity.radialAccelVar = in.number("radialAccelVariance", 0.0f);
    _gravity.tangentialAccel = in.number("tangentialAcceleration", 0.0f);
    _gravity.tangentialAccelVar = in.number("tangentialAccelVariance", 0.0f);
    // The largest radius is the starting one, so with a smaller minRadius the particles spiral
    // inwards.
    _radius.startRadius = in.number("maxRadius", 0.0f);
    _radius.startRadiusVar = in.number("maxRadiusVariance", 0.0f);
    _radius.endRadius = in.number("minRadius", 0.0f);
    _radius.endRadiusVar = in.number("minRadiusVariance", 0.0f);
    _radius.rotatePerSecond = in.number("rotatePerSecond", 0.0f);
    _radius.rotatePerSecondVar = in.number("rotatePerSecondVariance", 0.0f);

    _posVar = Vec2(in.number("sourcePositionVariancex", 0.0f),
                   in.number("sourcePositionVariancey", 0.0f));
    _startSize = in.atLeast("startParticleSize", 1.0f, 0.0f);
    _startSizeVar = in.number("startParticleSizeVariance", 0.0f);
    _endSize = in.sizeOrSame("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = in.number("finishParticleSizeVariance", 0.0f);
    _startSpin = in.number("rotationStart", 0.0f);
    _startSpinVar = in.number("rotationStartVariance", 0.0f);
    // Without an end value the spin ends where it started, so apart from the variances particles
    // do not turn. The finish colour falls back to the start colour in the same way.
    _endSpin = in.number("rotationEnd", _startSpin);
    _endSpinVar = in.number("rotationEndVariance", 0.0f);
    _startColor = in.color("startColor", Color4F(1, 1, 1, 1));
    _startColorVar = in.color("startColorVariance", Color4F(0, 0, 0, 0));
    _endColor = in.color("finishColor", _startColor);
    _endColorVar = in.color("finishColorVariance", Color4F(0, 0, 0, 0));

    // With neither key the current blend mode stays. With just one, the other takes its
    // premultiplied default: a destination of 1 alone pairs with source 1 and gives additive
    // blending.
    if (in.has("blendFuncSource") || in.has("blendFuncDestination")) {
        _blend = blendModeFor(in.integer("blendFuncSource", 1),
                              in.integer("blendFuncDestination", 771), in.name());
    }
    loadTexture(dictionary, dirname);
    return true;
}

void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& dirname) {
    const SettingsReader in(dictionary, dirname);
    const std::string file = in.string("textureFileName");
    if (!file.empty()) {
        // A name starting with a slash is used as it is; otherwise it is taken relative to the
        // description, so "fx/" and "fire.png" give "fx/fire.png".
        const std::string path = file.front() == '/' ? file : dirname + file;
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        if (texture == nullptr) {
            log("ParticleSystem: cannot load the particle texture \"%s\"; drawing nothing",
                path.c_str());
        }
        // A failed load still gets here with null, which clears any earlier texture, and draw then
        // returns early.
        setTexture(texture);
        return;
    }
    if (in.has("textureImageData")) {
        log("ParticleSystem: %s: embedded texture data is not supported; drawing nothing",
            dirname.c_str());
    }
}

// Limits the request to 0 to 10000 and logs when it had to. Lowering the limit below the current
// count drops entries from the end of the array, which are the newest, since particles are
// appended and erasing keeps their order.
void ParticleSystem::setTotalParticles(int maxParticles) {
    if (maxParticles < 0 || maxParticles > kMaxTotalParticles) {
        const int clamped = std::clamp(maxParticles, 0, kMaxTotalParticles);
        log("ParticleSystem: %d particles asked for; using %d", maxParticles, clamped);
        maxParticles = clamped;
    }
    _totalParticles = maxParticles;
    if (static_cast<int>(_particles.size()) > maxParticles) {
        _particles.resize(static_cast<std::size_t>(maxParticles));
    }
    // Reserving the full limit up front means that emitting does not reallocate the array during
    // an update.
    _particles.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    _texture = texture;
    RedrawFlag::raise();
}

// Living particles are left to finish. Clearing the counter keeps a leftover part of an interval
// from counting toward a later start.
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0.0f;
}

// Starts a new run with the clock at zero and no particles. The pause flag is not touched, so a
// paused system stays paused until resumeEmissions.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
    // The frame this asks for runs the update, which animates again while the system emits.
    RedrawFlag::raise();
}

void ParticleSystem::pauseEmissions() {
    _emissionPaused = true;
}

void ParticleSystem::resumeEmissions() {
    _emissionPaused = false;
}

// Returns false when the limit is reached, which is also what ends the emission loop in update.
bool ParticleSystem::addParticle() {
    if (static_cast<int>(_particles.size()) >= _totalParticles) {
        return false;
    }
    _particles.emplace_back();
    initParticle(_particles.back());
    return true;
}

// Draws the particle's random start and end values and turns each difference into a rate per
// second, so that advanceParticle only has to add rate times dt. The life must be drawn first
// because every rate divides by it: growing from size 10 to 30 over 2 seconds gives 10 per second.
void ParticleSystem::initParticle(Particle& particle) {
    particle.timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    // A particle that dies at once changes nothing; its rates stay zero.
    const float life = particle.timeToLive;
    const auto perSecond = [life](float change) { return life > 0.0f ? change / life : 0.0f; };

    particle.pos = Vec2(_posVar.x * randomMinus1To1(), _posVar.y * randomMinus1To1());
    // A FREE particle remembers where the emitter stood in its parent at birth, so later moves of
    // the emitter do not drag it along.
    particle.startPos = _positionType == PositionType::FREE ? getPosition() : Vec2::ZERO;

    const Color4F start = colorWithVariance(_startColor, _startColorVar);
    const Color4F end = colorWithVariance(_endColor, _endColorVar);
    particle.color = start;
    particle.deltaColor = Color4F(perSecond(end.r - start.r), perSecond(end.g - start.g),
                                  perSecond(end.b - start.b), perSecond(end.a - start.a));

    const float startSize = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    particle.size = startSize;
    // With the marker set, the size stays at the value drawn for this particle, whatever the end
    // variance says.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        particle.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        particle.deltaSize = perSecond(endSize - startSize);
    }

    const float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    const float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    particle.rotation = startSpin;
    particle.deltaRotation = perSecond(endSpin - startSpin);

    // Angles run counter-clockwise from the x axis, so the default of 90 degrees points along
    // positive y.
    const float direction = radians(_angle + _angleVar * randomMinus1To1());
    if (_mode == Mode::GRAVITY) {
        const float speed = _gravity.speed + _gravity.speedVar * randomMinus1To1();
        particle.dir = Vec2(std::cos(direction) * speed, std::sin(direction) * speed);
        particle.radialAccel = _gravity.radialAccel + _gravity.radialAccelVar * randomMinus1To1();
        particle.tangentialAccel =
            _gravity.tangentialAccel + _gravity.tangentialAccelVar * randomMinus1To1();
    } else {
        const float startRadius = _radius.startRadius + _radius.startRadiusVar * randomMinus1To1();
        particle.radius = startRadius;
        // The size marker is reused for the radius: an end radius equal to it keeps the particle
        // circling at its starting distance.
        if (_radius.endRadius == START_SIZE_EQUAL_TO_END_SIZE) {
            particle.deltaRadius = 0.0f;
        } else {
            const float endRadius = _radius.endRadius + _radius.endRadiusVar * randomMinus1To1();
            particle.deltaRadius = perSecond(endRadius - startRadius);
        }
        particle.angle = direction;
        // Despite the field's name, the stored value is in radians per second, matching the angle
        // that advanceParticle adds it to.
        particle.degreesPerSecond =
            radians(_radius.rotatePerSecond + _radius.rotatePerSecondVar * randomMinus1To1());
        // Replaces the random source offset set above, so the position variance has no effect in
        // radius mode.
        particle.pos = Vec2(std::cos(direction) * startRadius, std::sin(direction) * startRadius);
    }
}

// Moves one particle by dt. In gravity mode it sums the radial, tangential and gravity
// accelerations, updates the velocity and then moves by that new velocity. In radius mode it
// changes angle and radius and derives the position from them. Colour, size and spin then follow
// their fixed rates in both modes.
void ParticleSystem::advanceParticle(Particle& particle, float dt) const {
    if (_mode == Mode::GRAVITY) {
        Vec2 radial;
        const float distance =
            std::sqrt(particle.pos.x * particle.pos.x + particle.pos.y * particle.pos.y);
        // A particle exactly at its origin has no outward direction, and dividing by its distance
        // would give NaN.
        if (distance > 0.0f) {
            radial = Vec2(particle.pos.x / distance, particle.pos.y / distance);
        }
        // The tangent turns counter-clockwise from the outward radial direction.
        const Vec2 tangential(-radial.y * particle.tangentialAccel,
                              radial.x * particle.tangentialAccel);
        const Vec2 accel(radial.x * particle.radialAccel + tangential.x + _gravity.gravity.x,
                         radial.y * particle.radialAccel + tangential.y + _gravity.gravity.y);
        particle.dir = Vec2(particle.dir.x + accel.x * dt, particle.dir.y + accel.y * dt);
        particle.pos =
            Vec2(particle.pos.x + particle.dir.x * dt, particle.pos.y + particle.dir.y * dt);
    } else {
        particle.angle += particle.degreesPerSecond * dt;
        particle.radius += particle.deltaRadius * dt;
        particle.pos = Vec2(std::cos(particle.angle) * particle.radius,
                            std::sin(particle.angle) * particle.radius);
    }
    // Channels may drift slightly outside 0 to 1 here, as the last step can overshoot; draw clamps
    // them. Size is limited at once because a negative one would make an inverted quad.
    particle.color = Color4F(particle.color.r + particle.deltaColor.r * dt,
                             particle.color.g + particle.deltaColor.g * dt,
                             particle.color.b + particle.deltaColor.b * dt,
                             particle.color.a + particle.deltaColor.a * dt);
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // Written as a negated test so that a NaN step is dropped together with zero and negative
    // ones.
    if (!(dt > 0.0f)) {
        return;
    }
    // A pause skips the clock as well as the emission, so paused time does not use up the
    // duration.
    if (_active && !_emissionPaused) {
        if (_emissionRate > 0.0f) {
            // The counter holds time not yet turned into particles. At 50 per second the interval
            // is 0.02, so a step of 0.05 emits two particles and carries 0.01 over to the next
            // step.
            const float interval = 1.0f / _emissionRate;
            // A full system does not save up emissions for later bursts.
            if (static_cast<int>(_particles.size()) < _totalParticles) {
                _emitCounter += dt;
            }
            // The small tolerance keeps steps that add up to a whole interval from missing it
            // by a rounding error.
            while (_emitCounter >= interval * (1.0f - 1e-4f) && addParticle()) {
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        // Checked after emitting, so the step that crosses the end still emits. With a duration of
        // 0.5 and steps of 0.2, the third step reaches 0.6 and stops the system.
        if (_duration != DURATION_INFINITY && _elapsed >= _duration) {
            stopSystem();
        }
    }

    for (Particle& particle : _particles) {
        // Particles emitted in this same step are aged and moved by the whole dt too. One whose
        // time runs out is not moved, as it is erased just below.
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            advanceParticle(particle, dt);
        }
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return !(p.timeToLive > 0.0f); }),
                     _particles.end());

    // A finished system draws nothing and changes nothing until `resetSystem`: its update no
    // longer keeps the frame loop awake.
    SceneServices::getInstance()->getScheduler()->setUpdateAnimates(this,
                                                                    _active || !_particles.empty());

    // Waits for the last particle to die, not just for emission to end. A paused system still
    // counts as active, so it is not removed.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent() != nullptr) {
        unscheduleUpdate();
        // Removing may drop the last reference while the scheduler is calling this update:
        // keep the node alive until the end of the frame.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

// Gives the particle's place in this node's own space. A relative offset is measured from the
// anchor point, which is the point the node's position places in the parent. Otherwise the
// position is in the parent's space and is converted back, because draw applies the node's
// transform on top.
Vec2 ParticleSystem::particlePositionInNode(const Particle& particle) const {
    if (_positionType == PositionType::RELATIVE) {
        const Vec2& origin = getAnchorPointInPoints();
        return Vec2(origin.x + particle.pos.x, origin.y + particle.pos.y);
    }
    const Vec2 inParent(particle.startPos.x + particle.pos.x, particle.startPos.y + particle.pos.y);
    return getParentToNodeTransform().apply(inParent);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform,
                          std::uint32_t /*flags*/) {
    if (renderer == nullptr || !_texture || _particles.empty()) {
        return;
    }
    const Rect textureRect(Vec2::ZERO, _texture->getContentSize());
    const Color3B& tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    // Taken once because it is the same for every particle in the loop. If an unscaled, unrotated
    // emitter moves from x 100 to 130, this puts a FREE particle resting at 100 at 30 points
    // behind it, so it appears to stay put.
    const AffineTransform parentToNode = getParentToNodeTransform();
    TexturedQuad quad;
    quad.texture = _texture.get();
    quad.textureRect = textureRect;
    quad.blend = _blend;
    for (const Particle& particle : _particles) {
        Vec2 at;
        if (_positionType == PositionType::RELATIVE) {
            at = particlePositionInNode(particle);
        } else {
            at = parentToNode.apply(
                Vec2(particle.startPos.x + particle.pos.x, particle.startPos.y + particle.pos.y));
        }
        const float half = particle.size / 2.0f;
        // The quad is centred on its own origin so that the rotation below spins the particle
        // about its middle. The texture, region and blend set before the loop are shared by all
        // the quads.
        quad.quad = Rect(-half, -half, particle.size, particle.size);
        // Spin is clockwise on screen, like a node's rotation.
        quad.transform = transform.translate(at.x, at.y).rotate(-radians(particle.rotation));
        // The particle's colour is clamped first and then scaled by the node's tint: a red of 0.5
        // under a tint of 128 gives about 0.25. Alpha is scaled by the displayed opacity in the
        // same way.
        quad.color = Color4B(Color4F(clamp01(particle.color.r) * tint.r / 255.0f,
                                     clamp01(particle.color.g) * tint.g / 255.0f,
                                     clamp01(particle.color.b) * tint.b / 255.0f,
                                     clamp01(particle.color.a) * opacity));
        renderer->drawTexturedQuad(quad);
    }
}

}  // namespace engine
