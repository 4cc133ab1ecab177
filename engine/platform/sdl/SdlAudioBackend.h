#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The sound device through SDL2_mixer: 44.1 kHz 16-bit stereo, 32 mixing channels, effects
// decoded whole into chunks and music streamed from memory. WAV and MP3 (and whatever else the
// installed SDL_mixer decodes) work for both.
//
// open starts SDL's audio subsystem itself when nobody has (SDL_AUDIODRIVER picks the driver,
// "dummy" for tests) and close stops it again. SDL_mixer has no pitch control: a pitch other
// than 1 plays a copy of the chunk resampled by linear interpolation, made once per chunk and
// pitch and freed with the chunk. Pan turns the far side down linearly (-1 silences the right,
// 0 leaves both sides at full volume); it is set on every play, since SDL_mixer drops a
// channel's effects when its sound ends or is halted.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannelCount = 32;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool open(std::string& error) override;
    void close() override;
    int getChannelCount() const override { return _open ? kChannelCount : 0; }

    Handle loadChunk(const std::string& path, const std::vector<unsigned char>& bytes,
                     std::string& error) override;
    void freeChunk(Handle chunk) override;
    bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                   float volume) override;
    bool isChannelActive(int channel) const override;
    void stopChannel(int channel) override;
    void pauseChannel(int channel) override;
    void resumeChannel(int channel) override;
    void setChannelVolume(int channel, float volume) override;

    Handle loadMusic(const std::string& path, std::vector<unsigned char> bytes,
                     std::string& error) override;
    void freeMusic(Handle music) override;
    bool playMusic(Handle music, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

private:
    struct PitchedChunk {
        std::vector<int16_t> samples;  ///< owned here: the mixer chunk only points at them
        Mix_Chunk* chunk = nullptr;
    };
    struct Chunk {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        std::map<long, PitchedChunk> pitched;  ///< by pitch in hundredths
    };
    struct Music {
        std::string path;
        std::vector<unsigned char> bytes;  ///< streamed from, so kept while the music lives
        Mix_Music* music = nullptr;
    };

    // The mixer chunk played for `chunk` at `pitch` (the chunk itself at pitch 1), resampled
    // on first use; null for an unknown handle.
    Mix_Chunk* getMixChunk(Handle chunk, float pitch);
    bool isChannel(int channel) const { return _open && channel >= 0 && channel < kChannelCount; }
    static void freeMixChunks(Chunk& chunk);
    // What close does; also run on destruction.
    void closeDevice();

    bool _open = false;
    bool _startedAudioSubsystem = false;
    int _deviceChannels = 0;    ///< samples per frame in the device format
    bool _canResample = false;  ///< the device format is 16-bit native-endian
    Handle _nextHandle = 1;
    std::map<Handle, Chunk> _chunks;
    std::map<Handle, std::unique_ptr<Music>> _music;
};

}  // namespace engine
