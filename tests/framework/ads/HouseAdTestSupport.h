#pragma once

// The house-ad tests' world: a loopback server that answers picture requests every way a real
// one can (good pictures, pages, errors, bad redirects, cut, stalled, huge and bombed bodies),
// a fresh director, plugin registry and writable folder, the fake image codec, and the checks
// every network case ends with (nothing pending, nothing undecodable cached, memory bounded).

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Platform.h"
#include "engine/plugin/PluginRegistry.h"
#include "engine/textures/TexturesTestSupport.h"
#include "framework/ads/HouseAd.h"
#include "framework/settings/DiskCache.h"
#include "tests/support/LogCapture.h"

namespace houseadtest {

using texturestest::FakeImageCodec;

// Whether resident memory says how much the code holds: AddressSanitizer keeps freed memory
// in quarantine, so under it the peak grows with everything ever allocated.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakMemoryIsMeaningful = false;
#else
inline constexpr bool kPeakMemoryIsMeaningful = true;
#endif

// The process's peak resident memory so far, in KiB (VmHWM), or -1 when unknown.
inline long peakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// An HTTP server on 127.0.0.1 with the answers the house-ad tests need. Large bodies are
// produced piece by piece, so the server itself holds little memory.
class HouseAdServer {
public:
    // How many bytes "/huge" sends: far above the picture limit.
    static constexpr std::size_t kHugeBodySize = std::size_t{50} * 1024 * 1024;
    // What "/bomb" inflates to.
    static constexpr std::size_t kBombInflatedSize = std::size_t{64} * 1024 * 1024;

    HouseAdServer() {
        _server.Get(R"(/pic/(\d+)x(\d+)\.png)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        ++_requests;
                        response.set_content(
                            FakeImageCodec::picture(std::stoi(request.matches[1]),
                                                    std::stoi(request.matches[2]), 232, 52, 78),
                            "image/png");
                    });
        _server.Get(R"(/padded/(\d+)/(\d+)x(\d+)\.png)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        ++_requests;
                        // A picture the fake codec reads, padded with blanks to the given MiB.
                        const std::size_t size = std::stoul(request.matches[1]) * 1024 * 1024;
                        std::string body = "PIC";
                        body.append(size, ' ');
                        body += std::string(request.matches[2]) + " " +
                                std::string(request.matches[3]) + " 255 210 63 255";
                        response.set_content(body, "application/octet-stream");
                    });
        _server.Get("/html", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.set_content("<html><body>Sorry, moved</body></html>", "text/html");
        });
        _server.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.status = 404;
            response.set_content(FakeImageCodec::picture(4, 4), "image/png");
        });
        _server.Get("/error", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.status = 500;
            response.set_content(FakeImageCodec::picture(4, 4), "image/png");
        });
        _server.Get("/to-file", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.set_redirect("file:///etc/hostname");
        });
        _server.Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.set_redirect("/loop");
        });
        _server.Get("/cut", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            // Announces a whole picture, sends a part and drops the connection.
            const std::string picture = FakeImageCodec::picture(320, 480);
            response.set_content_provider(
                picture.size() + 1000, "image/png",
                [picture](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset > 0) {
                        return false;
                    }
                    sink.write(picture.data(), picture.size());
                    return true;
                });
        });
        _server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            // Headers, then nothing until the test ends.
            response.set_content_provider(1000, "image/png",
                                          [this](std::size_t, std::size_t, httplib::DataSink&) {
                                              waitForRelease();
                                              return false;
                                          });
        });
        _server.Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      if (offset >= kHugeBodySize) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const std::string block(64 * 1024, 'h');
                                                      return sink.write(block.data(), block.size());
                                                  });
        });
        _server.Get("/bomb", [this](const httplib::Request&, httplib::Response& response) {
            ++_requests;
            response.set_header("Content-Encoding", "gzip");
            response.set_content(bomb(), "application/octet-stream");
        });
        _server.Get("/settings.json", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(_settings, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && _port > 0 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~HouseAdServer() {
        release();
        _server.stop();
        _thread.join();
    }

    HouseAdServer(const HouseAdServer&) = delete;
    HouseAdServer& operator=(const HouseAdServer&) = delete;

    bool isListening() const { return _port > 0 && _server.is_running(); }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // How many picture requests reached the server.
    int requestCount() const { return _requests.load(); }
    // Sets the body of "/settings.json".
    void setSettings(const std::string& text) { _settings = text; }
    // Lets stalled answers end.
    void release() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _released = true;
        }
        _releasedChanged.notify_all();
    }

