#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

// The outcome of one HttpRequest, handed to its completion on the main thread.
//
// A transfer that failed (no connection, a timeout, a cut connection, too many redirects, a
// redirect from https to http, a bad URL, a body larger than the request's limit) has
// response code 0, no body and an error text. A transfer that completed has the
// server's status code and the whole body; it succeeded when the status is 2xx.
class HttpResponse : public Ref {
public:
    // A response to `request` (which it retains); reference count 1, not autoreleased.
    HttpResponse(HttpRequest* request, long responseCode, bool succeeded, std::vector<char> data,
                 std::string errorText);

    // The request this answers.
    HttpRequest* getHttpRequest() const { return _request.get(); }
    // The HTTP status code, or 0 when the transfer failed.
    long getResponseCode() const { return _responseCode; }
    // Whether the transfer completed with a 2xx status.
    bool isSucceeded() const { return _succeeded; }
    // The body bytes, exactly as received (empty when the transfer failed).
    const std::vector<char>& getResponseData() const { return _data; }
    // The body bytes as a string (zero bytes included).
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // Why the request did not succeed (empty when it succeeded).
    const std::string& getErrorText() const { return _errorText; }

private:
    RefPtr<HttpRequest> _request;
    long _responseCode;
    bool _succeeded;
    std::vector<char> _data;
    std::string _errorText;
};

}  // namespace engine
