/*
 * Keeps a counted reference to its request for its whole lifetime and stores the transfer's
 * outcome as setResult hands it over.
 */
#include "pf/net/HttpResponse.h"

namespace pf::net {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

void HttpResponse::setResult(bool succeed, long code, std::string error) {
    succeed_ = succeed;
    code_ = code;
    error_ = std::move(error);
}

}  // namespace pf::net
