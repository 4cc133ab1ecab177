// crumbleton_layout_compiler IN.json OUT.ccbi: compiles one layout source, or prints what is
// wrong with it (naming the file and the place) and exits with status 1.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/layout/LayoutCompiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.json OUT.ccbi\n", argc > 0 ? argv[0] : "compiler");
        return 2;
    }
    const std::string inPath = argv[1];
    const std::string outPath = argv[2];
    std::ifstream in(inPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", inPath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<std::uint8_t> bytes;
    std::vector<std::string> errors;
    if (!layoutcompiler::compile(text.str(), inPath, bytes, errors)) {
        for (const std::string& error : errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return 1;
    }

    // Write beside the target and rename, so that a failed write never leaves a file that
    // looks up to date to the build.
    const std::string temporary = outPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", outPath.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
