#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP GET request: where to go, a tag that identifies it to the caller, extra header
// lines and the completion to call on the main thread.
//
// The client retains a request from `HttpClient::send` until its completion has run (or the
// client is destroyed). A completion that holds a counted reference to its own request keeps
// the request alive for good; capture something else.
class HttpRequest : public Ref {
public:
    // Called once on the main thread with the client and the response (valid only during the
    // call; retain the response to keep it).
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // The largest body a request accepts unless told otherwise, in bytes.
    static constexpr std::size_t kDefaultMaxBodySize = std::size_t{8} * 1024 * 1024;

    // A request with no URL, tag, headers or completion (autoreleased).
    static HttpRequest* create();
    // A request for `url` with `callback` and `tag` (autoreleased).
    static HttpRequest* create(const std::string& url, ResponseCallback callback,
                               const std::string& tag = "");

    // Sets the absolute http or https URL to fetch.
    void setUrl(const std::string& url) { _url = url; }
    // The URL to fetch.
    const std::string& getUrl() const { return _url; }

    // Sets a free text the caller uses to tell its requests apart.
    void setTag(const std::string& tag) { _tag = tag; }
    // The caller's text for this request.
    const std::string& getTag() const { return _tag; }

    // Sets extra header lines, each "Name: value", sent with the request.
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    // The extra header lines.
    const std::vector<std::string>& getHeaders() const { return _headers; }

    // Sets the largest body accepted, in bytes as delivered after content decoding (so a
    // small compressed body that inflates past it counts by its inflated size). A larger body
    // aborts the transfer, which then fails with response code 0, no body and an error text
    // that names the limit.
    void setMaxBodySize(std::size_t bytes) { _maxBodySize = bytes; }
    // The largest body accepted (kDefaultMaxBodySize unless set).
    std::size_t getMaxBodySize() const { return _maxBodySize; }

    // Sets the completion (an empty one means nobody is told).
    void setResponseCallback(ResponseCallback callback) { _callback = std::move(callback); }
    // The completion.
    const ResponseCallback& getResponseCallback() const { return _callback; }

protected:
    HttpRequest() = default;

private:
    std::string _url;
    std::string _tag;
    std::vector<std::string> _headers;
    std::size_t _maxBodySize = kDefaultMaxBodySize;
    ResponseCallback _callback;
};

}  // namespace engine
