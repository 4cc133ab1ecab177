/*
 * Turns sprite-sheet dictionaries into named frames and keeps track of which sheet each came from.
 * A file load resolves the path, reads the dictionary, loads the texture, and passes both to
 * addFrames, which checks each entry in pixels and stores it in points. Four containers must stay
 * in step: frames by name, aliases to frame names, the sheet behind each frame, and the sheets
 * counted as loaded. Storing and erasing single frames goes through eraseFrame, so a sheet that
 * loses a frame stops counting as loaded and can be read again.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/GeometryText.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// A frame as described in a sheet, in pixels.
struct FrameDescription {
    // Width and height are as shown on screen, so fitsTexture swaps them for a rotated frame.
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    // Filled for format 3 only.
    std::vector<std::string> aliases;
};

// The pointer refers into `map` and is valid only while that entry exists.
const Value* find(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Reads an optional geometry text; a present value that does not read is an error.
template <typename T, typename Parse>
bool readOptional(const ValueMap& entry, const char* key, T& out, Parse parse, std::string& error) {
    const Value* value = find(entry, key);
    // A missing key succeeds and leaves `out` as the caller preset it, so defaults are set before
    // the call.
    if (value == nullptr) {
        return true;
    }
    if (value->getType() != Value::Type::STRING || !parse(value->asString(), out)) {
        error = std::string("\"") + key + "\" does not read: " + value->getDescription();
        return false;
    }
    return true;
}

// A missing key leaves `out` untouched and fails only when `required`. Text is refused even if it
// spells a number.
bool readNumber(const ValueMap& entry, const char* key, float& out, bool required,
                std::string& error) {
    const Value* value = find(entry, key);
    if (value == nullptr) {
        if (required) {
            error = std::string("\"") + key + "\" is missing";
        }
        return !required;
    }
    switch (value->getType()) {
        case Value::Type::BYTE:
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            out = value->asFloat();
            return true;
        default:
            error = std::string("\"") + key + "\" is not a number: " + value->getDescription();
            return false;
    }
}

// Reads a frame of format 0: plain numbers.
bool readFormat0(const ValueMap& entry, FrameDescription& frame, std::string& error) {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // A value below zero stands for "not given", and the trimmed side is used instead: width 30
    // without "originalWidth" gives an original width of 30. A negative number in the sheet is
    // treated the same way.
    float originalW = -1.0f;
    float originalH = -1.0f;
    if (!(readNumber(entry, "x", x, true, error) && readNumber(entry, "y", y, true, error) &&
          readNumber(entry, "width", w, true, error) &&
          readNumber(entry, "height", h, true, error) &&
          readNumber(entry, "offsetX", offsetX, false, error) &&
          readNumber(entry, "offsetY", offsetY, false, error) &&
          readNumber(entry, "originalWidth", originalW, false, error) &&
          readNumber(entry, "originalHeight", originalH, false, error))) {
        return false;
    }
    frame.rect = Rect(x, y, w, h);
    frame.offset = Vec2(offsetX, offsetY);
    frame.sourceSize = Size(originalW < 0.0f ? w : originalW, originalH < 0.0f ? h : originalH);
    return true;
}

// Reads a frame of formats 1 to 3: geometry texts under the format's keys.
bool readTextFormat(const ValueMap& entry, int format, FrameDescription& frame,
                    std::string& error) {
    const bool three = format == 3;
    const char* rectKey = three ? "textureRect" : "frame";
    const char* offsetKey = three ? "spriteOffset" : "offset";
    const char* sourceKey = three ? "spriteSourceSize" : "sourceSize";
    const char* rotatedKey = three ? "textureRotated" : "rotated";

    // readOptional accepts a missing key, so the presence of the rectangle has to be checked
    // separately.
    const Value* rectValue = find(entry, rectKey);
    if (rectValue == nullptr) {
        error = std::string("\"") + rectKey + "\" is missing";
        return false;
    }
    if (!readOptional(entry, rectKey, frame.rect, parseRectText, error)) {
        return false;
    }
    // The negative preset survives only if the key is missing, or if the sheet itself holds
    // negative values.
    frame.sourceSize = Size(-1.0f, -1.0f);
    if (!readOptional(entry, offsetKey, frame.offset, parsePointText, error) ||
        !readOptional(entry, sourceKey, frame.sourceSize, parseSizeText, error)) {
        return false;
    }
    if (frame.sourceSize.width < 0.0f || frame.sourceSize.height < 0.0f) {
        // Looking the key up again tells those two cases apart: a present negative size is an
        // error, a missing one means the frame is untrimmed.
        if (find(entry, sourceKey) != nullptr) {
            error = std::string("\"") + sourceKey + "\" is negative";
            return false;
        }
        frame.sourceSize = frame.rect.size;
    }
    // Format 1 has no rotation here; a "rotated" key in it is ignored.
    if (format >= 2) {
        if (const Value* rotated = find(entry, rotatedKey)) {
            frame.rotated = rotated->asBool();
        }
    }
    if (three) {
        if (const Value* aliases = find(entry, "aliases")) {
            for (const Value& alias : aliases->asValueVector()) {
                // An alias that is empty or not a string is passed over without failing the frame.
                if (alias.getType() == Value::Type::STRING && !alias.asString().empty()) {
                    frame.aliases.push_back(alias.asString());
                }
            }
        }
    }
    return true;
}

// Whether the frame's region (turned when rotated) lies inside a texture of `pixels`.
bool fitsTexture(const FrameDescription& frame, const Size& pixels) {
    // A rotated frame of 30 x 10 takes up 10 x 30 in the texture. Touching the far edge is
    // allowed.
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x >= 0.0f && frame.rect.origin.y >= 0.0f &&
           frame.rect.origin.x + w <= pixels.width && frame.rect.origin.y + h <= pixels.height;
}

// The slash is kept, so "ui/a.plist" gives "ui/". A path without a slash gives an empty folder,
// and a name appended to it stays as it is.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Created on first use and never deleted, so the pointer stays valid until the program ends.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

// Gives the same full path that loadSheet records. If the file cannot be found, the name itself is
// the key, so a sheet can still be matched by its recorded full path.
std::string SpriteFrameCache::fileKeyFor(const std::string& plist) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return fullPath.empty() ? plist : fullPath;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return loadSheet(plist, &textureFile);
}

std::string SpriteFrameCache::textureFileNamedBy(const ValueMap& dictionary,
                                                const std::string& fullPath) {
    std::string name;
    if (const Value* metadata = find(dictionary, "metadata")) {
        const ValueMap& meta = metadata->asValueMap();
        // The first key with a non-empty name wins, so "realTextureFileName" goes before
        // "textureFileName".
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const Value* value = find(meta, key);
            if (value != nullptr && !value->asString().empty()) {
                name = value->asString();
                break;
            }
        }
    }
    if (!name.empty()) {
        // A name starting with a slash is used as it stands; others are taken relative to the
        // sheet's folder.
        return name.front() == '/' ? name : folderOf(fullPath) + name;
    }
    name = fullPath;
    const std::string suffix = ".plist";
    // "ui/a.plist" becomes "ui/a.png"; a path without the suffix just gets ".png" added.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    name += ".png";
    log("SpriteFrameCache: the sprite sheet \"%s\" names no texture; trying \"%s\"",
        fullPath.c_str(), name.c_str());
    return name;
}

// Reads the sheet but loads no texture and stores no frames. The answer can be the name guessed
// from the sheet's own path, which is not checked to exist.
std::string SpriteFrameCache::getTextureFileOfSheet(const std::string& plist) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: cannot find the sprite sheet \"%s\"", plist.c_str());
        return {};
    }
    const ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    if (dictionary.empty()) {
        log("SpriteFrameCache: cannot read the sprite sheet \"%s\"", fullPath.c_str());
        return {};
    }
    return textureFileNamedBy(dictionary, fullPath);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: cannot find the sprite sheet \"%s\"", plist.c_str());
        return false;
    }
    // This comes before `textureFile` is looked at, so asking for a loaded sheet with a different
    // texture succeeds without changing anything.
    if (_loadedSheets.count(fullPath) != 0) {
        return true;
    }
    const ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    if (dictionary.empty()) {
        log("SpriteFrameCache: cannot read the sprite sheet \"%s\"", fullPath.c_str());
        return false;
    }

    const std::string texturePath =
        textureFile != nullptr ? *textureFile : textureFileNamedBy(dictionary, fullPath);
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (texture == nullptr) {
        log("SpriteFrameCache: cannot load the texture \"%s\" of the sprite sheet \"%s\"",
            texturePath.c_str(), fullPath.c_str());
        return false;
    }
    if (!addFrames(dictionary, texture, fullPath, fullPath)) {
        return false;
    }
    // Must come after addFrames: replacing a frame left over from an earlier load of this sheet
    // makes eraseFrame remove this very mark.
    _loadedSheets.insert(fullPath);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sourceName) {
    // Without a file key the frames belong to no sheet, so removeSpriteFramesFromFile does not
    // find them.
    return addFrames(dictionary, texture, sourceName, std::string());
}

bool SpriteFrameCache::addFrames(const ValueMap& dictionary, Texture2D* texture,
                                 const std::string& sourceName, const std::string& fileKey) {
    if (texture == nullptr) {
        log("SpriteFrameCache: no texture for the sprite sheet \"%s\"", sourceName.c_str());
        return false;
    }
    const Value* framesValue = find(dictionary, "frames");
    if (framesValue == nullptr || framesValue->getType() != Value::Type::MAP) {
        log("SpriteFrameCache: the sprite sheet \"%s\" has no \"frames\" dictionary",
            sourceName.c_str());
        return false;
    }
    // A sheet that states no format is read as format 0.
    int format = 0;
    if (const Value* metadata = find(dictionary, "metadata")) {
        if (const Value* formatValue = find(metadata->asValueMap(), "format")) {
            format = formatValue->asInt();
        }
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: the sprite sheet \"%s\" has the unknown format %d",
            sourceName.c_str(), format);
        return false;
    }

    // Sheets are in pixels and frames in points: with a scale of 2, a 64 pixel side becomes 32
    // points. The checks below run before the division because they compare with the pixel size.
    const float scale = Texture2D::getContentScaleFactor();
    for (const auto& [name, entryValue] : framesValue->asValueMap()) {
        FrameDescription frame;
        std::string error;
        bool read = false;
        if (entryValue.getType() != Value::Type::MAP) {
            error = "not a dictionary";
        } else if (format == 0) {
            read = readFormat0(entryValue.asValueMap(), frame, error);
        } else {
            read = readTextFormat(entryValue.asValueMap(), format, frame, error);
        }
        // Negating the test also turns away a NaN side.
        if (read && !(frame.rect.size.width > 0.0f && frame.rect.size.height > 0.0f)) {
            read = false;
            error = "the rectangle is empty";
        }
        if (read && !fitsTexture(frame, texture->getPixelSize())) {
            read = false;
            error = "the rectangle lies outside the texture";
        }
        // A bad entry costs only itself. The others are still stored and the result is true, even
        // if every entry was skipped.
        if (!read) {
            log("SpriteFrameCache: skipping the frame \"%s\" of \"%s\": %s", name.c_str(),
                sourceName.c_str(), error.c_str());
            continue;
        }
        SpriteFrame* spriteFrame =
            SpriteFrame::create(texture, Rect(frame.rect.origin / scale, frame.rect.size / scale),
                                frame.rotated, frame.offset / scale, frame.sourceSize / scale);
        if (spriteFrame == nullptr) {
            continue;
        }
        storeFrame(spriteFrame, name);
        // Written after storeFrame, because eraseFrame drops the sheet entry of the frame being
        // replaced.
        if (!fileKey.empty()) {
            _frameSheet[name] = fileKey;
        }
        for (const std::string& alias : frame.aliases) {
            // Aliases hold the name, not the frame, so they follow a later replacement. The last
            // sheet to define an alias wins.
            _aliases[alias] = name;
        }
    }
    return true;
}

// Erasing first also unmarks the sheet that supplied the old frame, since that sheet is no longer
// complete in the cache.
void SpriteFrameCache::storeFrame(SpriteFrame* frame, const std::string& name) {
    eraseFrame(name);
    _frames.insert(name, frame);
}

// Aliases to the name are left alone and work again if a frame is stored under it later.
void SpriteFrameCache::eraseFrame(const std::string& name) {
    if (!_frames.erase(name)) {
        return;
    }
    auto sheet = _frameSheet.find(name);
    if (sheet != _frameSheet.end()) {
        _loadedSheets.erase(sheet->second);
        _frameSheet.erase(sheet);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        log("SpriteFrameCache: ignoring a null frame for \"%s\"", name.c_str());
        return;
    }
    // The frame may be the one already stored under this name, and the cache may hold its last
    // reference. Without this extra one, the erase in storeFrame could destroy it before the
    // insert.
    RefPtr<SpriteFrame> keep(frame);
    storeFrame(frame, name);
}

// A frame's own name takes precedence over an equal alias. Aliases are followed one step only, as
// the target is looked up among the frames.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    if (SpriteFrame* frame = _frames.at(name)) {
        return frame;
    }
    auto alias = _aliases.find(name);
    return alias == _aliases.end() ? nullptr : _frames.at(alias->second);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (frame == nullptr) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Removing a frame's name leaves its aliases in place; removing an alias leaves its frame in
    // place.
    if (_frames.contains(name)) {
        eraseFrame(name);
        return;
    }
    _aliases.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    // Names are collected first because eraseFrame changes the map that the loop walks over.
    std::vector<std::string> names;
    for (const auto& [name, frame] : _frames) {
        if (frame->getTexture() == texture) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        eraseFrame(name);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = fileKeyFor(plist);
    std::vector<std::string> names;
    // A frame later replaced through addSpriteFrame has lost its sheet entry, so it survives the
    // removal of the file.
    for (const auto& [name, sheet] : _frameSheet) {
        if (sheet == key) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        eraseFrame(name);
    }
    // Sweeps out every alias whose frame is gone, including those left behind by earlier removals
    // of other frames.
    for (auto alias = _aliases.begin(); alias != _aliases.end();) {
        if (!_frames.contains(alias->second)) {
            alias = _aliases.erase(alias);
        } else {
            ++alias;
        }
    }
    // Still needed after the loop above: a sheet whose entries were all skipped has no frames
    // through which eraseFrame could unmark it.
    _loadedSheets.erase(key);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> names;
    for (const auto& [name, frame] : _frames) {
        // A count of 1 is taken to be the cache's own reference, meaning nobody else holds the
        // frame.
        if (frame->getReferenceCount() == 1) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        eraseFrame(name);
    }
}

// All four containers are cleared together; a leftover loaded mark would make loadSheet return
// early with no frames stored.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _aliases.clear();
    _frameSheet.clear();
    _loadedSheets.clear();
}

// Turns false as soon as one of the sheet's frames is erased or replaced, even while the rest are
// still cached.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedSheets.count(fileKeyFor(plist)) != 0;
}

// The frames stay available, but the next load of a sheet reads it again and replaces them.
void SpriteFrameCache::clearLoadedFileNames() {
    _loadedSheets.clear();
}

}  // namespace engine
