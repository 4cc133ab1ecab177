#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/textures/TexturesTestSupport.h"
#include "framework/settings/ResourcesManager.h"

namespace resourcestest {

using texturestest::FakeImageCodec;

// The textures fixture (fake codec, files in a temporary folder, both caches emptied) with
// helpers to write pictures and sheets; checks that no loading sequence outlives a test.
class ResourcesManagerTest : public texturestest::TexturesTest {
protected:
    void TearDown() override {
        TexturesTest::TearDown();
        EXPECT_TRUE(manager()->getTexturesLoadingStates().empty())
            << "a loading sequence outlived its test";
        for (const auto* state : manager()->getTexturesLoadingStates()) {
            manager()->removeTexturesLoadingState(
                const_cast<framework::ResourcesManager::TexturesLoadingState*>(state));
        }
    }

    static framework::ResourcesManager* manager() {
        return framework::ResourcesManager::getInstance();
    }

    // Writes a `w` x `h` picture file.
    void writePicture(const std::string& relative, int w = 8, int h = 8) {
        write(relative, FakeImageCodec::picture(w, h));
    }
    // Writes the sheet `plist` on the 64 x 64 picture `texture` (named in its metadata unless
    // `metadataTexture` says otherwise) with a 16 x 16 frame for each of `frameNames`.
    void writeSheet(const std::string& plist, const std::string& texture,
                    const std::vector<std::string>& frameNames,
                    const std::string& metadataTexture = "") {
        writePicture(texture, 64, 64);
        engine::ValueMap entries;
        int x = 0;
        for (const std::string& name : frameNames) {
            entries[name] = engine::Value(engine::ValueMap{
                {"frame", engine::Value("{{" + std::to_string(x) + ",0},{16,16}}")},
                {"offset", engine::Value("{0,0}")},
                {"rotated", engine::Value(false)}});
            x += 16;
        }
        const engine::ValueMap metadata{
            {"format", engine::Value(2)},
            {"textureFileName",
             engine::Value(metadataTexture.empty() ? texture : metadataTexture)}};
        const engine::ValueMap sheet{{"frames", engine::Value(entries)},
                                     {"metadata", engine::Value(metadata)}};
        write(plist, "");
        ASSERT_TRUE(files->writeValueMapToFile(sheet, dir / plist));
    }
    // The full path of `relative` inside the temporary folder.
    std::string full(const std::string& relative) { return dir / relative; }
};

}  // namespace resourcestest
