#pragma once

// Sprite sheets: pictures drawn at their full (source) size are trimmed of transparent borders,
// packed on shelves into one texture and described by a property list of frames with their
// offsets, so the game can place each trimmed picture as if it were untrimmed.

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Picture {
    std::string name;          // frame name, ends in ".png"
    cairo_surface_t* surface;  // owned; ARGB32 at the source size
};

class Sheet {
public:
    ~Sheet();
    // A new blank picture of the source size; draw on the returned context, it is owned here.
    cairo_t* add(const std::string& name, int width, int height);
    const std::vector<Picture>& pictures() const { return _pictures; }

    // Trims, packs and writes "<base>.png" and "<base>.plist"; the texture file name recorded
    // in the metadata is the PNG's file name. Returns false when a file cannot be written.
    bool write(const std::string& basePath, int maxWidth = 2048) const;
    // A picture of every frame at its source size on a neutral ground, with its name.
    bool writeContactSheet(const std::string& path, const std::string& title) const;

private:
    std::vector<Picture> _pictures;
    std::vector<cairo_t*> _contexts;
};

// A contact sheet of whole pictures scaled into a grid (backgrounds, masks).
bool writeContactSheet(const std::string& path, const std::string& title,
                       const std::vector<std::pair<std::string, cairo_surface_t*>>& pictures,
                       double scale, int columns);

}  // namespace art