private:
    // A gzip stream that inflates to `size` bytes of 'x', compressed a MiB at a time.
    static std::string gzipBomb(std::size_t size) {
        std::string packed;
        httplib::detail::gzip_compressor compressor;
        const std::string block(1024 * 1024, 'x');
        for (std::size_t done = 0; done < size; done += block.size()) {
            compressor.compress(block.data(), block.size(), done + block.size() >= size,
                                [&packed](const char* data, std::size_t length) {
                                    packed.append(data, length);
                                    return true;
                                });
        }
        return packed;
    }

    // The bomb's compressed bytes, made on first use.
    const std::string& bomb() {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_bomb.empty()) {
            _bomb = gzipBomb(kBombInflatedSize);
        }
        return _bomb;
    }

    void waitForRelease() {
        std::unique_lock<std::mutex> lock(_mutex);
        _releasedChanged.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
    }

    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    std::string _bomb;
    std::string _settings = "{}";
    std::atomic<int> _requests{0};
    std::mutex _mutex;
    std::condition_variable _releasedChanged;
    bool _released = false;
};

// Per test: fresh director, main-thread queue and plugin registry, a writable folder of its
// own (so the shared picture cache starts empty), the fake codec, a log capture and the
// loopback server. The HTTP client goes before the server stops.
class HouseAdFixture : public ::testing::Test, protected testsupport::LogLines {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(server.isListening());
        resetWorld();
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        framework::HouseAd::destroyCache();
        engine::Platform::setImageCodec(&codec);
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        server.release();
        engine::HttpClient::destroyInstance();
        framework::HouseAd::destroyCache();
        resetWorld();
        engine::Platform::setImageCodec(nullptr);
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    // One frame of the virtual clock (queued answers first), then the pool is drained.
    static void frame() {
        engine::Director::getInstance()->step(1.0f / 60.0f);
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Runs frames with short sleeps until `done` holds or about ten seconds have passed (a
    // real loopback server answers on its own clock).
    static bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Runs a few more frames so that a second, wrong answer would have its chance to arrive.
    static void settle() {
        for (int i = 0; i < 10; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static std::size_t pendingRequests() {
        return engine::HttpClient::getInstance()->getPendingCount();
    }

    // The files of the picture cache that the codec cannot decode (the index is no picture).
    std::vector<std::string> undecodableCachedFiles() {
        std::vector<std::string> bad;
        framework::DiskCache* cache = framework::HouseAd::getCache();
        if (!cache || !std::filesystem::is_directory(cache->getFolderPath())) {
            return bad;
        }
        for (const auto& entry : std::filesystem::directory_iterator(cache->getFolderPath())) {
            if (entry.path().filename() == framework::DiskCache::kIndexFileName) {
                continue;
            }
            const std::string text = files_test::readFile(entry.path().string());
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            engine::Image image;
            std::string error;
            if (!codec.decode(bytes, image, error)) {
                bad.push_back(entry.path().filename().string());
            }
        }
        return bad;
    }

    // The number of files in the cache folder besides the index.
    std::size_t cachedFileCount() {
        std::size_t count = 0;
        framework::DiskCache* cache = framework::HouseAd::getCache();
        if (!cache || !std::filesystem::is_directory(cache->getFolderPath())) {
            return 0;
        }
        for (const auto& entry : std::filesystem::directory_iterator(cache->getFolderPath())) {
            count += entry.path().filename() != framework::DiskCache::kIndexFileName;
        }
        return count;
    }

    files_test::TempDir dir;
    FakeImageCodec codec;
    HouseAdServer server;

private:
    static void resetWorld() {
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance()->clear();
        engine::PluginRegistry::getInstance()->clear();
        engine::AutoreleasePool::getInstance()->clear();
    }
};

}  // namespace houseadtest
