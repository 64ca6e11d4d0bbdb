#pragma once
// An image widget for remote pictures: it shows a local placeholder at once, asks
// ImageDownloadManager for the remote picture and shows the local file when the manager
// reports it (a cached picture from the next step on, a downloaded one in the step its
// download completes). Layouts build every image view as a WebImageView; its size
// follows the picture it shows. Main thread only.
//
// The view holds at most one listener for its manager event: a new request replaces it,
// a successful report or the view's destruction removes it. A failed report keeps it, so
// a later successful report for the same URL still shows the picture.

#include <string>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/ui/ImageView.h"

namespace pf {
class EventCustom;
class EventListenerCustom;
}  // namespace pf

class WebImageView : public pf::ui::ImageView, public LayoutNodeProtocol {
public:
    // Fixed priority of the view's listener for the manager's reports.
    static constexpr int kListenerPriority = -1;

    // An empty view, autoreleased; null on failure. The layout loader's reader calls it.
    static WebImageView* create();
    // Removes the listener when one is registered.
    ~WebImageView() override;
    // The image widget's initialisation; the size follows the picture shown.
    bool init() override;
    // "WebImageView".
    std::string getDescription() const override;
    // Nothing to bind.
    void initAfterCreateNode() override {}

    // Shows `placeholder` (a local picture) now when it is not empty. With a non-empty
    // URL and name, replaces any earlier request's listener with one for this URL and
    // asks the manager for the picture under the cache name `name`; otherwise nothing is
    // requested and the placeholder stays.
    void loadWebImageWithUrl(std::string url, std::string name, std::string placeholder);
    // The listener's callback: shows the reported file and removes the listener; an empty
    // (or missing) path logs "url = %s download failed" and keeps the listener.
    void imageDownloadFinish(pf::EventCustom* event);

    // The URL last requested ("" before the first request).
    const std::string& getUrl() const { return url_; }
    // Whether the view still waits for a report (its listener is registered).
    bool isWaitingForImage() const { return listener_ != nullptr; }

protected:
    // Clones are WebImageViews.
    pf::ui::Widget* createCloneInstance() override;
    // The widget children's copy, then this view's initAfterCreateNode(), as the loader
    // would have run it.
    void copyClonedWidgetChildren(pf::ui::Widget* model) override;

private:
    void removeListener();

    pf::EventListenerCustom* listener_ = nullptr;  // retained by the dispatcher while registered
    std::string url_;
};
