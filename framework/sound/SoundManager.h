#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/sound/EffectsSet.h"
#include "framework/sound/FadeMusicAction.h"

namespace framework {

// The setting that keeps the music switch (boolean, off when missing).
inline constexpr const char* kSettingsPropertyMusicSwitch = "setting-music";
// The setting that keeps the effects switch (boolean, on when missing).
inline constexpr const char* kSettingsPropertyEffectsSwitch = "setting-effects";

// The framework's one entry point for sound, over the engine's audio engine: effects by
// logical name (the file extension added), named lists of numbered effect sets from which a
// file is drawn at random, one looping background track that fades over one second when it
// changes or music is switched on or off, and the effects and music switches, which are kept
// in the settings (SettingsManager) so that the next launch starts with them.
//
// Effect ids are the audio engine's, except that "nothing played" is NO_SOUND. At most one
// music fade runs at a time: a new one stops the old one first, without its completion.
// Main thread only.
class SoundManager {
public:
    // An ordered list of effect sets.
    using EffectsSets = std::vector<EffectsSet>;

    // The effect id that means nothing was played; stop, pause and resume ignore it.
    static constexpr unsigned int NO_SOUND = 0xFFFFFFFFu;
    // The length of every music fade, in seconds.
    static constexpr float kMusicFadeDuration = 1.0f;
    // The effect played right after an effect is stopped (with the extension added).
    static constexpr const char* kSilenceEffect = "sounds/silence";
    // The extension used while none is set.
    static constexpr const char* kDefaultEffectFilesExtension = ".ogg";

    // The manager, made on first use (which shuts down and re-creates the audio engine).
    static SoundManager* getInstance();
    // Deletes the manager (stopping a running fade); the next getInstance makes a new one (for
    // tests).
    static void destroyInstance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    virtual ~SoundManager();

    // The extension added to effect names ("" until set).
    virtual const std::string& getEffectFilesExtension() const;
    // Replaces the extension added to effect names, for example ".wav".
    virtual void setEffectFilesExtension(const std::string& extension);
    // Whether effects play.
    virtual bool getEffectsEnabled() const;
    // Switches effects on or off and keeps the switch in the settings.
    virtual void setEffectsEnabled(bool enabled);

    // Plays the effect `name` (extension added) at pitch 1 and centre pan; its id, or
    // NO_SOUND when effects are off or nothing was played.
    unsigned int playEffect(const std::string& name, bool loop = false, float gain = 1.0f);
    // `name` followed by the extension, or by ".ogg" while no extension is set.
    std::string getFullEffectFileName(const std::string& name) const;
    // Stops the effect `id`, then plays the silence effect once (NO_SOUND is ignored).
    void stopEffect(unsigned int id);
    // Pauses the effect `id` (NO_SOUND is ignored).
    void pauseEffect(unsigned int id);
    // Resumes the effect `id` (NO_SOUND is ignored).
    void resumeEffect(unsigned int id);

    // Plays a file of `set` drawn at random; NO_SOUND when the set is not usable (logged).
    unsigned int playRandomEffect(const EffectsSet& set, bool loop = false, float gain = 1.0f);
    // Plays one random file of every set in `sets`; a null list plays nothing.
    void playRandomEffects(const EffectsSets* sets, bool loop = false, float gain = 1.0f);

    // Decodes the effect `name` (extension added) ahead of its first play.
    void preloadEffect(const std::string& name);
    // Preloads every file of `set`; a set that is not usable is refused with a log line.
    void preloadEffectsSet(const EffectsSet& set);
    // Preloads every set of `sets`; a null list preloads nothing.
    void preloadEffectsSets(const EffectsSets* sets);

    // Appends `set` to the list named `name` (made when needed); false, with a log line and
    // nothing stored, when the set is not usable.
    bool addEffectsSet(const EffectsSet& set, const std::string& name);
    // The list named `name`, or null when there is none.
    const EffectsSets* getEffectsSets(const std::string& name) const;
    // Removes every list.
    void cleanEffectsSets();
    // Removes the list named `name`.
    void cleanEffectsSets(const std::string& name);
    // Removes every set tagged `tag` from every list; the lists stay, possibly empty.
    void cleanEffectsSets(long tag);

    // Makes a file drawn from the first set of `sets` the background track at `volume`
    // (clamped to [0, 1]). The same file at the same volume changes nothing. With music on it
    // plays at once (with `fade`: the playing track fades out over a second, then the new one
    // fades in over a second); with music off it waits for the switch. A null or empty list,
    // or a first set that is not usable, changes nothing and logs.
    void setBackgroundMusic(const EffectsSets* sets, float volume, bool fade, bool loop);
    // Switches the music on or off and keeps the switch in the settings. With a track set, on
    // plays it from its start and off stops it; with `fade` the volume goes over a second from
    // where it is to the track's volume (on) or to 0 (off, the track stops at the end).
    void setBackgroundMusicIsPlaying(bool playing, bool fade, bool loop);
    // Whether music is switched on.
    bool getBackgroundBusicIsPlaying() const;
    // Reads both switches back from the settings: effects (on when missing), then music (off
    // when missing) through setBackgroundMusicIsPlaying with `fade` and `loop`.
    void applyStoredSwitches(bool fade, bool loop);

    // The background track's file name ("" until one is set).
    const std::string& getBackgroundMusicFileName() const { return _musicFileName; }
    // The volume the background track plays at.
    float getBackgroundMusicVolume() const { return _musicVolume; }
    // The music fade that runs, or null.
    FadeMusicAction* getRunningFade() const { return _fade.get(); }

protected:
    // Shuts down and re-creates the audio engine and sets the music volume to 0, so that the
    // first fade-in starts from silence.
    SoundManager();

    // Starts `name` (full file name) on the audio engine; NO_SOUND when nothing was played.
    unsigned int playEffectFile(const std::string& fullName, bool loop, float pitch, float pan,
                                float gain);

private:
    // Stops the running fade without its target or completion and forgets it.
    void stopRunningFade();
    // Stops the running fade (as stopRunningFade) and starts one to `volume` that, at its end,
    // stops the music when `stopMusic` is set and then runs `then` (if any) after forgetting
    // itself.
    void startFade(float volume, bool stopMusic, std::function<void()> then = nullptr);
    // Plays the stored track and fades it in from the current volume to the stored one.
    void startTrackWithFadeIn(bool loop);
    // Keeps `value` under `key` in the settings, saving only when it changes.
    static void storeSwitch(const char* key, bool value);

    std::map<std::string, EffectsSets> _effectsSets;
    std::string _effectFilesExtension;
    bool _effectsEnabled = true;
    bool _musicPlaying = false;
    std::string _musicFileName;
    float _musicVolume = 1.0f;
    engine::RefPtr<FadeMusicAction> _fade;

    static std::unique_ptr<SoundManager> s_instance;
};

}  // namespace framework
