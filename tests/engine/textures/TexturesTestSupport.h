#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/support/EngineFixture.h"

namespace texturestest {

// A codec for tests: a file holding "PIC w h r g b a" decodes to a w x h picture of that one
// colour; anything else fails with "not a picture". Decodes can be held at a gate so that a
// test acts while the worker is busy with one.
class FakeImageCodec : public engine::ImageCodec {
public:
    // The text of a picture file of one colour.
    static std::string picture(int w, int h, int r = 0, int g = 0, int b = 0, int a = 255) {
        return "PIC " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(r) +
               " " + std::to_string(g) + " " + std::to_string(b) + " " + std::to_string(a);
    }

    bool decode(const std::vector<std::uint8_t>& bytes, engine::Image& out,
                std::string& error) override {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            ++_started;
            _changed.notify_all();
            _changed.wait(lock, [this]() { return !_closed; });
        }
        ++decodes;
        const std::string text(bytes.begin(), bytes.end());
        int w = 0;
        int h = 0;
        int rgba[4] = {0, 0, 0, 0};
        char tail = 0;
        if (std::sscanf(text.c_str(), "PIC %d %d %d %d %d %d%c", &w, &h, &rgba[0], &rgba[1],
                        &rgba[2], &rgba[3], &tail) != 6 ||
            w < 1 || h < 1) {
            error = "not a picture";
            return false;
        }
        out = engine::Image::blank(w, h);
        for (std::size_t i = 0; i < out.pixels.size(); ++i) {
            out.pixels[i] = static_cast<std::uint8_t>(rgba[i % 4]);
        }
        return true;
    }
    bool savePng(const engine::Image&, const std::string&, std::string& error) override {
        error = "the fake codec writes nothing";
        return false;
    }

    // Holds every decode that starts from now on until `openGate`.
    void closeGate() {
        std::lock_guard<std::mutex> lock(_mutex);
        _closed = true;
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(_mutex);
        _closed = false;
        _changed.notify_all();
    }
    // The number of decodes started so far (held at the gate or not).
    int startedDecodes() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _started;
    }
    // Blocks until `count` decodes have started in total.
    void waitForStartedDecodes(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this, count]() { return _started >= count; });
    }

    std::atomic<int> decodes{0};  ///< decodes that got past the gate

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _closed = false;
    int _started = 0;
};

// Fresh director, file utilities rooted in a temporary folder, the fake codec installed, and
// both caches emptied (with the worker stopped) around every test.
class TexturesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        engine::FileUtils::destroyInstance();
        files = engine::FileUtils::getInstance();
        files->setSearchPaths({dir.path()});
        engine::Platform::setImageCodec(&codec);
    }
    void TearDown() override {
        codec.openGate();
        textures()->waitForQuit();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        textures()->removeAllTextures();
        engine::Platform::setImageCodec(nullptr);
        engine::FileUtils::destroyInstance();
        EngineTest::TearDown();
    }

    static engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

    // Writes `content` to `relative` inside the temporary folder.
    void write(const std::string& relative, const std::string& content) {
        files_test::writeFile(dir / relative, content);
    }
    // Lets the worker hand over every queued decode, then runs the frame that completes them.
    static void finishAsync() {
        textures()->waitForWorkerIdle();
        director()->step(1.0f / 60.0f);
    }

    files_test::TempDir dir;
    engine::FileUtils* files = nullptr;
    FakeImageCodec codec;
};

}  // namespace texturestest
