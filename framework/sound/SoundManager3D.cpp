/*
 * Plays sound effects as if they came from a point in space. Each play call takes the offset from
 * the stored listener position, turns its x part into a pan and its length into a gain, and hands
 * both to the base manager with the full file name. The random variants pick a file name from a
 * set and go through the same calculation. The two maximum distances are divisors there, so their
 * setters keep the old value when a new one is refused.
 */
#include "framework/sound/SoundManager3D.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace framework {

std::unique_ptr<SoundManager3D> SoundManager3D::s_instance;

SoundManager3D* SoundManager3D::getInstance() {
    if (!s_instance) {
        s_instance.reset(new SoundManager3D());
    }
    return s_instance.get();
}

void SoundManager3D::destroyInstance() {
    // Pointers that getInstance handed out earlier dangle after this, so callers must fetch the
    // manager again.
    s_instance.reset();
}

const engine::Vec3& SoundManager3D::getListenerPosition() const {
    return _listenerPosition;
}

void SoundManager3D::setListenerPosition(const engine::Vec3& position) {
    _listenerPosition = position;
}

float SoundManager3D::getMaxGainDistance() const {
    return _maxGainDistance;
}

void SoundManager3D::setMaxGainDistance(float distance) {
    if (acceptsDistance(distance, "maximum gain distance")) {
        _maxGainDistance = distance;
    }
}

float SoundManager3D::getMaxPanDistance() const {
    return _maxPanDistance;
}

void SoundManager3D::setMaxPanDistance(float distance) {
    if (acceptsDistance(distance, "maximum pan distance")) {
        _maxPanDistance = distance;
    }
}

bool SoundManager3D::acceptsDistance(float distance, const char* what) {
    if (std::isfinite(distance) && distance > 0.0f) {
        return true;
    }
    engine::log("sound: a %s of %g is refused: it must be a number above 0", what,
                static_cast<double>(distance));
    return false;
}

unsigned int SoundManager3D::playEffect(const std::string& name, const engine::Vec3& position,
                                        bool loop, float gainFactor, float panFactor, float pitch) {
    if (!getEffectsEnabled()) {
        return NO_SOUND;
    }
    const float dx = position.x - _listenerPosition.x;
    const float dy = position.y - _listenerPosition.y;
    const float dz = position.z - _listenerPosition.z;
    // With a maximum pan distance of 800, an effect 400 to the right gets 0.5. A pan factor of 3
    // would make that 1.5, which is clamped to 1.
    const float pan = std::clamp(dx / _maxPanDistance * panFactor, -1.0f, 1.0f);
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // With a maximum of 2000 and factor 1, a distance of 500 gives 0.75 and 2000 gives 0, which is
    // not played. A factor of 2 brings the silent point in to 1000.
    const float gain = 1.0f - distance / _maxGainDistance * gainFactor;
    if (!(gain > 0.0f)) {  // also a position or factor that is not a number
        return NO_SOUND;
    }
    return playEffectFile(getFullEffectFileName(name), loop, pitch, pan, gain);
}

unsigned int SoundManager3D::playRandomEffect(const EffectsSet& set, const engine::Vec3& position,
                                              bool loop, float gainFactor, float panFactor,
                                              float pitch) {
    const std::string name = set.getRandomFileName();
    // A set that yields no name stops here, before an empty name could get an extension and be
    // played.
    return name.empty() ? NO_SOUND : playEffect(name, position, loop, gainFactor, panFactor, pitch);
}

void SoundManager3D::playRandomEffects(const EffectsSets* sets, const engine::Vec3& position,
                                       bool loop, float gainFactor, float panFactor, float pitch) {
    if (sets == nullptr) {
        return;
    }
    for (const EffectsSet& set : *sets) {
        playRandomEffect(set, position, loop, gainFactor, panFactor, pitch);
    }
}

}  // namespace framework
