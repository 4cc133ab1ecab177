#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "content/FieldShape.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "game/Game.h"
#include "game/types/GameCell.h"

namespace {

// The board dealt until the game reads its skins: a plain 12 × 8 rectangle, 12 candy types.
constexpr int kPreviewWidth = 12;
constexpr int kPreviewHeight = 8;
constexpr int kPreviewTypes = 12;

void printUsage() {
    std::printf(
        "usage: crumbleton [--version] [--seed N]\n"
        "  --version  print the version and exit\n"
        "  --seed N   seed the random generator with N instead of the current time\n");
}

std::string rectangleLayout(int width, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += x == 0 ? "1" : ";1";
        }
        text += '\n';
    }
    return text;
}

// Prints the board row by row: a letter per candy type, '.' for an empty square.
void printBoard(crumbleton::Game* game, int width, int height) {
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            int32_t type = game->getCellType(x, y);
            row += type == crumbleton::GameCell::EMPTY ? '.' : static_cast<char>('A' + type % 26);
            row += ' ';
        }
        std::printf("%s\n", row.c_str());
    }
}

}  // namespace

// Entry point of the game. Until the window exists it deals one board and prints it.
int main(int argc, char** argv) {
    long seed = static_cast<long>(std::time(nullptr));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("crumbleton %s\n", CRUMBLETON_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "crumbleton: --seed needs a whole number\n");
                return 2;
            }
            continue;
        }
        printUsage();
        return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
    }
    srand48(seed);

    engine::ValueMap dictionary{{"id", engine::Value("preview")},
                                {"csv", engine::Value("preview.csv")},
                                {"used-count", engine::Value(kPreviewTypes)}};
    crumbleton::FieldShape* shape = crumbleton::FieldShape::createWithLayout(
        dictionary, rectangleLayout(kPreviewWidth, kPreviewHeight));
    if (shape == nullptr) {
        std::fprintf(stderr, "crumbleton: the preview board could not be built\n");
        return 1;
    }
    crumbleton::Game* game = crumbleton::Game::getInstance();
    game->reset(shape);

    std::printf("crumbleton %s, seed %ld, a dealt %d x %d board:\n", CRUMBLETON_VERSION, seed,
                kPreviewWidth, kPreviewHeight);
    printBoard(game, kPreviewWidth, kPreviewHeight);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
