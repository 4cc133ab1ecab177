#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// Keeps sprite frames by name, most of them loaded from the property lists that describe
// sprite sheets.
//
// A sheet's property list holds a "frames" dictionary (frame name -> description) and a
// "metadata" dictionary whose "format" says how frames are described:
// - 0: numbers "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
//   "originalHeight";
// - 1 and 2: "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "sourceSize" "{w,h}" and, for 2,
//   "rotated";
// - 3: "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated" and "aliases"
//   (other names for the same frame).
// A sheet without "metadata" is read as format 0. Rectangles, offsets and sizes are pixels
// and become points through the director's content scale factor; a rectangle is in the
// picture's own coordinates (origin at its top-left corner, y down), an offset has y up.
// A missing offset counts as zero and a missing source size as the frame's own size. An
// entry whose rectangle is missing, does not read, is empty or reaches outside the texture,
// or whose offset or source size does not read, is skipped with a log line; the other frames
// still load.
//
// The texture is "realTextureFileName" or else "textureFileName" of the metadata, relative
// to the folder of the property list (the property list's name with ".png" instead of
// ".plist" when neither is given), or an explicit file given by the caller, loaded through
// the texture cache.
//
// The cache records which property lists it has loaded (by full path) so that loading one
// again does nothing. The record of a sheet is dropped as soon as one of its frames leaves
// the cache (however it is removed or replaced), so that the next load reads it again.
//
// The cache holds one reference to each frame: a frame whose reference count is 1 is used by
// nothing else. Aliases name a frame without holding it. Main thread only.
class SpriteFrameCache : public Ref {
public:
    // The process-wide cache (never destroyed).
    static SpriteFrameCache* getInstance();

    // Loads the frames of the sheet described by the property list `plist` (found through
    // FileUtils), with the texture named in its metadata. True when the sheet is loaded
    // (now or before); false and a log line when the list or its texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture file `textureFile` (found through FileUtils) instead.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The picture the sheet `plist` draws its frames from, as `addSpriteFramesWithFile` finds
    // it (the metadata's texture beside the list, else the list's name with ".png"), so that
    // the picture can be loaded ahead (asynchronously) and the sheet added from the cache;
    // "" and a log line when the list cannot be found or read.
    std::string getTextureFileOfSheet(const std::string& plist) const;
    // Adds the frames described by the sheet dictionary `dictionary` on `texture`, not
    // recorded as a loaded file; `sourceName` names the sheet in log lines. False and a log
    // line without a texture or a "frames" dictionary.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                       const std::string& sourceName);

    // Stores `frame` under `name`, replacing any frame stored there (null is ignored).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame stored under `name` (or under the frame an alias `name` names); null and a
    // log line naming it when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same without the log line, for callers that try before loading.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    // Every stored frame by name (aliases not included).
    const Map<std::string, SpriteFrame*>& getSpriteFrames() const { return _frames; }

    // Removes the frame stored under `name` (or the alias `name`).
    void removeSpriteFrameByName(const std::string& name);
    // Removes every frame showing part of `texture`.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Removes the frames that the property list `plist` added and are still stored, and
    // the record that it was loaded.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame that only the cache holds (reference count 1).
    void removeUnusedSpriteFrames();
    // Removes every frame, alias and record of loaded files.
    void removeSpriteFrames();

    // Whether the property list `plist` has been loaded (and none of its frames removed).
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Forgets which property lists were loaded, so that each is read again on its next load;
    // the frames stay.
    void clearLoadedFileNames();

private:
    SpriteFrameCache() = default;

    // The key a property list is recorded under: its full path, or the name as given when
    // FileUtils cannot find it.
    std::string fileKeyFor(const std::string& plist) const;
    bool loadSheet(const std::string& plist, const std::string* textureFile);
    static std::string textureFileNamedBy(const ValueMap& dictionary, const std::string& fullPath);
    // Adds the sheet's frames; records each name under `fileKey` when it is not empty.
    bool addFrames(const ValueMap& dictionary, Texture2D* texture, const std::string& sourceName,
                   const std::string& fileKey);
    // Stores the frame and forgets the record of the sheet whose frame it replaces.
    void storeFrame(SpriteFrame* frame, const std::string& name);
    // Drops `name` from the frames and the record of the sheet that added it.
    void eraseFrame(const std::string& name);

    Map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::string> _aliases;     ///< alias -> frame name
    std::unordered_map<std::string, std::string> _frameSheet;  ///< frame name -> sheet key
    std::unordered_set<std::string> _loadedSheets;             ///< keys of loaded sheets
};

}  // namespace engine
