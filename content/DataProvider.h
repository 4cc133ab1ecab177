#pragma once

#include <memory>
#include <string>

#include "content/GameSkin.h"
#include "engine/base/Vector.h"

namespace crumbleton {

// The single content store: every skin named in "skins/skins.plist", loaded once at first use
// from "skins/N/N.plist" through the engine's file utilities.
//
// A skin whose description is missing, malformed or refused is logged and left out; the other
// skins load. A missing or malformed list of skins leaves the store empty (logged).
class DataProvider {
public:
    // The list of skins, relative to the search paths.
    static constexpr const char* kSkinsListFile = "skins/skins.plist";
    // The folder holding the skin folders.
    static constexpr const char* kSkinsFolder = "skins/";

    // The shared store, created (and every skin loaded) on first use.
    static DataProvider* getInstance();
    // Deletes the shared store; the next getInstance loads again (for tests).
    static void destroyInstance();
    ~DataProvider() = default;
    DataProvider(const DataProvider&) = delete;
    DataProvider& operator=(const DataProvider&) = delete;

    // The loaded skins in the order of the list of skins.
    const engine::Vector<GameSkin*>& getGameSkins() const;

private:
    DataProvider() = default;

    // Reads the list of skins and every skin it names.
    void loadSkins();
    // The skin named `name`, or null (logged) when its description is missing or refused.
    GameSkin* loadSkin(const std::string& name) const;

    static std::unique_ptr<DataProvider> s_instance;

    engine::Vector<GameSkin*> _gameSkins;
};

}  // namespace crumbleton
