/*
 * Replaces the sound device in tests: each request of the engine is written to public fields that
 * a test reads or, for `openResult`, sets beforehand. Effects and music draw their handles from
 * one counter starting at 1, so the two never share a handle and 0 stays free to mean failure,
 * idle or no music. No time passes here, so a sound goes on until a call ends it. Nothing is
 * locked; the engine and the test must use it from the same thread.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace audiotest {

// A back end that plays nothing and records what the audio engine asked of it. A file whose
// bytes are "corrupt" fails to decode; a sound keeps its channel until it is stopped, freed or
// `finish`ed by the test.
class FakeAudioBackend : public engine::AudioBackend {
public:
    // The default values are the idle state; assigning `Channel{}` is how a channel is freed.
    struct Channel {
        Handle chunk = 0;  ///< 0: idle
        bool loop = false;
        bool paused = false;
        float pitch = 0.0f;
        float pan = 0.0f;
        float volume = 0.0f;
    };

    static constexpr int kChannels = 4;

    // Read at each open(), so a test can make the next attempt fail after an earlier one
    // succeeded.
    bool openResult = true;
    int opens = 0;
    int closes = 0;
    // Counts attempts, including those that fail to decode.
    std::map<std::string, int> chunkLoads;  ///< decodes per path
    std::map<Handle, std::string> chunks;   ///< loaded and not freed
    std::vector<Channel> channels = std::vector<Channel>(kChannels);
    std::map<std::string, int> musicLoads;
    std::map<Handle, std::string> music;
    Handle playingMusic = 0;
    bool musicLoop = false;
    bool musicPaused = false;
    // Outside the range of real volumes, so a volume that was never set differs from one set to 0.
    float musicVolume = -1.0f;

    // Ends the sound on `channel` as if it had played out.
    void finish(int channel) { channels[static_cast<size_t>(channel)] = Channel{}; }
    // The channels that hold a sound.
    int activeChannels() const {
        int count = 0;
        for (const Channel& channel : channels) {
            count += channel.chunk != 0 ? 1 : 0;
        }
        return count;
    }

    bool open(std::string& error) override {
        ++opens;
        if (!openResult) {
            error = "no such device";
        }
        return openResult;
    }
    // Only counts. Data the engine has not freed stays in the maps, where a test can see it.
    void close() override { ++closes; }
    int getChannelCount() const override { return kChannels; }

    Handle loadChunk(const std::string& path, const std::vector<unsigned char>& bytes,
                     std::string& error) override {
        ++chunkLoads[path];
        if (std::string(bytes.begin(), bytes.end()) == "corrupt") {
            error = "unknown format";
            return 0;
        }
        chunks[_next] = path;
        return _next++;
    }
    void freeChunk(Handle chunk) override {
        chunks.erase(chunk);
        // Several channels may play the same chunk, so all of them are searched; one left behind
        // would hold a handle that is no longer loaded.
        for (Channel& channel : channels) {
            if (channel.chunk == chunk) {
                channel = Channel{};
            }
        }
    }
    bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                   float volume) override {
        // The braces fill Channel in the order its fields are declared, with `false` for paused.
        // at() throws for a channel outside 0 to 3, including a negative one, which the cast turns
        // into a huge index.
        channels.at(static_cast<size_t>(channel)) = Channel{chunk, loop, false, pitch, pan, volume};
        return chunks.count(chunk) != 0;
    }
    bool isChannelActive(int channel) const override {
        return channels.at(static_cast<size_t>(channel)).chunk != 0;
    }
    void stopChannel(int channel) override { finish(channel); }
    void pauseChannel(int channel) override {
        channels.at(static_cast<size_t>(channel)).paused = true;
    }
    void resumeChannel(int channel) override {
        channels.at(static_cast<size_t>(channel)).paused = false;
    }
    void setChannelVolume(int channel, float volume) override {
        channels.at(static_cast<size_t>(channel)).volume = volume;
    }

    Handle loadMusic(const std::string& path, std::vector<unsigned char> bytes,
                     std::string& error) override {
        ++musicLoads[path];
        if (std::string(bytes.begin(), bytes.end()) == "corrupt") {
            error = "unknown format";
            return 0;
        }
        music[_next] = path;
        return _next++;
    }
    void freeMusic(Handle handle) override {
        // Freeing the current track ends it first; otherwise isMusicPlaying() would go on
        // reporting a handle that has been erased.
        if (handle == playingMusic) {
            stopMusic();
        }
        music.erase(handle);
    }
    bool playMusic(Handle handle, bool loop) override {
        playingMusic = handle;
        musicLoop = loop;
        musicPaused = false;
        return music.count(handle) != 0;
    }
    void stopMusic() override {
        playingMusic = 0;
        musicPaused = false;
    }
    // With no track the flag stays false, so a pause made in silence does not carry over.
    void pauseMusic() override { musicPaused = playingMusic != 0; }
    void resumeMusic() override { musicPaused = false; }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    bool isMusicPlaying() const override { return playingMusic != 0 && !musicPaused; }

    // The path of the music playing, "" when none.
    std::string playingMusicPath() const {
        const auto found = music.find(playingMusic);
        return found != music.end() ? found->second : std::string();
    }

private:
    Handle _next = 1;
};

}  // namespace audiotest
