/*
 * Plays effects and music through SDL_mixer, giving out numbered handles for what it has loaded.
 * Loading decodes an effect or opens a track under a new handle; playing looks the handle up,
 * picks or builds the copy for the pitch, and sets the channel's pan and volume before the sound
 * starts. open must succeed first: until then loads fail with an error and the channel and music
 * controls do nothing. Closing frees what was loaded, so old handles stop working, and stops SDL's
 * audio subsystem if open started it.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/PitchResampler.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes a negative value as a query and would leave the volume as it was.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Rounds to hundredths, so 1.496 and 1.5 both give 150 and share one resampled copy.
long pitchKey(float pitch) {
    return std::lround(pitch * 100.0f);
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    closeDevice();
}

bool SdlAudioBackend::open(std::string& error) {
    if (_open) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        _startedAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3);
    // On failure `_open` stays false and closeDevice would return early, so what was started is
    // undone here and a later open can try again.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        if (_startedAudioSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _startedAudioSubsystem = false;
        }
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    // SDL_mixer marks a paused channel with the tick count of the pause, so a pause made while
    // SDL's clock still reads 0 (its first millisecond) would be lost.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    int frequency = 0;
    Uint16 format = 0;
    // The device may differ from what was asked for. Resampling reads chunk data as native 16-bit
    // samples, so it is allowed only when the real format matches.
    Mix_QuerySpec(&frequency, &format, &_deviceChannels);
    _canResample = format == AUDIO_S16SYS && _deviceChannels > 0;
    _open = true;
    return true;
}

void SdlAudioBackend::close() {
    closeDevice();
}

// Chunks and music are freed while the mixer is still open, then the mixer closes, then the
// subsystem stops. `_nextHandle` is not reset, so a handle from before a close does not match
// something loaded after a reopen.
void SdlAudioBackend::closeDevice() {
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [handle, chunk] : _chunks) {
        freeMixChunks(chunk);
    }
    _chunks.clear();
    for (auto& [handle, music] : _music) {
        Mix_FreeMusic(music->music);
    }
    _music.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (_startedAudioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _startedAudioSubsystem = false;
    }
    _open = false;
}

// --- Effects -------------------------------------------------------------------------------------

AudioBackend::Handle SdlAudioBackend::loadChunk(const std::string& path,
                                                const std::vector<unsigned char>& bytes,
                                                std::string& error) {
    if (!_open) {
        error = "the device is closed";
        return 0;
    }
    // The 1 passed to the loader makes it free `source`, on failure as well. Decoding copies the
    // sound out, so `bytes` need not outlive the call.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* decoded = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (decoded == nullptr) {
        error = Mix_GetError();
        return 0;
    }
    // Effects and music draw from the same counter, which starts at 1; that leaves 0 to mean
    // failure.
    const Handle handle = _nextHandle++;
    Chunk& chunk = _chunks[handle];
    chunk.path = path;
    chunk.chunk = decoded;
    return handle;
}

void SdlAudioBackend::freeMixChunks(Chunk& chunk) {
    // Freeing a mixer chunk halts the channels that play it.
    for (auto& [key, pitched] : chunk.pitched) {
        // Must come before the map is cleared: the mixer thread may be reading these samples, and
        // clearing first would free them under a playing channel.
        Mix_FreeChunk(pitched.chunk);
    }
    chunk.pitched.clear();
    Mix_FreeChunk(chunk.chunk);
    chunk.chunk = nullptr;
}

void SdlAudioBackend::freeChunk(Handle chunk) {
    if (const auto found = _chunks.find(chunk); found != _chunks.end()) {
        freeMixChunks(found->second);
        _chunks.erase(found);
    }
}

Mix_Chunk* SdlAudioBackend::getMixChunk(Handle handle, float pitch) {
    const auto found = _chunks.find(handle);
    if (found == _chunks.end()) {
        return nullptr;
    }
    Chunk& chunk = found->second;
    const long key = pitchKey(pitch);
    // Pitch 1.004 rounds to 100 and needs no copy; 0.004 rounds to 0, which cannot be resampled,
    // so the original plays.
    if (key == 100 || key <= 0) {
        return chunk.chunk;
    }
    if (const auto cached = chunk.pitched.find(key); cached != chunk.pitched.end()) {
        return cached->second.chunk;
    }
    if (!_canResample) {
        log("audio: the device format does not allow pitch changes; '%s' plays unchanged",
            chunk.path.c_str());
        return chunk.chunk;
    }
    PitchedChunk pitched;
    // `alen` is in bytes: 8000 bytes are 4000 samples over all channels. The pitch is rebuilt from
    // the key, so a cached copy does not depend on which of the pitches sharing that key came
    // first.
    pitched.samples = resampleForPitch(reinterpret_cast<const int16_t*>(chunk.chunk->abuf),
                                       chunk.chunk->alen / sizeof(int16_t), _deviceChannels,
                                       static_cast<float>(key) / 100.0f);
    // Falling back caches nothing, so the next play at this pitch tries again.
    if (pitched.samples.empty()) {
        return chunk.chunk;
    }
    pitched.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                          static_cast<Uint32>(pitched.samples.size() * sizeof(int16_t)));
    if (pitched.chunk == nullptr) {
        log("audio: cannot make a pitched copy of '%s': %s", chunk.path.c_str(), Mix_GetError());
        return chunk.chunk;
    }
    // The samples' buffer moves with the vector, so the mixer chunk keeps pointing at it.
    return chunk.pitched.emplace(key, std::move(pitched)).first->second.chunk;
}

bool SdlAudioBackend::playChunk(Handle handle, int channel, bool loop, float pitch, float pan,
                                float volume) {
    if (!isChannel(channel)) {
        return false;
    }
    Mix_Chunk* chunk = getMixChunk(handle, pitch);
    if (chunk == nullptr) {
        return false;
    }
    // The channel is idle, so the effects of its previous sound are gone: pan anew each time.
    const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - clampedPan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    // Set before the play call, so the sound's first samples are already mixed at this volume.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        // getMixChunk has found this handle, so the lookup cannot insert an empty entry.
        log("audio: cannot play '%s': %s", _chunks[handle].path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

// A paused channel still counts as active, because Mix_Playing reports it as playing;
// isMusicPlaying differs and leaves paused music out.
bool SdlAudioBackend::isChannelActive(int channel) const {
    return isChannel(channel) && Mix_Playing(channel) != 0;
}

// The range check also keeps -1 out, which SDL_mixer reads as all channels at once; the other
// channel controls rely on it in the same way.
void SdlAudioBackend::stopChannel(int channel) {
    if (isChannel(channel)) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioBackend::pauseChannel(int channel) {
    if (isChannel(channel)) {
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::resumeChannel(int channel) {
    if (isChannel(channel)) {
        Mix_Resume(channel);
    }
}

void SdlAudioBackend::setChannelVolume(int channel, float volume) {
    if (isChannel(channel)) {
        Mix_Volume(channel, mixVolume(volume));
    }
}

// --- Music ---------------------------------------------------------------------------------------

AudioBackend::Handle SdlAudioBackend::loadMusic(const std::string& path,
                                                std::vector<unsigned char> bytes,
                                                std::string& error) {
    if (!_open) {
        error = "the device is closed";
        return 0;
    }
    auto music = std::make_unique<Music>();
    music->path = path;
    music->bytes = std::move(bytes);
    // The stream points into `music->bytes`, so the bytes are moved to their final place first.
    // The Music object lives on the heap, and moving its unique_ptr into the map leaves that
    // buffer where it is.
    SDL_RWops* source =
        SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    music->music = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (music->music == nullptr) {
        error = Mix_GetError();
        return 0;
    }
    const Handle handle = _nextHandle++;
    _music.emplace(handle, std::move(music));
    return handle;
}

void SdlAudioBackend::freeMusic(Handle music) {
    if (const auto found = _music.find(music); found != _music.end()) {
        // The erase releases the bytes the track streams from, so the track has to go first.
        Mix_FreeMusic(found->second->music);  // halts it first when it is playing
        _music.erase(found);
    }
}

bool SdlAudioBackend::playMusic(Handle handle, bool loop) {
    const auto found = _music.find(handle);
    if (found == _music.end()) {
        // Returns before the halt below, so an unknown handle leaves the current track playing.
        return false;
    }
    // Mix_PlayMusic waits for a fading track to finish: halt it at once instead.
    Mix_HaltMusic();
    if (Mix_PlayMusic(found->second->music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music '%s': %s", found->second->path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic() {
    if (_open) {
        Mix_HaltMusic();
    }
}

void SdlAudioBackend::pauseMusic() {
    if (_open) {
        Mix_PauseMusic();
    }
}

void SdlAudioBackend::resumeMusic() {
    if (_open) {
        Mix_ResumeMusic();
    }
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (_open) {
        Mix_VolumeMusic(mixVolume(volume));
    }
}

bool SdlAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic stays nonzero while music is paused, hence the second test.
    return _open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

}  // namespace engine
