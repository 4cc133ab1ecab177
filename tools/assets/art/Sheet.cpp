/*
 * Collects named pictures, each drawn on a surface of its own, and packs them into one texture
 * with a property list that tells where each picture lies. The contexts handed out draw straight
 * into the stored surfaces, so drawing must be finished before a sheet is written. Writing trims
 * the transparent borders, places the parts in rows, copies them to a PNG and then records
 * position, trim and original size for each name. Contact sheets take the untrimmed surfaces
 * instead and lay them out with captions on a checkerboard, for looking at.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Draw.h"

namespace art {

namespace {

// The part of a picture that goes into the texture, in the picture's own pixels with y down.
struct Trim {
    int x = 0, y = 0, w = 1, h = 1;
};

// Finds the smallest box around the pixels that are not fully transparent. Even the faintest alpha
// counts, so soft edges are kept whole.
Trim trimmed(cairo_surface_t* s) {
    // Cairo may hold back drawing; it must reach memory before the pixels are read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed w * 4, so the row is found on the byte pointer
        // before the cast. Pixels are read as 32-bit values with alpha in the top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {0, 0, 1, 1};  // a fully transparent picture keeps one pixel
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// %g drops trailing zeros, so whole numbers print as {12,8} and halves as {12.5,8}.
std::string point(double x, double y) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%g,%g}", x, y);
    return buffer;
}

std::string rect(int x, int y, int w, int h) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return buffer;
}

// The text is written without escaping, here and in string(), so it must not contain characters
// XML reserves, such as & or <.
void key(std::ostream& out, int indent, const std::string& k) {
    out << std::string(static_cast<std::size_t>(indent), '\t') << "<key>" << k << "</key>\n";
}

void string(std::ostream& out, int indent, const std::string& v) {
    out << std::string(static_cast<std::size_t>(indent), '\t') << "<string>" << v << "</string>\n";
}

}  // namespace

Sheet::~Sheet() {
    for (cairo_t* cr : _contexts) {
        cairo_destroy(cr);
    }
    for (const Picture& p : _pictures) {
        cairo_surface_destroy(p.surface);
    }
}

// The context stays the sheet's own: the caller draws with it but must not destroy it, and it ends
// with the sheet. Names become keys in the property list, so each should be used once.
cairo_t* Sheet::add(const std::string& name, int width, int height) {
    cairo_surface_t* surface = newSurface(width, height);
    _pictures.push_back({name, surface});
    cairo_t* cr = cairo_create(surface);
    _contexts.push_back(cr);
    return cr;
}

// Writes basePath.png first and basePath.plist after it; if the PNG fails, the list is not
// written. A trimmed picture plus 4 px of padding must fit the widest sheet tried.
bool Sheet::write(const std::string& basePath, int maxWidth) const {
    struct Placed {
        const Picture* picture;
        Trim trim;
        int x = 0, y = 0;
    };
    std::vector<Placed> placed;
    for (const Picture& p : _pictures) {
        placed.push_back({&p, trimmed(p.surface)});
    }
    // Tallest first, then by name, so the layout is the same on every run.
    std::vector<Placed*> order;
    // Sorting pointers leaves `placed` as it is. It must not grow from here on, or they would
    // dangle.
    for (Placed& p : placed) {
        order.push_back(&p);
    }
    std::sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
        if (a->trim.h != b->trim.h) {
            return a->trim.h > b->trim.h;
        }
        return a->picture->name < b->picture->name;
    });
    // The narrowest power-of-two width that keeps the sheet no taller than wide.
    const int padding = 2;
    int width = 256;
    int height = 0;
    // Lays everything out afresh for each width, in rows as tall as their tallest picture, and
    // doubles the width until the result fits. At maxWidth the search ends anyway, so a sheet of
    // that width may be taller than wide.
    while (true) {
        int x = padding, y = padding, shelf = 0;
        bool fits = true;
        for (Placed* p : order) {
            if (p->trim.w + 2 * padding > width) {
                fits = false;
                break;
            }
            // Starts a new row when the picture and its right padding would pass the edge. At
            // width 256, pictures 100 px wide go to x 2 and 104; a third at 206 would need 308, so
            // it moves down.
            if (x + p->trim.w + padding > width) {
                x = padding;
                y += shelf + padding;
                shelf = 0;
            }
            p->x = x;
            p->y = y;
            x += p->trim.w + padding;
            shelf = std::max(shelf, p->trim.h);
        }
        height = y + shelf + padding;
        if ((fits && height <= width) || width >= maxWidth) {
            break;
        }
        width *= 2;
    }
    // Rounds up to a multiple of 4: 101 becomes 104, while 100 stays.
    height = (height + 3) / 4 * 4;

    cairo_surface_t* texture = newSurface(width, height);
    cairo_t* cr = cairo_create(texture);
    for (const Placed& p : placed) {
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, p.trim.w, p.trim.h);
        cairo_clip(cr);
        // Shifts the whole picture so that its trimmed corner lands on (p.x, p.y); the clip keeps
        // the rest out. With trim.x 10 and p.x 50, the picture's origin goes to 40.
        cairo_set_source_surface(cr, p.picture->surface, p.x - p.trim.x, p.y - p.trim.y);
        // Copies colour and alpha as they are, without blending.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::string pngPath = basePath + ".png";
    const bool pngWritten = writePng(texture, pngPath);
    cairo_surface_destroy(texture);
    if (!pngWritten) {
        return false;
    }

    std::vector<const Placed*> byName;
    for (const Placed& p : placed) {
        byName.push_back(&p);
    }
    // The list is ordered by name alone, whatever the packing order was.
    std::sort(byName.begin(), byName.end(),
              [](const Placed* a, const Placed* b) { return a->picture->name < b->picture->name; });
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    key(out, 1, "frames");
    out << "\t<dict>\n";
    for (const Placed* p : byName) {
        const int sw = cairo_image_surface_get_width(p->picture->surface);
        const int sh = cairo_image_surface_get_height(p->picture->surface);
        // Offset of the trimmed part's centre from the source centre, y up.
        const double ox = (p->trim.x + p->trim.w / 2.0) - sw / 2.0;
        // A 40 by 40 part at (10, 10) of a 100 by 100 picture has its centre at (30, 30), giving
        // the offset {-20,20}: left of the centre and above it.
        const double oy = sh / 2.0 - (p->trim.y + p->trim.h / 2.0);
        key(out, 2, p->picture->name);
        out << "\t\t<dict>\n";
        key(out, 3, "frame");
        string(out, 3, rect(p->x, p->y, p->trim.w, p->trim.h));
        key(out, 3, "offset");
        string(out, 3, point(ox, oy));
        key(out, 3, "rotated");
        out << "\t\t\t<false/>\n";
        key(out, 3, "sourceColorRect");
        string(out, 3, rect(p->trim.x, p->trim.y, p->trim.w, p->trim.h));
        key(out, 3, "sourceSize");
        string(out, 3, point(sw, sh));
        out << "\t\t</dict>\n";
    }
    out << "\t</dict>\n";
    // The file name without its folder, so the list does not depend on where the sheet was
    // written.
    const std::string textureName = std::filesystem::path(pngPath).filename().string();
    key(out, 1, "metadata");
    out << "\t<dict>\n";
    key(out, 2, "format");
    out << "\t\t<integer>2</integer>\n";
    key(out, 2, "realTextureFileName");
    string(out, 2, textureName);
    key(out, 2, "size");
    string(out, 2, point(width, height));
    key(out, 2, "textureFileName");
    string(out, 2, textureName);
    out << "\t</dict>\n</dict>\n</plist>\n";
    // Binary mode keeps the line ends as \n on every platform.
    std::ofstream file(basePath + ".plist", std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

namespace {

void ground(cairo_t* cr, int w, int h, const std::string& title) {
    cairo_set_source_rgb(cr, 0.93, 0.89, 0.84);
    cairo_paint(cr);
    // A faint checkerboard shows where pictures are transparent.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    for (int y = 0; y < h; y += 16) {
        // Every other band of 16 px starts one square further right, which makes the chequered
        // pattern.
        for (int x = ((y / 16) % 2) * 16; x < w; x += 32) {
            cairo_rectangle(cr, x, y, 16, 16);
        }
    }
    cairo_fill(cr);
    text(cr, title, w / 2.0, 26, 24, palette::chocolate, palette::milk, 0, false);
}

}  // namespace

// Needs at least one picture, because the number of columns follows from the count and is divided
// by.
bool Sheet::writeContactSheet(const std::string& path, const std::string& title) const {
    // Each picture at its own size, or shrunk to fit a cell of at most kMaxCell pixels.
    constexpr double kMaxCell = 240;
    // Only ever shrinks: 480 by 120 gets 0.5 and becomes 240 by 60, while 100 by 80 stays at 1.
    const auto scaleOf = [&](cairo_surface_t* s) {
        return std::min(1.0, kMaxCell / std::max(cairo_image_surface_get_width(s),
                                                 cairo_image_surface_get_height(s)));
    };
    int cellW = 0, cellH = 0;
    for (const Picture& p : _pictures) {
        const double k = scaleOf(p.surface);
        cellW = std::max(cellW, static_cast<int>(cairo_image_surface_get_width(p.surface) * k));
        cellH = std::max(cellH, static_cast<int>(cairo_image_surface_get_height(p.surface) * k));
    }
    // At least 130 px wide, to give captions room under small pictures; the 12 are side margins
    // and the 30 below hold the name.
    const int cw = std::max(cellW, 130) + 12, ch = cellH + 30;
    const int count = static_cast<int>(_pictures.size());
    const int cols = std::min(8, count);
    // Rounds up, so 17 pictures in 8 columns take 3 rows.
    const int rows = (count + cols - 1) / cols;
    const int w = cols * cw, h = rows * ch + 50;
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    ground(cr, w, h, title);
    for (int i = 0; i < count; ++i) {
        const Picture& p = _pictures[static_cast<std::size_t>(i)];
        const double k = scaleOf(p.surface);
        const double x = (i % cols) * cw + 6, y = (i / cols) * ch + 50;
        const double pw = cairo_image_surface_get_width(p.surface) * k;
        const double ph = cairo_image_surface_get_height(p.surface) * k;
        cairo_save(cr);
        // Centres the picture in its cell. The move comes before the scaling, so it is measured in
        // sheet pixels.
        cairo_translate(cr, x + (cw - 12 - pw) / 2, y + (cellH - ph) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, p.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, p.name, x + (cw - 12) / 2.0, y + ch - 16, 11, palette::chocolate, palette::milk, 0,
             false);
    }
    cairo_destroy(cr);
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// Unlike the method above, this uses one scale for all pictures, so their sizes stay comparable,
// and sets each at the top left of its cell. `columns` is an upper limit, and `pictures` must not
// be empty. The surfaces remain the caller's to destroy.
bool writeContactSheet(const std::string& path, const std::string& title,
                       const std::vector<std::pair<std::string, cairo_surface_t*>>& pictures,
                       double scale, int columns) {
    int cellW = 0, cellH = 0;
    for (const auto& [name, surface] : pictures) {
        cellW = std::max(cellW, static_cast<int>(cairo_image_surface_get_width(surface) * scale));
        cellH = std::max(cellH, static_cast<int>(cairo_image_surface_get_height(surface) * scale));
    }
    const int count = static_cast<int>(pictures.size());
    const int cols = std::min(columns, count);
    const int rows = (count + cols - 1) / cols;
    const int cw = cellW + 16, ch = cellH + 34;
    const int w = cols * cw, h = rows * ch + 50;
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    ground(cr, w, h, title);
    for (int i = 0; i < count; ++i) {
        const auto& [name, surface] = pictures[static_cast<std::size_t>(i)];
        const double x = (i % cols) * cw + 8, y = (i / cols) * ch + 50;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        text(cr, name, x + cellW / 2.0, y + cellH + 16, 13, palette::chocolate, palette::milk, 0,
             false);
    }
    cairo_destroy(cr);
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace art
