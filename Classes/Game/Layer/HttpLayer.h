#pragma once
// Opens a popup whose first data must come from the server (shop, piggy bank, free dice
// bonus, gold transfer) in two steps: the caller adds this empty layer to itself; when the
// layer enters the stage it sends its command with the busy indicator; the successful
// reply builds the popup's layout, hands the popup that very reply through the popup's
// own handleHttpMessage, shows it and removes this layer. A refused reply never reaches
// the layer: it stays behind, empty and inert, until its parent goes. Main thread only.
//
// The popup's layout root must be a LayoutNodeProtocol, a PopupUILayer and an
// HttpMessageHandler; a root that is not is logged, the layer removes itself and no
// popup opens.

#include <functional>
#include <string>

#include "Net/HttpMessageHandler.h"
#include "pf/scene/Layer.h"

class HttpLayer : public pf::Layer, public HttpMessageHandler {
public:
    // The function-variant entry: called with the layer when it enters the stage.
    using EntryFunction = std::function<void(HttpLayer*)>;

    // A layer that sends `params` to `url` when it enters the stage and opens `csbName`
    // with the reply; autoreleased, null on failure. The caller adds it as its child.
    static HttpLayer* createWithUrl(const std::string& url, const std::string& params,
                                    const std::string& csbName);

    // Initialises the layer and stores the three texts; false when the layer fails.
    bool initWithUrl(const std::string& url, const std::string& params, const std::string& csbName);
    // Initialises the layer with an entry function (run on entering the stage instead of
    // the request) and the popup's layout; its supplier answers through
    // handleFacebookMessage. False when the layer fails.
    bool initWithFunction(EntryFunction entry, const std::string& csbName);

    // After the base: runs the entry function when set, otherwise requestUrl().
    void onEnterTransitionDidFinish() override;
    // Sends the command with the busy indicator shown now, taken down by the reply.
    void requestUrl();
    // A successful reply to this layer's URL opens the popup with it (other tags: nothing).
    void handleHttpMessage(pf::net::HttpClient* client, pf::net::HttpResponse* response,
                           const rapidjson::Value& reply, const std::string& tag) override;
    // The entry function's answer: opens the popup and forwards `data` to its
    // handleFacebookMessage.
    void handleFacebookMessage(void* data) override;

    // The stored texts.
    const std::string& getUrl() const { return url_; }
    const std::string& getParams() const { return params_; }
    const std::string& getCsbName() const { return csbName_; }

private:
    // Where the cast checks of one entry point report (function name and lines).
    struct CastSite {
        const char* function;
        int protocolLine;
        int popupLine;
        int handlerLine;
    };

    // Builds the popup, lays it out, hands it its data through `deliver`, shows it, then
    // removes this layer (also when a cast fails, after logging it).
    void openPopup(const CastSite& site, const std::function<void(HttpMessageHandler*)>& deliver);

    std::string url_;
    std::string params_;
    EntryFunction entryFunction_;
    std::string csbName_;
};
