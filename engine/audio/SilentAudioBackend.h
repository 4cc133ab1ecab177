#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A back end with no device: every call succeeds and nothing sounds. It keeps just enough
// state for the audio engine to behave as it does with a device: a looping effect keeps its
// channel until it is stopped (a one-shot effect ends at once), and music counts as playing
// from play until stop or pause (and again after resume), looping or not, since nothing ever
// reaches its end here.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr int kChannelCount = 32;

    bool open(std::string& error) override;
    void close() override;
    int getChannelCount() const override { return kChannelCount; }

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
    bool isChannel(int channel) const { return channel >= 0 && channel < kChannelCount; }

    Handle _nextHandle = 1;
    std::vector<Handle> _channelChunks = std::vector<Handle>(kChannelCount, 0);  ///< 0 = idle
    Handle _playingMusic = 0;  ///< the music started last, 0 when none
    bool _musicPaused = false;
};

}  // namespace engine
