#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// An HTTP server on 127.0.0.1 with an ephemeral port, serving the answers the client tests
// need from a thread of its own. Handlers that hold a request wait until `releaseHeld` (or
// the destructor) lets them go, so that no test waits for a server.
class LoopbackServer {
public:
    // The body of "/binary": every byte value, zero bytes included, several times over.
    static std::string binaryBody() {
        std::string body;
        for (int round = 0; round < 4; ++round) {
            for (int value = 0; value < 256; ++value) {
                body.push_back(static_cast<char>(value));
            }
            body.append(3, '\0');
        }
        return body;
    }

    // The body of "/large": one MiB of varying bytes.
    static std::string largeBody() {
        std::string body(1024 * 1024, '\0');
        for (std::size_t i = 0; i < body.size(); ++i) {
            body[i] = static_cast<char>((i * 2654435761u) >> 13);
        }
        return body;
    }

    // `size` bytes of 'x' compressed as gzip: a small body that inflates to `size` bytes.
    static std::string gzipOf(std::size_t size) {
        const std::string plain(size, 'x');
        std::string packed;
        httplib::detail::gzip_compressor compressor;
        compressor.compress(plain.data(), plain.size(), true,
                            [&packed](const char* data, std::size_t length) {
                                packed.append(data, length);
                                return true;
                            });
        return packed;
    }

    // How many bytes "/endless" sends at most before it ends the body by itself.
    static constexpr std::size_t kEndlessCap = 64 * 1024 * 1024;

    LoopbackServer() {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        _server.Get("/binary", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(binaryBody(), "application/octet-stream");
        });
        _server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(largeBody(), "application/octet-stream");
        });
        _server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            // Compressible, so the client's content decoding is exercised.
            response.set_content(std::string(100000, 'x') + "end", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        _server.Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("boom", "text/plain");
        });
        _server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/ok");
        });
        _server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/loop");
        });
        _server.Get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        _server.Get("/sized", [](const httplib::Request& request, httplib::Response& response) {
            // "n" bytes, sent as they stand (the type is not one the server compresses).
            const std::size_t size = std::stoul(request.get_param_value("n"));
            response.set_content(std::string(size, 'b'), "application/octet-stream");
        });
        _server.Get("/gzip", [](const httplib::Request& request, httplib::Response& response) {
            // A gzip body that inflates to "n" bytes of 'x'.
            response.set_header("Content-Encoding", "gzip");
            response.set_content(gzipOf(std::stoul(request.get_param_value("n"))),
                                 "application/octet-stream");
        });
        _server.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            // A chunked body that goes on until the client stops reading (or kEndlessCap).
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      if (offset >= kEndlessCap) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const std::string block(16 * 1024, 'e');
                                                      return sink.write(block.data(), block.size());
                                                  });
        });
        _server.Get(R"(/to-(https?)/(\d+)/(.*))",
                    [](const httplib::Request& request, httplib::Response& response) {
                        // Redirects to <scheme>://127.0.0.1:<port>/<path>.
                        response.set_redirect(std::string(request.matches[1]) +
                                              "://127.0.0.1:" + std::string(request.matches[2]) +
                                              "/" + std::string(request.matches[3]));
                    });
        _server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("n"), "text/plain");
        });
        _server.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("X-Crumbleton") + "|" +
                                     request.get_header_value("X-Second"),
                                 "text/plain");
        });
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Announces 1000 bytes, sends 100 and drops the connection.
            response.set_content_provider(
                1000, "application/octet-stream",
                [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset > 0) {
                        return false;
                    }
                    const std::string part(100, 'c');
                    sink.write(part.data(), part.size());
                    return true;
                });
        });
        _server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Sends the headers, then no body until released.
            response.set_content_provider(1000, "application/octet-stream",
                                          [this](std::size_t, std::size_t, httplib::DataSink&) {
                                              waitForRelease();
                                              return false;
                                          });
        });
        _server.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            ++_held;
            waitForRelease();
            response.set_content("late", "text/plain");
        });
        // POST answers: the body's media type and the body itself ("type|body").
        _server.Post("/post-echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body,
                                 "application/octet-stream");
        });
        _server.Post("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("boom", "text/plain");
        });
        _server.Post("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/ok");
        });
        _server.Post("/hold", [this](const httplib::Request&, httplib::Response& response) {
            ++_held;
            waitForRelease();
            response.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // `stop` has no effect before the accept loop runs, so wait for it to run.
        for (int i = 0; i < 2000 && _port > 0 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackServer() {
        releaseHeld();
        _server.stop();
        _thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Whether the server got a port and accepts connections.
    bool isListening() const { return _port > 0 && _server.is_running(); }
    // The port it listens on.
    int port() const { return _port; }
    // "http://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // How many requests reached "/hold".
    int heldCount() const { return _held.load(); }
    // Lets every held request answer.
    void releaseHeld() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

private:
    // Blocks a handler until `releaseHeld`, for at most three seconds.
    void waitForRelease() {
        std::unique_lock<std::mutex> lock(_mutex);
        _released.wait_for(lock, std::chrono::seconds(3), [this] { return _release; });
    }

    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    std::atomic<int> _held{0};
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};

}  // namespace nettest
