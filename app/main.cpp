#include <cstdio>
#include <cstring>

// Entry point of the game. Prints its version for now.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("crumbleton %s\n", CRUMBLETON_VERSION);
        return 0;
    }
    std::printf("crumbleton %s\n", CRUMBLETON_VERSION);
    return 0;
}
