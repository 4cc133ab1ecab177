/*
 * Plays effects and one music track through a back end. A file name is resolved to a full path,
 * which keys the handle caches; playEffect then takes the first idle channel and notes the id,
 * chunk and gain in _channels, where later calls by id look it up. Music has no ids: _currentMusic
 * names the track whose data is freed on a switch. getInstance opens a back end before building
 * the engine, and the destructor closes it, so a back end outlives the engines that use it.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// The engine is declared after the back ends so that, at exit, it goes (and closes its back
// end) before they do.
std::unique_ptr<AudioBackend> s_installedBackend;
std::unique_ptr<SilentAudioBackend> s_silentBackend;
bool s_openFailureLogged = false;  ///< for the installed back end
std::unique_ptr<AudioEngine> s_instance;

// Infinity and NaN both give 0, so a bad volume mutes the sound instead of playing it at full.
float clampUnit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

float clampPan(float pan) {
    return std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

float clampPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        return 1.0f;
    }
    // 1.234 becomes 1.23, and 0.1 is raised to 0.25. Both limits are whole hundredths, so clamping
    // last keeps the result on that grid.
    const float rounded = std::round(pitch * 100.0f) / 100.0f;
    return std::clamp(rounded, AudioEngine::kMinPitch, AudioEngine::kMaxPitch);
}

// The full path of `file` through FileUtils, "" when there is none.
std::string resolve(const std::string& file) {
    return file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
}

// Reads the bytes of `file`, found at `fullPath` ("" when it was not found); false with a log
// line naming it when there is nothing to read.
bool readSoundFile(const std::string& file, const std::string& fullPath, const char* what,
                   std::vector<unsigned char>& bytes) {
    if (fullPath.empty()) {
        log("audio: %s file '%s' not found", what, file.c_str());
        return false;
    }
    bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("audio: %s file '%s' is empty or unreadable", what, fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) {
        AudioBackend* backend = nullptr;
        if (s_installedBackend) {
            std::string error;
            // Opened before the engine is constructed, because the constructor reads the channel
            // count, which is valid only after open.
            if (s_installedBackend->open(error)) {
                backend = s_installedBackend.get();
            } else if (!s_openFailureLogged) {
                // Stays set until setBackend, so recreating the engine tries the device again
                // without repeating the line.
                s_openFailureLogged = true;
                log("audio: the sound device cannot be opened (%s); sound stays silent",
                    error.c_str());
            }
        }
        const bool installed = backend != nullptr;
        if (!installed) {
            if (!s_silentBackend) {
                s_silentBackend = std::make_unique<SilentAudioBackend>();
            }
            std::string ignored;
            s_silentBackend->open(ignored);
            backend = s_silentBackend.get();
        }
        s_instance.reset(new AudioEngine(backend, installed));
    }
    return s_instance.get();
}

void AudioEngine::end() {
    s_instance.reset();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The engine holds a plain pointer to its back end, so it has to be gone before the assignment
    // destroys the old one.
    end();
    s_installedBackend = std::move(backend);
    s_openFailureLogged = false;
}

AudioEngine::AudioEngine(AudioBackend* backend, bool usingInstalledBackend)
    : _backend(backend),
      _usingInstalledBackend(usingInstalledBackend),
      _channels(static_cast<size_t>(std::max(0, backend->getChannelCount()))) {
    // The back end may have served an earlier engine, so it is given this one's starting volume.
    _backend->setMusicVolume(_musicVolume);
}

AudioEngine::~AudioEngine() {
    // Sounds stop first, then the data goes, and the device closes last, since the handles belong
    // to the open device.
    stopAllEffects();
    _backend->stopMusic();
    for (const auto& [path, chunk] : _chunks) {
        _backend->freeChunk(chunk);
    }
    for (const auto& [path, music] : _music) {
        _backend->freeMusic(music);
    }
    _backend->close();
}

// --- Effects -------------------------------------------------------------------------------------

AudioBackend::Handle AudioEngine::chunkFor(const std::string& file, std::string& fullPath) {
    fullPath = resolve(file);
    if (auto found = _chunks.find(fullPath); !fullPath.empty() && found != _chunks.end()) {
        return found->second;
    }
    std::vector<unsigned char> bytes;
    if (!readSoundFile(file, fullPath, "effect", bytes)) {
        return 0;
    }
    std::string error;
    const AudioBackend::Handle chunk = _backend->loadChunk(fullPath, bytes, error);
    if (chunk == 0) {
        log("audio: cannot decode effect '%s': %s", fullPath.c_str(), error.c_str());
        return 0;
    }
    _chunks[fullPath] = chunk;
    return chunk;
}

unsigned int AudioEngine::nextId() {
    // kNoEffect means "nothing played" and UINT_MAX is the callers' "no sound": skip both on
    // wrap.
    do {
        // From UINT_MAX - 1 the counter steps over UINT_MAX and 0 and hands out 1.
        ++_lastId;
    } while (_lastId == kNoEffect || _lastId == UINT_MAX);
    return _lastId;
}

int AudioEngine::channelOf(unsigned int id) const {
    // Free channels also carry id 0, so without this test kNoEffect would match the first of them.
    if (id == kNoEffect) {
        return -1;
    }
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].id == id) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    std::string fullPath;
    // Loading comes before the channel search, so the effect is cached even when every channel
    // turns out to be busy.
    const AudioBackend::Handle chunk = chunkFor(file, fullPath);
    if (chunk == 0) {
        return kNoEffect;
    }
    int channel = -1;
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (!_backend->isChannelActive(static_cast<int>(i))) {
            channel = static_cast<int>(i);
            break;
        }
    }
    if (channel < 0) {
        log("audio: every channel is busy; effect '%s' not played", fullPath.c_str());
        return kNoEffect;
    }
    ChannelUse& use = _channels[static_cast<size_t>(channel)];
    use = ChannelUse{};  // whatever held the channel has ended: its id is stale from now on
    const float clampedGain = clampUnit(gain);
    if (!_backend->playChunk(chunk, channel, loop, clampPitch(pitch), clampPan(pan),
                             _effectsVolume * clampedGain)) {
        return kNoEffect;
    }
    // The id is assigned only after a successful start; after a failure the channel stays unowned
    // and no number is used up.
    use.id = nextId();
    use.chunk = chunk;
    // Kept so that setEffectsVolume can recompute the product: a gain of 0.8 gives 0.4 at volume
    // 0.5 and 0.8 at volume 1.
    use.gain = clampedGain;
    return use.id;
}

void AudioEngine::stopEffect(unsigned int id) {
    // An ended effect still matches here until playEffect reuses its channel. Clearing the entry
    // afterwards makes the id stale at once.
    if (const int channel = channelOf(id); channel >= 0) {
        _backend->stopChannel(channel);
        _channels[static_cast<size_t>(channel)] = ChannelUse{};
    }
}

void AudioEngine::pauseEffect(unsigned int id) {
    if (const int channel = channelOf(id); channel >= 0) {
        _backend->pauseChannel(channel);
    }
}

void AudioEngine::resumeEffect(unsigned int id) {
    if (const int channel = channelOf(id); channel >= 0) {
        _backend->resumeChannel(channel);
    }
}

void AudioEngine::stopAllEffects() {
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].id != 0) {
            _backend->stopChannel(static_cast<int>(channel));
            _channels[channel] = ChannelUse{};
        }
    }
}

void AudioEngine::pauseAllEffects() {
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].id != 0) {
            _backend->pauseChannel(static_cast<int>(channel));
        }
    }
}

// Resumes every held channel, including effects that were paused one by one with pauseEffect;
// nothing records which call paused them.
void AudioEngine::resumeAllEffects() {
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].id != 0) {
            _backend->resumeChannel(static_cast<int>(channel));
        }
    }
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string fullPath;
    chunkFor(file, fullPath);
}

void AudioEngine::unloadEffect(const std::string& file) {
    const std::string fullPath = resolve(file);
    const auto found = _chunks.find(fullPath);
    if (fullPath.empty() || found == _chunks.end()) {
        return;
    }
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        // Idle entries hold chunk 0 and cached handles are non-zero, so only channels that last
        // played this effect match.
        if (_channels[channel].chunk == found->second) {
            _backend->stopChannel(static_cast<int>(channel));
            _channels[channel] = ChannelUse{};
        }
    }
    _backend->freeChunk(found->second);
    _chunks.erase(found);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampUnit(volume);
    for (size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].id != 0) {
            _backend->setChannelVolume(static_cast<int>(channel),
                                       _effectsVolume * _channels[channel].gain);
        }
    }
}

// --- Background music ----------------------------------------------------------------------------

AudioBackend::Handle AudioEngine::musicFor(const std::string& file, std::string& fullPath) {
    fullPath = resolve(file);
    if (auto found = _music.find(fullPath); !fullPath.empty() && found != _music.end()) {
        return found->second;
    }
    std::vector<unsigned char> bytes;
    if (!readSoundFile(file, fullPath, "music", bytes)) {
        return 0;
    }
    std::string error;
    // The bytes are moved, not copied, since the back end streams from them and keeps them.
    const AudioBackend::Handle music = _backend->loadMusic(fullPath, std::move(bytes), error);
    if (music == 0) {
        log("audio: cannot decode music '%s': %s", fullPath.c_str(), error.c_str());
        return 0;
    }
    _music[fullPath] = music;
    return music;
}

void AudioEngine::freeMusic(const std::string& fullPath) {
    if (const auto found = _music.find(fullPath); found != _music.end()) {
        _backend->freeMusic(found->second);
        _music.erase(found);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string fullPath;
    // The new track loads before the old one is touched, so a missing or undecodable file leaves
    // the current music as it is. When the file is the current one and still loaded, the cache
    // answers and playMusic restarts it without a reload.
    const AudioBackend::Handle music = musicFor(file, fullPath);
    if (music == 0) {
        return;
    }
    if (!_currentMusic.empty() && _currentMusic != fullPath) {
        _backend->stopMusic();
        freeMusic(_currentMusic);
    }
    // Recorded even if the start below fails, so that the next switch or release still frees the
    // data.
    _currentMusic = fullPath;
    if (_backend->playMusic(music, loop)) {  // a back end that fails says why
        _backend->setMusicVolume(_musicVolume);
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopMusic();
    // Without releaseData the path stays in _currentMusic, so a later release or switch can still
    // free the track.
    if (releaseData && !_currentMusic.empty()) {
        freeMusic(_currentMusic);
        // Cleared only after the call, because freeMusic takes its path by reference to this very
        // string.
        _currentMusic.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clampUnit(volume);
    _backend->setMusicVolume(_musicVolume);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isMusicPlaying();
}

// A preloaded track that is never played keeps its data until the engine ends, as only the track
// in _currentMusic is freed earlier.
void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string fullPath;
    musicFor(file, fullPath);
}

}  // namespace engine
