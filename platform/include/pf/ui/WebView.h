#pragma once
// A web page view. Headless: nothing is fetched. loadURL records the URL and asks the
// should-start callback at once; when allowed, the finish callback comes in the next
// step's main-queue phase (an empty URL fails there instead, logged). Anchor
// (0.5, 0.5). Main thread only.

#include <functional>
#include <string>

#include "pf/ui/Widget.h"

namespace pf::ui {

class WebView : public Widget {
public:
    using ShouldStartCallback = std::function<bool(WebView*, const std::string&)>;
    using LoadCallback = std::function<void(WebView*, const std::string&)>;

    static WebView* create();
    bool init() override;
    // "WebView".
    std::string getDescription() const override;

    // See the top of this header. The view is retained until its report is made.
    void loadURL(const std::string& url);
    // The URL last passed to loadURL.
    const std::string& getURL() const { return url_; }
    // The URLs of every loadURL call, in order.
    const std::vector<std::string>& getRequestedURLs() const { return requested_; }
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // Without a should-start callback every load is allowed.
    void setOnShouldStartLoading(ShouldStartCallback callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadCallback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(LoadCallback callback) { didFail_ = std::move(callback); }

protected:
    Widget* createCloneInstance() override;

private:
    void report(const std::string& url);

    std::string url_;
    std::vector<std::string> requested_;
    bool scalesPageToFit_ = false;
    ShouldStartCallback shouldStart_;
    LoadCallback didFinish_, didFail_;
};

}  // namespace pf::ui
