/*
 * Stores a transfer's outcome, moving in the body and error text and holding a counted reference
 * to the request.
 */
#include "engine/network/HttpResponse.h"

#include <utility>

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, long responseCode, bool succeeded,
                           std::vector<char> data, std::string errorText)
    : _request(request),
      _responseCode(responseCode),
      _succeeded(succeeded),
      _data(std::move(data)),
      _errorText(std::move(errorText)) {}

}  // namespace engine
