#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "framework/settings/SettingsManager.h"
#include "tests/support/UnusedPort.h"

namespace settingstest {

using files_test::readFile;
using files_test::writeFile;

// An HTTP server on 127.0.0.1 (ephemeral port) that answers each path with the status and
// body a test gave it ("404" for paths it was not given). "/hold" waits until `release`.
class SettingsServer {
public:
    SettingsServer() {
        _server.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(_mutex);
            ++_holding;
            _released.wait_for(lock, std::chrono::seconds(3), [this] { return _release; });
            response.set_content("{\"late\": true}", "application/json");
        });
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_hits[request.path];
            const auto found = _routes.find(request.path);
            if (found == _routes.end()) {
                response.status = 404;
                response.set_content("not here", "text/plain");
                return;
            }
            response.status = found->second.first;
            response.set_content(found->second.second, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && _port > 0 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~SettingsServer() {
        release();
        _server.stop();
        _thread.join();
    }
    SettingsServer(const SettingsServer&) = delete;
    SettingsServer& operator=(const SettingsServer&) = delete;

    // Whether the server accepts connections.
    bool isListening() const { return _port > 0 && _server.is_running(); }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Answers `path` with `status` and `body` from now on.
    void serve(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(_mutex);
        _routes[path] = {status, body};
    }
    // How many requests reached `path`.
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(_mutex);
        return _hits[path];
    }
    // How many requests wait in "/hold".
    int holding() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _holding;
    }
    // Lets every held request answer.
    void release() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

private:
    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    int _holding = 0;
    std::map<std::string, std::pair<int, std::string>> _routes;
    std::map<std::string, int> _hits;
};

using testsupport::unusedPort;

// Per test: a temporary writable directory ("data/") and asset folder ("assets/"), fresh
// engine services and no settings instance, a log capture and a record of every
// "notif_ss_updated" event. `restart` drops the settings and the user-defaults store as a new
// process would; the product fixture adds its own singletons through resetSingletons.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback traffic must not go through a proxy configured on the machine.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        engine::Director::getInstance()->reset();
        resetSingletons();
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir / "data");
        files->setSearchPaths({dir / "assets"});
        listenForServerUpdates();
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        resetSingletons();
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
        _server.reset();
    }

    // Destroys the settings instance and the user-defaults store (without flushing).
    virtual void resetSingletons() {
        framework::SettingsManager::destroyInstance();
        engine::UserDefault::destroyInstance();
    }

    // Simulates the end of the process and a new launch: every singleton that reads stored
    // state is dropped, so the next use reads the files again.
    void restart() {
        resetSingletons();
        engine::Director::getInstance()->reset();
        listenForServerUpdates();
    }

    // Records the "success" flag of every "notif_ss_updated" event into `updates`.
    void listenForServerUpdates() {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            framework::kNotificationServerSettingsUpdated, [this](engine::EventCustom* event) {
                const auto* data = static_cast<const engine::ValueMap*>(event->getUserData());
                ASSERT_NE(data, nullptr);
                EXPECT_EQ(data->size(), 1u);
                const auto found = data->find(framework::kNotificationKeySSUpdateSuccess);
                ASSERT_NE(found, data->end());
                EXPECT_EQ(found->second.getType(), engine::Value::Type::BOOLEAN);
                updates.push_back(found->second.asBool());
            });
    }

    // Runs frames (with short sleeps) until one more "notif_ss_updated" event than `before`
    // has arrived; false after about five seconds.
    bool waitForUpdate(std::size_t before) {
        for (int frame = 0; frame < 500 && updates.size() <= before; ++frame) {
            engine::Director::getInstance()->step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return updates.size() > before;
    }

    // Starts `start` (which sends one download) and waits for its event; false on timeout.
    bool download(const std::function<void()>& start) {
        const std::size_t before = updates.size();
        start();
        return waitForUpdate(before);
    }

    // Writes the asset `name` into the asset folder.
    void writeAsset(const std::string& name, const std::string& content) {
        writeFile(dir / ("assets/" + name), content);
    }

    // The path of the downloaded server settings.
    std::string loadedPath() const { return dir / "data/loaded_settings.json"; }

    // The loopback server, started on first use: a test that forks must not have one, since a
    // child forked while other threads hold locks can deadlock.
    SettingsServer& server() {
        if (!_server) {
            _server = std::make_unique<SettingsServer>();
            EXPECT_TRUE(_server->isListening());
        }
        return *_server;
    }

    files_test::TempDir dir;
    files_test::LogCapture logs;
    std::vector<bool> updates;

private:
    std::unique_ptr<SettingsServer> _server;
};

}  // namespace settingstest
