#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec3.h"
#include "framework/sound/SoundManager.h"

namespace framework {

// A sound manager whose effects sound from a place: the gain falls with the distance from the
// listener, and the pan follows the sideways offset (x) from the listener. A separate singleton
// from SoundManager's.
class SoundManager3D : public SoundManager {
public:
    // The default distance at which an effect falls silent (at gain factor 1).
    static constexpr float kDefaultMaxGainDistance = 2000.0f;
    // The default sideways offset at which an effect is panned fully (at pan factor 1).
    static constexpr float kDefaultMaxPanDistance = 800.0f;

    // The manager, made on first use (which shuts down and re-creates the audio engine).
    static SoundManager3D* getInstance();
    // Deletes the manager; the next getInstance makes a new one (for tests).
    static void destroyInstance();

    // Where the listener is (the origin until set).
    virtual const engine::Vec3& getListenerPosition() const;
    // Moves the listener.
    virtual void setListenerPosition(const engine::Vec3& position);
    // The distance at which an effect falls silent.
    virtual float getMaxGainDistance() const;
    // Replaces the distance at which an effect falls silent; one that is not a finite number
    // above 0 is refused with a log line.
    virtual void setMaxGainDistance(float distance);
    // The sideways offset at which an effect is panned fully.
    virtual float getMaxPanDistance() const;
    // Replaces the sideways offset of full pan; one that is not a finite number above 0 is
    // refused with a log line.
    virtual void setMaxPanDistance(float distance);

    using SoundManager::playEffect;
    using SoundManager::playRandomEffect;
    using SoundManager::playRandomEffects;

    // Plays `name` (extension added) as if from `position`: pan = x offset / max pan distance x
    // pan factor, clamped to [-1, 1]; gain = 1 - distance / max gain distance x gain factor.
    // NO_SOUND when effects are off, the gain is not above 0 or nothing was played.
    unsigned int playEffect(const std::string& name, const engine::Vec3& position, bool loop,
                            float gainFactor = 1.0f, float panFactor = 1.0f, float pitch = 1.0f);
    // Plays a random file of `set` from `position` (see playEffect); NO_SOUND when the set is
    // not usable.
    unsigned int playRandomEffect(const EffectsSet& set, const engine::Vec3& position, bool loop,
                                  float gainFactor = 1.0f, float panFactor = 1.0f,
                                  float pitch = 1.0f);
    // Plays one random file of every set in `sets` from `position`; a null list plays nothing.
    void playRandomEffects(const EffectsSets* sets, const engine::Vec3& position, bool loop,
                           float gainFactor = 1.0f, float panFactor = 1.0f, float pitch = 1.0f);

private:
    SoundManager3D() = default;

    // Whether `distance` can divide: finite and above 0; logs `what` otherwise.
    static bool acceptsDistance(float distance, const char* what);

    engine::Vec3 _listenerPosition;
    float _maxGainDistance = kDefaultMaxGainDistance;
    float _maxPanDistance = kDefaultMaxPanDistance;

    static std::unique_ptr<SoundManager3D> s_instance;
};

}  // namespace framework
