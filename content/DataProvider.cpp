/*
 * Loads the skins named in a list file into one shared store on first use. Each name leads to a
 * folder and a description of the same name, from which a GameSkin is built; names that fail are
 * logged and skipped, so the rest keep their list order. Destroying the store ends the use of
 * references it has handed out, and the next request reads the files again.
 */
#include "content/DataProvider.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace crumbleton {

std::unique_ptr<DataProvider> DataProvider::s_instance;

DataProvider* DataProvider::getInstance() {
    if (!s_instance) {
        s_instance.reset(new DataProvider());
        // The instance is stored before loading starts, so a getInstance call made during loading
        // finds it instead of starting a second load.
        s_instance->loadSkins();
    }
    return s_instance.get();
}

void DataProvider::destroyInstance() {
    s_instance.reset();
}

const engine::Vector<GameSkin*>& DataProvider::getGameSkins() const {
    return _gameSkins;
}

void DataProvider::loadSkins() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::ValueVector names = files->getValueVectorFromFile(kSkinsListFile);
    if (names.empty()) {
        engine::log("DataProvider: \"%s\" names no skin", kSkinsListFile);
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].getType() != engine::Value::Type::STRING) {
            engine::log("DataProvider: %s: entry %zu is not a skin name; it is left out",
                        kSkinsListFile, i);
            continue;
        }
        GameSkin* skin = loadSkin(names[i].asString());
        if (skin != nullptr) {
            _gameSkins.pushBack(skin);
        }
    }
}

GameSkin* DataProvider::loadSkin(const std::string& name) const {
    // The name "candy" gives the folder "skins/candy/" and the file "skins/candy/candy.plist".
    const std::string folder = std::string(kSkinsFolder) + name + "/";
    const std::string description = folder + name + ".plist";
    // A missing or malformed description reads as an empty dictionary (logged by FileUtils).
    const engine::ValueMap dictionary =
        engine::FileUtils::getInstance()->getValueMapFromFile(description);
    if (dictionary.empty()) {
        engine::log(
            "DataProvider: the skin \"%s\" is refused: \"%s\" is missing, malformed "
            "or empty",
            name.c_str(), description.c_str());
        return nullptr;
    }
    GameSkin* skin = GameSkin::createWithDictionary(dictionary, folder, description);
    if (skin == nullptr) {
        engine::log("DataProvider: the skin \"%s\" (%s) is refused", name.c_str(),
                    description.c_str());
    }
    return skin;
}

}  // namespace crumbleton
