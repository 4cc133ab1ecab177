// The heaviest step of the launch: decoding the board's pictures (the 1024 x 768 background
// and the candy sheet) from their PNG bytes into RGBA, as the first frame needs them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlImageCodec.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace {

constexpr const char* kPictures[] = {
    CRUMBLETON_ASSETS_DIR "/images/hd/skins/sweetshop/backgrounds/shop.png",
    CRUMBLETON_ASSETS_DIR "/images/hd/skins/sweetshop/candies/sweets.png",
};

// 0: the background, 1: the candy sheet.
void BM_StartupDecodeBoardPicture(benchmark::State& state) {
    const std::string path = kPictures[state.range(0)];
    const std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        state.SkipWithError("the generated picture is missing");
        return;
    }
    engine::SdlImageCodec& codec = engine::SdlImageCodec::shared();
    engine::Image image;
    std::string error;
    for (auto _ : state) {
        if (!codec.decode(bytes, image, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetLabel(std::to_string(image.width) + " x " + std::to_string(image.height));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_StartupDecodeBoardPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
