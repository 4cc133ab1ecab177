#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request: the method (GET, or POST with a body and its content type), where to go, a
// tag that identifies it to the caller, extra header lines and the completion to call on the
// main thread.
//
// The client retains a request from `HttpClient::send` until its completion has run (or the
// client is destroyed). A completion that holds a counted reference to its own request keeps
// the request alive for good; capture something else.
class HttpRequest : public Ref {
public:
    // Called once on the main thread with the client and the response (valid only during the
    // call; retain the response to keep it).
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // What the request does: GET fetches the URL; POST sends the request body to it. A POST
    // follows no redirect: a 3xx answer is delivered as it is (not a success), since following
    // one could turn the POST into a GET whose 2xx would be taken for the body's acceptance.
    enum class Method { Get, Post };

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

    // Sets the method (GET unless set).
    void setMethod(Method method) { _method = method; }
    // The method.
    Method getMethod() const { return _method; }

    // Sets the bytes a POST sends (zero bytes included); a GET sends none.
    void setRequestData(std::string data) { _requestData = std::move(data); }
    // The bytes a POST sends.
    const std::string& getRequestData() const { return _requestData; }

    // Sets the media type of the body a POST sends ("application/json"); empty: none named.
    void setContentType(std::string contentType) { _contentType = std::move(contentType); }
    // The media type of the body a POST sends.
    const std::string& getContentType() const { return _contentType; }

    // Sets how long this request's whole transfer may take, in place of the client's total
    // timeout; 0 (the default) keeps the client's.
    void setTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    // This request's own total timeout; 0 when the client's applies.
    std::chrono::milliseconds getTimeout() const { return _timeout; }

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
    Method _method = Method::Get;
    std::string _url;
    std::string _tag;
    std::vector<std::string> _headers;
    std::string _requestData;
    std::string _contentType;
    std::chrono::milliseconds _timeout{0};
    std::size_t _maxBodySize = kDefaultMaxBodySize;
    ResponseCallback _callback;
};

}  // namespace engine
