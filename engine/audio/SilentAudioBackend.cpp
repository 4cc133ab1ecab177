/*
 * Stands in for a sound device: it decodes and plays nothing and only tracks what would count as
 * sounding. _channelChunks holds the looping chunk on each channel, 0 when idle, while
 * _playingMusic and _musicPaused describe the one music stream. Play, stop and free calls change
 * these, and isChannelActive and isMusicPlaying read them.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

bool SilentAudioBackend::open(std::string& /*error*/) {
    return true;
}

// The handle counter is not reset, so handles keep rising across a reopen.
void SilentAudioBackend::close() {
    std::fill(_channelChunks.begin(), _channelChunks.end(), 0);
    _playingMusic = 0;
    _musicPaused = false;
}

AudioBackend::Handle SilentAudioBackend::loadChunk(const std::string& /*path*/,
                                                   const std::vector<unsigned char>& /*bytes*/,
                                                   std::string& /*error*/) {
    // The bytes are not looked at, so undecodable data gets a handle too. loadMusic draws from the
    // same counter.
    return _nextHandle++;
}

void SilentAudioBackend::freeChunk(Handle chunk) {
    // Every channel looping this chunk falls idle, since none may keep a freed handle.
    std::replace(_channelChunks.begin(), _channelChunks.end(), chunk, Handle{0});
}

bool SilentAudioBackend::playChunk(Handle chunk, int channel, bool loop, float /*pitch*/,
                                   float /*pan*/, float /*volume*/) {
    if (!isChannel(channel)) {
        return false;
    }
    // Only a looping sound outlasts this call: a one-shot one has already "ended".
    _channelChunks[static_cast<size_t>(channel)] = loop ? chunk : 0;
    return true;
}

bool SilentAudioBackend::isChannelActive(int channel) const {
    return isChannel(channel) && _channelChunks[static_cast<size_t>(channel)] != 0;
}

void SilentAudioBackend::stopChannel(int channel) {
    if (isChannel(channel)) {
        _channelChunks[static_cast<size_t>(channel)] = 0;
    }
}

// A paused loop stays in _channelChunks, so its channel still counts as active.
void SilentAudioBackend::pauseChannel(int /*channel*/) {}
void SilentAudioBackend::resumeChannel(int /*channel*/) {}
void SilentAudioBackend::setChannelVolume(int /*channel*/, float /*volume*/) {}

AudioBackend::Handle SilentAudioBackend::loadMusic(const std::string& /*path*/,
                                                   std::vector<unsigned char> /*bytes*/,
                                                   std::string& /*error*/) {
    return _nextHandle++;
}

void SilentAudioBackend::freeMusic(Handle music) {
    if (music == _playingMusic) {
        stopMusic();
    }
}

bool SilentAudioBackend::playMusic(Handle music, bool /*loop*/) {
    _playingMusic = music;
    _musicPaused = false;
    return true;
}

void SilentAudioBackend::stopMusic() {
    _playingMusic = 0;
    _musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    _musicPaused = _playingMusic != 0;
}

void SilentAudioBackend::resumeMusic() {
    _musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float /*volume*/) {}

bool SilentAudioBackend::isMusicPlaying() const {
    // No time passes here, so a track started without looping also counts as playing until it is
    // stopped or paused.
    return _playingMusic != 0 && !_musicPaused;
}

}  // namespace engine
