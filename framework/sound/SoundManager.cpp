/*
 * Plays effects and one background track through the audio engine, and keeps both switches in the
 * settings. Effect calls pass through the switch and the file extension before reaching the
 * engine. The music state (file name, volume, switch) is updated before anything is played, and
 * fades read it when they need it, so a track that starts after a fade-out is the one stored at
 * that moment. Each path that starts, stops or changes music first ends the running fade, which
 * keeps two fades from driving the volume at once.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "framework/settings/SettingsManager.h"

namespace framework {

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

float clampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

std::unique_ptr<SoundManager> SoundManager::s_instance;

SoundManager* SoundManager::getInstance() {
    if (!s_instance) {
        s_instance.reset(new SoundManager());
    }
    return s_instance.get();
}

void SoundManager::destroyInstance() {
    s_instance.reset();
}

SoundManager::SoundManager() {
    engine::AudioEngine::end();
    audio()->setBackgroundMusicVolume(0.0f);
}

SoundManager::~SoundManager() {
    // The fade's completion points back to this manager and the fade can outlive it through its
    // own reference, so it has to be stopped here, without running that completion.
    stopRunningFade();
}

// --- Switches and extension ----------------------------------------------------------------------

const std::string& SoundManager::getEffectFilesExtension() const {
    return _effectFilesExtension;
}

void SoundManager::setEffectFilesExtension(const std::string& extension) {
    _effectFilesExtension = extension;
}

bool SoundManager::getEffectsEnabled() const {
    return _effectsEnabled;
}

void SoundManager::setEffectsEnabled(bool enabled) {
    _effectsEnabled = enabled;
    storeSwitch(kSettingsPropertyEffectsSwitch, enabled);
}

void SoundManager::storeSwitch(const char* key, bool value) {
    SettingsManager* settings = SettingsManager::getInstance();
    // The opposite value serves as the default, so a missing key counts as a change. Storing true
    // with no key reads false, differs, and is written; storing true again writes nothing.
    if (settings->getBool(key, !value) != value) {
        settings->setBool(key, value);
        settings->save();
    }
}

void SoundManager::applyStoredSwitches(bool fade, bool loop) {
    SettingsManager* settings = SettingsManager::getInstance();
    // Assigned directly, since going through the setter would only write back what was just read.
    _effectsEnabled = settings->getBool(kSettingsPropertyEffectsSwitch, true);
    setBackgroundMusicIsPlaying(settings->getBool(kSettingsPropertyMusicSwitch, false), fade, loop);
}

// --- Effects -------------------------------------------------------------------------------------

std::string SoundManager::getFullEffectFileName(const std::string& name) const {
    const std::string& extension = getEffectFilesExtension();
    return name + (extension.empty() ? kDefaultEffectFilesExtension : extension);
}

unsigned int SoundManager::playEffectFile(const std::string& fullName, bool loop, float pitch,
                                          float pan, float gain) {
    const unsigned int id = audio()->playEffect(fullName, loop, pitch, pan, gain);
    return id == engine::AudioEngine::kNoEffect ? NO_SOUND : id;
}

unsigned int SoundManager::playEffect(const std::string& name, bool loop, float gain) {
    if (!getEffectsEnabled()) {
        return NO_SOUND;
    }
    return playEffectFile(getFullEffectFileName(name), loop, 1.0f, 0.0f, gain);
}

void SoundManager::stopEffect(unsigned int id) {
    if (id == NO_SOUND) {
        return;
    }
    audio()->stopEffect(id);
    // A short silence right after a stop keeps the cut from clicking on some devices.
    audio()->playEffect(getFullEffectFileName(kSilenceEffect), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::pauseEffect(unsigned int id) {
    if (id != NO_SOUND) {
        audio()->pauseEffect(id);
    }
}

void SoundManager::resumeEffect(unsigned int id) {
    if (id != NO_SOUND) {
        audio()->resumeEffect(id);
    }
}

unsigned int SoundManager::playRandomEffect(const EffectsSet& set, bool loop, float gain) {
    const std::string name = set.getRandomFileName();
    // The file is drawn before the effects switch is looked at, so a usable set advances the
    // random sequence even while effects are off.
    return name.empty() ? NO_SOUND : playEffect(name, loop, gain);
}

void SoundManager::playRandomEffects(const EffectsSets* sets, bool loop, float gain) {
    if (sets == nullptr) {
        return;
    }
    for (const EffectsSet& set : *sets) {
        // The ids are dropped, so a caller that needs to stop or pause one of these effects should
        // use playRandomEffect instead.
        playRandomEffect(set, loop, gain);
    }
}

void SoundManager::preloadEffect(const std::string& name) {
    audio()->preloadEffect(getFullEffectFileName(name));
}

void SoundManager::preloadEffectsSet(const EffectsSet& set) {
    if (const std::string problem = set.findProblem(); !problem.empty()) {
        engine::log("sound: the effects set %s is not preloaded: %s", set.describe().c_str(),
                    problem.c_str());
        return;
    }
    // Counted in 64 bits: the last index may be the largest one.
    for (std::uint64_t index = set.getMinIndex(); index <= set.getMaxIndex(); ++index) {
        // The check above limits this to 1000 files and to indexes that getFileName accepts. A
        // mask without a conversion yields the same name on each pass.
        preloadEffect(set.getFileName(static_cast<std::uint32_t>(index)));
    }
}

void SoundManager::preloadEffectsSets(const EffectsSets* sets) {
    if (sets == nullptr) {
        return;
    }
    for (const EffectsSet& set : *sets) {
        preloadEffectsSet(set);
    }
}

bool SoundManager::addEffectsSet(const EffectsSet& set, const std::string& name) {
    if (const std::string problem = set.findProblem(); !problem.empty()) {
        engine::log("sound: the effects set %s is not added to \"%s\": %s", set.describe().c_str(),
                    name.c_str(), problem.c_str());
        return false;
    }
    // Indexing creates a missing list, so it comes after the check; a refused set leaves no empty
    // list behind.
    _effectsSets[name].push_back(set);
    return true;
}

const SoundManager::EffectsSets* SoundManager::getEffectsSets(const std::string& name) const {
    const auto found = _effectsSets.find(name);
    // The pointer leads into the map and stays valid while other lists are added, but not after
    // this list is removed.
    return found != _effectsSets.end() ? &found->second : nullptr;
}

void SoundManager::cleanEffectsSets() {
    _effectsSets.clear();
}

void SoundManager::cleanEffectsSets(const std::string& name) {
    _effectsSets.erase(name);
}

void SoundManager::cleanEffectsSets(long tag) {
    for (auto& [name, sets] : _effectsSets) {
        // Lists are emptied in place, so pointers from getEffectsSets stay usable, and callers
        // must expect an empty list as well as null.
        std::erase_if(sets, [tag](const EffectsSet& set) { return set.getTag() == tag; });
    }
}

// --- Music ---------------------------------------------------------------------------------------

bool SoundManager::getBackgroundBusicIsPlaying() const {
    return _musicPlaying;
}

void SoundManager::stopRunningFade() {
    if (_fade) {
        // The member gives up its reference here because stopping without the completion skips the
        // callback that would clear it. The local one holds the fade until stop has returned.
        engine::RefPtr<FadeMusicAction> fade = std::move(_fade);
        fade->stop(false, false);
    }
}

void SoundManager::startFade(float volume, bool stopMusic, std::function<void()> then) {
    stopRunningFade();
    FadeMusicAction* fade = FadeMusicAction::create(kMusicFadeDuration, volume, stopMusic);
    // The fade is captured as a plain pointer, since a counted one inside its own callback would
    // keep it alive forever. The member is cleared before the follow-up runs, because that may
    // start and store another fade.
    fade->setOnFinish([this, fade, then = std::move(then)] {
        if (_fade.get() == fade) {
            _fade = nullptr;
        }
        if (then) {
            then();
        }
    });
    _fade = fade;
    fade->start();
}

void SoundManager::startTrackWithFadeIn(bool loop) {
    // The volume is not reset here, so the fade-in begins wherever it stands: at 0 after a full
    // fade-out, or at 0.4 if a fade-out was cut short there.
    audio()->playBackgroundMusic(_musicFileName, loop);
    startFade(_musicVolume, false);
}

void SoundManager::setBackgroundMusic(const EffectsSets* sets, float volume, bool fade, bool loop) {
    if (sets == nullptr || sets->empty()) {
        engine::log("sound: no background music set: the list of tracks is %s",
                    sets == nullptr ? "missing" : "empty");
        return;
    }
    const std::string fileName = sets->front().getRandomFileName();
    if (fileName.empty()) {
        return;  // the set said why
    }
    const float clamped = clampVolume(volume);
    // Only the file and the volume are compared, so a call that differs just in its loop flag
    // leaves the playing track as it is. The volume is compared after clamping: 1.5 matches a
    // stored 1.
    if (fileName == _musicFileName && clamped == _musicVolume) {
        return;
    }
    _musicFileName = fileName;
    _musicVolume = clamped;
    if (!_musicPlaying) {
        return;  // plays when music is switched on
    }
    if (!fade) {
        stopRunningFade();
        audio()->stopBackgroundMusic(false);
        audio()->playBackgroundMusic(_musicFileName, loop);
        audio()->setBackgroundMusicVolume(_musicVolume);
        return;
    }
    if (audio()->isBackgroundMusicPlaying()) {
        // The follow-up reads the stored file name when the fade-out ends. If another track is set
        // meanwhile, this fade is replaced along with its follow-up, and only the newer track
        // starts.
        startFade(0.0f, true, [this, loop] { startTrackWithFadeIn(loop); });
    } else {
        startTrackWithFadeIn(loop);
    }
}

void SoundManager::setBackgroundMusicIsPlaying(bool playing, bool fade, bool loop) {
    if (playing == _musicPlaying) {
        return;
    }
    _musicPlaying = playing;
    storeSwitch(kSettingsPropertyMusicSwitch, playing);
    // The switch is already stored by now, so with no track yet the music counts as on and the
    // next setBackgroundMusic starts playing.
    if (_musicFileName.empty()) {
        return;
    }
    if (!fade) {
        // A fade left running would overwrite the volume on its next frame, or start its waiting
        // track after the music was switched off.
        stopRunningFade();
        if (playing) {
            audio()->playBackgroundMusic(_musicFileName, loop);
            audio()->setBackgroundMusicVolume(_musicVolume);
        } else {
            audio()->stopBackgroundMusic(false);
        }
        return;
    }
    if (playing) {
        startTrackWithFadeIn(loop);
    } else {
        // No follow-up is given, and replacing the running fade also drops a track that was
        // waiting for its fade-out, so nothing starts once the music is off.
        startFade(0.0f, true);
    }
}

}  // namespace framework
