#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound for the game: short effects played by file name, and one background music track.
//
// Files are looked up through FileUtils; decoded effects are cached by their full path until
// unloadEffect or end. Every started effect gets an id (never 0, and never the all-bits-set
// value that callers use as "no sound"); 0 means nothing was played (missing or undecodable
// file, a line is logged naming it, or every channel busy). An id stays valid only while its
// sound holds its channel: once the sound has ended and a newer one took the channel, stop,
// pause and resume of the old id do nothing.
//
// The sound goes through an AudioBackend. The one installed with setBackend is opened when the
// engine is created; when none is installed, or the device cannot be opened (one log line per
// installed back end), a silent back end stands in and every call keeps working.
//
// Music state as reported by isBackgroundMusicPlaying: started and neither stopped, paused nor
// ended (a paused track does not count as playing). Volumes are in [0, 1] and clamped; the
// effect volume scales the gain of every effect, those already sounding included.
//
// One instance for the process; main thread only.
class AudioEngine {
public:
    // Pitch is clamped to this range (a pitch of 2 is an octave up); pitches are rounded to
    // hundredths so that only a few resampled copies of an effect are kept.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    // The id playEffect returns when nothing was played; no started effect ever gets it.
    static constexpr unsigned int kNoEffect = 0;

    // The engine, created with the installed back end on first use (or after end).
    static AudioEngine* getInstance();
    // Stops everything, frees every effect and music, closes the device and deletes the
    // engine; the next getInstance creates a new one. The installed back end is kept.
    static void end();
    // Installs the back end that engines created from now on use (null: the silent one). An
    // engine that exists is ended first.
    static void setBackend(std::unique_ptr<AudioBackend> backend);

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // --- Effects -------------------------------------------------------------------------------

    // Plays the effect `file` once or looping until stopped; pitch > 1 raises it, pan goes from
    // -1 (left) to 1 (right), gain in [0, 1] scales it. Returns its id, or kNoEffect when
    // nothing was played.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Decodes and caches `file` so that its first play does not wait for it.
    void preloadEffect(const std::string& file);
    // Stops every sound of `file` and frees its decoded data.
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // --- Background music ----------------------------------------------------------------------

    // Starts `file` from its beginning, replacing the current track (whose data is freed when
    // it is another file). A file that cannot be found or decoded logs a line and changes
    // nothing.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; with `releaseData` its data is freed too (the next play reloads it).
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // The volume of the music, this track and the ones after it.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    bool isBackgroundMusicPlaying() const;
    // Loads `file` so that playing it later does not wait for it.
    void preloadBackgroundMusic(const std::string& file);

    // --- Inspection ----------------------------------------------------------------------------

    // Whether the installed back end is the one in use (false: silent stand-in).
    bool isUsingInstalledBackend() const { return _usingInstalledBackend; }
    // The number of decoded effects in the cache.
    size_t getCachedEffectCount() const { return _chunks.size(); }

private:
    AudioEngine(AudioBackend* backend, bool usingInstalledBackend);

    struct ChannelUse {
        unsigned int id = 0;  ///< 0: no effect of ours holds the channel
        AudioBackend::Handle chunk = 0;
        float gain = 1.0f;
    };

    // The cached chunk of `file` (loaded on first use), 0 on failure; `fullPath` gets its key.
    AudioBackend::Handle chunkFor(const std::string& file, std::string& fullPath);
    // The music handle for `file` (loaded on first use), 0 on failure.
    AudioBackend::Handle musicFor(const std::string& file, std::string& fullPath);
    // The channel that the effect `id` still holds, or -1.
    int channelOf(unsigned int id) const;
    unsigned int nextId();
    void freeMusic(const std::string& fullPath);

    AudioBackend* _backend;  ///< the installed back end or the silent one; not owned
    bool _usingInstalledBackend;
    std::map<std::string, AudioBackend::Handle> _chunks;  ///< by full path
    std::map<std::string, AudioBackend::Handle> _music;   ///< by full path
    std::vector<ChannelUse> _channels;
    unsigned int _lastId = 0;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::string _currentMusic;  ///< full path of the track played last, "" when none
};

}  // namespace engine
