#pragma once

#include <string>
#include <vector>

namespace engine {

// What the audio engine asks of a sound device: decoded effects ("chunks") played on a fixed
// set of mixing channels, and one music stream. The audio engine does the bookkeeping (file
// lookup, caches, effect ids, volumes); a back end only decodes and plays.
//
// Handles returned by the load calls are non-zero; 0 means the data could not be decoded, with
// the reason in `error` (the audio engine logs it with the file name). Channels are numbered 0 ..
// getChannelCount() - 1. Volumes, gains and pan are already clamped by the caller: volume in [0,
// 1], pan in [-1, 1]
// (-1 is full left), pitch in [AudioEngine::kMinPitch, AudioEngine::kMaxPitch].
// A play call that fails logs why. Every call is made on the main thread.
class AudioBackend {
public:
    using Handle = unsigned int;

    virtual ~AudioBackend() = default;

    // Opens the device; false when it cannot be opened, with the reason in `error` (the audio
    // engine then plays silently).
    virtual bool open(std::string& error) = 0;
    // Frees every chunk and music still loaded and closes the device. open may follow again.
    virtual void close() = 0;
    // The number of mixing channels (effects that can sound at once), valid after open.
    virtual int getChannelCount() const = 0;

    // Decodes the effect read from `path` into a chunk.
    virtual Handle loadChunk(const std::string& path, const std::vector<unsigned char>& bytes,
                             std::string& error) = 0;
    // Frees a chunk; channels playing it stop first.
    virtual void freeChunk(Handle chunk) = 0;
    // Starts `chunk` on `channel` (one that is not active), replacing whatever the channel
    // held; false when it could not be started.
    virtual bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                           float volume) = 0;
    // Whether `channel` holds a sound that has not ended: playing or paused.
    virtual bool isChannelActive(int channel) const = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void pauseChannel(int channel) = 0;
    virtual void resumeChannel(int channel) = 0;
    virtual void setChannelVolume(int channel, float volume) = 0;

    // Prepares the music read from `path` for streaming (the back end keeps the bytes).
    virtual Handle loadMusic(const std::string& path, std::vector<unsigned char> bytes,
                             std::string& error) = 0;
    // Frees a music; it stops first when it is the one playing.
    virtual void freeMusic(Handle music) = 0;
    // Stops the current music and starts `music` from its beginning; false on failure.
    virtual bool playMusic(Handle music, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Whether music is started and neither stopped, paused nor ended.
    virtual bool isMusicPlaying() const = 0;
};

}  // namespace engine
