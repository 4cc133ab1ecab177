// The artwork generator: draws one group of pictures into the assets folder.
//
//   crumbleton_art_GROUP GROUP ASSETS_DIR SKIN_DESCRIPTION
//
// Each group is its own tool (CRUMBLETON_ART_GROUP and CRUMBLETON_ART_DRAW name it), so that
// changing one group's drawing code redraws only that group. Pictures go under
// ASSETS_DIR/images/hd/, review sheets under ASSETS_DIR/contact_sheets/.

#include <cstdio>
#include <string>

#include "Groups.h"

#if !defined(CRUMBLETON_ART_GROUP) || !defined(CRUMBLETON_ART_DRAW)
#error "CRUMBLETON_ART_GROUP and CRUMBLETON_ART_DRAW name the group this tool draws"
#endif

int main(int argc, char** argv) {
    const std::string group = CRUMBLETON_ART_GROUP;
    if (argc != 4 || group != argv[1]) {
        std::fprintf(stderr, "usage: %s %s ASSETS_DIR SKIN_DESCRIPTION\n", argv[0], group.c_str());
        return 2;
    }
    const art::Output out{std::string(argv[2]) + "/images/hd/",
                          std::string(argv[2]) + "/contact_sheets/", argv[3]};
    const bool ok = art::CRUMBLETON_ART_DRAW(out);
    return ok ? 0 : 1;
}
