#pragma once
// The outcome of one HttpRequest, handed to its callback on the main thread.

#include <string>
#include <vector>

#include "pf/base/Ref.h"
#include "pf/net/HttpRequest.h"

namespace pf::net {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // True exactly when the transfer finished without a network error and the status is 2xx.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or 0 when no response arrived.
    long getResponseCode() const { return code_; }
    // curl's error text, or "HTTP status %d" for a status outside 2xx; empty on success.
    const std::string& getErrorBuffer() const { return error_; }
    // Every body byte received, also on failure.
    std::vector<char>* getResponseData() { return &data_; }
    // The raw header lines received.
    std::vector<char>* getResponseHeader() { return &header_; }

    // Filled by the client on the network thread before delivery.
    void setResult(bool succeed, long code, std::string error);

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string error_;
    std::vector<char> data_;
    std::vector<char> header_;
};

}  // namespace pf::net
