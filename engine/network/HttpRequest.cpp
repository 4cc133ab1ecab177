/*
 * Creates requests already autoreleased, so callers who want to keep one must retain it; the
 * fuller factory fills in what the plain one returns.
 */
#include "engine/network/HttpRequest.h"

#include <utility>

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest* HttpRequest::create(const std::string& url, ResponseCallback callback,
                                 const std::string& tag) {
    HttpRequest* request = create();
    request->setUrl(url);
    request->setResponseCallback(std::move(callback));
    request->setTag(tag);
    return request;
}

}  // namespace engine
