#pragma once

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/files/FilesTestSupport.h"

namespace nettest {

// An https server on 127.0.0.1 (ephemeral port) with a self-signed certificate for that
// address, valid from 2000 to 2099; `caBundle` names a file the client can trust it through.
// "/ok" answers "secure hello"; "/to-<scheme>/<port>/<path>" redirects to
// <scheme>://127.0.0.1:<port>/<path>, as the plain LoopbackServer does.
class TlsLoopbackServer {
public:
    // The certificate, its own authority, and its key; for these tests only.
    static constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBbDCCARKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEyMzU5NTlaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABGbIFKJASqwJNRNQ
tcAW+2qRylFb2cxXJPafzylnQO0ro7VkATL7qhNRMr+/Bpg3veShh/05kbJ8i/bA
rlu0fvijUzBRMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAOBgNV
HQ8BAf8EBAMCAoQwHQYDVR0OBBYEFDVj2cF3WWfQ390es3CH7Na1wdkGMAoGCCqG
SM49BAMCA0gAMEUCIQDKR+qHzdKg1kwtRwoETbeXBRxaAXfN7gyPMRQPLrwacQIg
IuEMYojipgox3uQyBLgsCGjIDtibcyJlcFKVKgQf41I=
-----END CERTIFICATE-----
)";
    static constexpr const char* kKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg/iJCLRXqa4+hgFEY
tYG1ULekK4mGYxuMdgzUCKm7EFWhRANCAARmyBSiQEqsCTUTULXAFvtqkcpRW9nM
VyT2n88pZ0DtK6O1ZAEy+6oTUTK/vwaYN73koYf9OZGyfIv2wK5btH74
-----END PRIVATE KEY-----
)";

    TlsLoopbackServer()
        : _certificatePath(writeText("certificate.pem", kCertificate)),
          _keyPath(writeText("key.pem", kKey)),
          _server(_certificatePath.c_str(), _keyPath.c_str()) {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure hello", "text/plain");
        });
        _server.Get(R"(/to-(https?)/(\d+)/(.*))",
                    [](const httplib::Request& request, httplib::Response& response) {
                        response.set_redirect(std::string(request.matches[1]) +
                                              "://127.0.0.1:" + std::string(request.matches[2]) +
                                              "/" + std::string(request.matches[3]));
                    });
        _port = _server.is_valid() ? _server.bind_to_any_port("127.0.0.1") : -1;
        if (_port > 0) {
            _thread = std::thread([this] { _server.listen_after_bind(); });
            for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    ~TlsLoopbackServer() {
        _server.stop();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // Whether the server got its certificate and a port and accepts connections.
    bool isListening() const { return _port > 0 && _server.is_running(); }
    int port() const { return _port; }
    // "https://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(_port) + path;
    }
    // A PEM file with the authority that signed the server's certificate.
    const std::string& caBundle() const { return _certificatePath; }

private:
    std::string writeText(const std::string& name, const char* text) {
        const std::string path = _dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    files_test::TempDir _dir;
    std::string _certificatePath;
    std::string _keyPath;
    httplib::SSLServer _server;
    int _port = -1;
    std::thread _thread;
};

}  // namespace nettest
