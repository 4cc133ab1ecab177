#include <cstdio>
#include <ctime>
#include <string>

#include "app/CommandLine.h"
#include "content/CRBSettingsManager.h"
#include "content/FieldShape.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "game/Game.h"
#include "game/types/GameCell.h"

namespace {

// The board dealt until the game reads its skins: a plain 12 × 8 rectangle, 12 candy types.
constexpr int kPreviewWidth = 12;
constexpr int kPreviewHeight = 8;
constexpr int kPreviewTypes = 12;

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
    const crumbleton::CommandLine options = crumbleton::CommandLine::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "crumbleton: %s\n%s", options.error.c_str(),
                     crumbleton::CommandLine::usage());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", crumbleton::CommandLine::usage());
        return 0;
    }
    if (options.showVersion) {
        std::printf("crumbleton %s\n", CRUMBLETON_VERSION);
        return 0;
    }
    if (!options.dataDir.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    }
    if (!options.settingsUrl.empty()) {
        crumbleton::CRBSettingsManager::setServerSettingsUrl(options.settingsUrl);
    }
    const long seed = options.seed.value_or(static_cast<long>(std::time(nullptr)));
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
