/*
 * Follows a WebImageView from its placeholder to the downloaded or cached picture, with a local
 * server in place of the web. loadWebImageWithUrl() shows the placeholder at once and makes the
 * view a listener for the url; the picture arrives only while step() advances the frame. So the
 * tests check the placeholder, step, and then check the shown file and its size. Views waiting for
 * the same url share one request, which the server's request list proves. Names from freshKey()
 * keep a picture cached by one test from being found by another.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Manager/WebImageFixture.h"
#include "Game/Web/WebImageView.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Manager/ImageDownloadManager.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Layout.h"

namespace {

class WebImageViewTest : public WebImageFixture {
protected:
    // A new view on the running scene (the scene owns it).
    WebImageView* newView() {
        // create() returns an autoreleased view; without the scene's reference it would be gone
        // after the first step.
        WebImageView* view = WebImageView::create();
        scene_->addChild(view);
        return view;
    }
    // The size is checked along with the file name because it shows which picture was really read:
    // the placeholder is 4 × 4 and no served picture has that size.
    static void expectShows(const WebImageView* view, const std::string& file, float width, float height) {
        EXPECT_EQ(view->getRenderFile().file, file);
        EXPECT_EQ(view->getContentSize().width, width) << file;
        EXPECT_EQ(view->getContentSize().height, height) << file;
    }
    // Writes a cached picture for (url, key) and returns its path.
    static std::string cachePicture(const std::string& url, const std::string& key, std::uint32_t side) {
        // Takes the path from the same function the tests use for finished downloads, so the view
        // finds the file as if it had been downloaded before. The directory may not exist yet, so
        // it is created ahead of the write.
        const std::string path = ImageDownloadManager::cachePathFor(url, key);
        pf::FileUtils::getInstance()->createDirectory(ImageDownloadManager::cacheDirectory());
        pf::FileUtils::getInstance()->writeStringToFile(pf::test::pngBytes(side, side), path);
        return path;
    }
};

TEST_F(WebImageViewTest, PlaceholderShowsAtOnceAndTheDownloadedPictureInTheNextStep) {
    const std::string url = servePicture("head/1.png", pf::test::pngBytes(8, 6));
    const std::string key = freshKey("head");
    WebImageView* view = newView();

    view->loadWebImageWithUrl(url, key, kPlaceholder);
    expectShows(view, kPlaceholder, 4, 4);
    EXPECT_EQ(view->getUrl(), url);
    EXPECT_TRUE(view->isWaitingForImage());
    step();

    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    expectShows(view, path, 8, 6);
    EXPECT_FALSE(view->isWaitingForImage());
    // Delivery ends the wait, and the view must not stay registered for the url afterwards.
    EXPECT_EQ(listenersFor(url), 0u);
    EXPECT_TRUE(exists(path));
    EXPECT_EQ(server_.requestsTo("/head/1.png").size(), 1u);
}

TEST_F(WebImageViewTest, CachedPictureShowsFromTheNextStepWithoutARequest) {
    // No reply is set up for this address, so the 5 × 5 picture can only come from the cache. Its
    // bytes are PNG despite the .jpg ending, and the size is still read.
    const std::string url = server_.baseUrl() + "head/cached.jpg";
    const std::string key = freshKey("cachedHead");
    const std::string path = cachePicture(url, key, 5);
    WebImageView* view = newView();

    view->loadWebImageWithUrl(url, key, kPlaceholder);
    // Even a cached picture is not shown within the call itself; the placeholder comes first here
    // too.
    expectShows(view, kPlaceholder, 4, 4);
    step();

    expectShows(view, path, 5, 5);
    EXPECT_FALSE(view->isWaitingForImage());
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(WebImageViewTest, TwoViewsOfOneUrlShareOneDownload) {
    const std::string url = servePicture("head/shared.png", pf::test::pngBytes(7, 7));
    const std::string key = freshKey("shared");
    WebImageView* first = newView();
    WebImageView* second = newView();

    // Both views ask before any step runs, so the second joins a request that is still pending.
    first->loadWebImageWithUrl(url, key, kPlaceholder);
    second->loadWebImageWithUrl(url, key, kPlaceholder);
    step();

    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    expectShows(first, path, 7, 7);
    expectShows(second, path, 7, 7);
    EXPECT_EQ(server_.requestsTo("/head/shared.png").size(), 1u);
}

TEST_F(WebImageViewTest, ViewAskingDuringARunningDownloadIsServedByIt) {
    // At 64 KiB a step, 200 KiB take four steps: 64, 128 and 192 KiB, then the rest. That leaves
    // time for a second view to ask midway.
    const std::string url = servePicture("head/slow.png", paddedPng(9, 9, 200 * 1024));
    const std::string key = freshKey("slow");
    WebImageView* first = newView();
    first->loadWebImageWithUrl(url, key, kPlaceholder);
    step();  // 64 KiB of four points
    WebImageView* late = newView();
    late->loadWebImageWithUrl(url, key, kPlaceholder);
    // Steps two and three: the download is still short of its end, so the late view must show the
    // placeholder. The single step after it completes the file for both views.
    step(2);
    expectShows(late, kPlaceholder, 4, 4);
    step();

    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    expectShows(first, path, 9, 9);
    expectShows(late, path, 9, 9);
    EXPECT_EQ(server_.requestsTo("/head/slow.png").size(), 1u);
}

TEST_F(WebImageViewTest, FailedDownloadKeepsThePlaceholderUntilALaterSuccess) {
    const std::string url = server_.baseUrl() + "head/flaky.png";
    const std::string key = freshKey("flaky");
    const std::string path = ImageDownloadManager::cachePathFor(url, key);
    // The queued reply answers one request only; later requests get the reply set below it. The
    // first download therefore fails with 500 and the second succeeds.
    server_.queueReply("/head/flaky.png", pf::test::LoopbackServer::Reply(500, "busy", "text/plain"));
    server_.setReply("/head/flaky.png",
                     pf::test::LoopbackServer::Reply(200, pf::test::pngBytes(6, 6), "image/png"));
    WebImageView* view = newView();

    view->loadWebImageWithUrl(url, key, kPlaceholder);
    step();
    expectShows(view, kPlaceholder, 4, 4);
    EXPECT_TRUE(pf::LogRecorder::contains("url = " + url + " download failed"));
    // A failed view remains a listener, which is what lets a later success reach it. Neither the
    // final file nor a partial one may be left, or the error text could be taken for a cached
    // picture.
    EXPECT_TRUE(view->isWaitingForImage());
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(path + ".part"));

    // The first view does not retry by itself. This second request, made by another view, brings
    // the picture to both, so the server sees two requests in total.
    WebImageView* other = newView();
    other->loadWebImageWithUrl(url, key, "");
    step();
    expectShows(view, path, 6, 6);
    expectShows(other, path, 6, 6);
    EXPECT_EQ(server_.requestsTo("/head/flaky.png").size(), 2u);
}

TEST_F(WebImageViewTest, EmptyUrlOrNameShowsOnlyThePlaceholder) {
    const std::string url = servePicture("head/unused.png", pf::test::pngBytes(8, 8));
    struct Case {
        std::string url;
        std::string name;
    };
    // One missing part is enough to stop the load. In the second case the url is valid and served,
    // yet the view reports an empty url and sends no request.
    const Case cases[] = {{"", "someone"}, {url, ""}, {"", ""}};
    for (const Case& c : cases) {
        WebImageView* view = newView();
        view->loadWebImageWithUrl(c.url, c.name, kPlaceholder);
        step(2);
        expectShows(view, kPlaceholder, 4, 4);
        EXPECT_FALSE(view->isWaitingForImage());
        EXPECT_EQ(view->getUrl(), "");
    }
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(WebImageViewTest, NewRequestReplacesTheEarlierListener) {
    const std::string oldUrl = servePicture("head/old.png", pf::test::pngBytes(3, 3));
    const std::string newUrl = servePicture("head/new.png", pf::test::pngBytes(5, 5));
    WebImageView* view = newView();

    view->loadWebImageWithUrl(oldUrl, freshKey("old"), kPlaceholder);
    const std::string newKey = freshKey("new");
    view->loadWebImageWithUrl(newUrl, newKey, "");
    // The listener moves within the call, before any step, so the old picture has no view left to
    // reach.
    EXPECT_EQ(listenersFor(oldUrl), 0u);
    EXPECT_EQ(listenersFor(newUrl), 1u);
    step();

    // The sizes differ on purpose: had the old picture been delivered, the view would be 3 × 3.
    expectShows(view, ImageDownloadManager::cachePathFor(newUrl, newKey), 5, 5);
    EXPECT_EQ(view->getUrl(), newUrl);
}

TEST_F(WebImageViewTest, ViewDestroyedDuringItsDownloadIsNotServed) {
    const std::string url = servePicture("head/gone.png", paddedPng(4, 8, 100 * 1024));
    const std::string key = freshKey("gone");
    // The second view keeps the download wanted after the first is destroyed, and shows that
    // delivery still works for those who remain.
    WebImageView* gone = newView();
    WebImageView* kept = newView();
    gone->loadWebImageWithUrl(url, key, kPlaceholder);
    kept->loadWebImageWithUrl(url, key, kPlaceholder);
    EXPECT_EQ(listenersFor(url), 2u);
    step();  // the first of two points; the autorelease pool lets go of both views

    gone->removeFromParent();  // freed now: the scene held its only reference
    // The destroyed view must have left the list; an entry left behind would be called on freed
    // memory in the next step.
    EXPECT_EQ(listenersFor(url), 1u);
    step();

    expectShows(kept, ImageDownloadManager::cachePathFor(url, key), 4, 8);
    EXPECT_EQ(listenersFor(url), 0u);
}

TEST_F(WebImageViewTest, CloneIsAWebImageViewShowingTheSamePictureAndWaitingForNothing) {
    const std::string url = servePicture("head/model.png", pf::test::pngBytes(6, 2));
    const std::string key = freshKey("model");
    auto* cell = pf::ui::Layout::create();
    cell->setContentSize(pf::Size(100, 40));
    WebImageView* model = WebImageView::create();
    model->setName("_head");
    cell->addChild(model);
    scene_->addChild(cell);
    // The cell is cloned while this download is still pending, the moment at which a copied
    // request would do harm.
    model->loadWebImageWithUrl(url, key, kPlaceholder);

    auto* cellClone = dynamic_cast<pf::ui::Widget*>(cell->clone());
    ASSERT_NE(cellClone, nullptr);
    scene_->addChild(cellClone);
    auto* headClone = dynamic_cast<WebImageView*>(cellClone->getChildByName("_head"));
    ASSERT_NE(headClone, nullptr);
    // The clone takes over the picture shown at that time, not the request, so it keeps the
    // placeholder even after the model receives its 6 × 2 picture.
    expectShows(headClone, kPlaceholder, 4, 4);
    EXPECT_FALSE(headClone->isWaitingForImage());
    EXPECT_EQ(headClone->getDescription(), "WebImageView");
    step();

    expectShows(model, ImageDownloadManager::cachePathFor(url, key), 6, 2);
    expectShows(headClone, kPlaceholder, 4, 4);
}

TEST_F(WebImageViewTest, StockImageViewInALayoutIsBuiltAsWebImageViewOnceReadersAreRegistered) {
    // Reader registrations are shared by the process, so the stock ones are put back first in case
    // another test has replaced them.
    restoreStockReaders();
    write("Heads.csb", R"({"layout": 1, "root": {"kind": "Layer", "children": [
        {"kind": "ImageView", "name": "_head", "tag": 958, "position": [120, 80],
         "props": {"image": "Friend/HeadImage.png"}}]}})");
    // The same file is loaded twice and only the registration changes in between, so the different
    // class of `_head` is due to the readers alone.
    pf::Node* before = pf::LayoutLoader::createNode("Heads.csb", csbNodeLoadCallback);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(dynamic_cast<pf::ui::ImageView*>(before->getChildByName("_head")), nullptr);
    EXPECT_EQ(dynamic_cast<WebImageView*>(before->getChildByName("_head")), nullptr);

    registAllLayoutReaders();
    pf::Node* after = pf::LayoutLoader::createNode("Heads.csb", csbNodeLoadCallback);
    ASSERT_NE(after, nullptr);
    auto* head = dynamic_cast<WebImageView*>(after->getChildByName("_head"));
    ASSERT_NE(head, nullptr);
    // The replaced class must still take image, tag and position from the layout; the image there
    // has to be the file kPlaceholder names.
    expectShows(head, kPlaceholder, 4, 4);
    EXPECT_EQ(head->getTag(), 958);
    EXPECT_EQ(head->getPosition().x, 120);
    EXPECT_EQ(head->getPosition().y, 80);
}

}  // namespace
