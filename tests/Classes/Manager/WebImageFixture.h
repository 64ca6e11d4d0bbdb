#pragma once
// Fixture for remote-picture tests: a resource fixture with a running scene, a loopback
// picture server, real PNG files, and the stock image-view and list-view readers back in
// place after each test.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Manager/ImageDownloadManager.h"
#include "pf/event/EventDispatcher.h"
#include "pf/loader/ImageViewReader.h"
#include "pf/loader/ListViewReader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/scene/Scene.h"
#include "platform/ResourceFixture.h"
#include "support/LoopbackServer.h"

class WebImageFixture : public pf::test::ResourceFixture {
protected:
    // The packaged-style placeholder, 4 × 4, in the searched resource directory.
    static constexpr const char* kPlaceholder = "Friend/HeadImage.png";

    void SetUp() override {
        ResourceFixture::SetUp();
        write(kPlaceholder, pf::test::pngBytes(4, 4));
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();  // the scene swap
    }
    void TearDown() override {
        restoreStockReaders();
        ResourceFixture::TearDown();
    }

    static void restoreStockReaders() {
        auto* factory = pf::ObjectFactory::getInstance();
        factory->removeType("ImageViewReader");
        factory->registerType("ImageViewReader", [] { return pf::ImageViewReader::getInstance(); });
        factory->removeType("ListViewReader");
        factory->registerType("ListViewReader", [] { return pf::ListViewReader::getInstance(); });
    }

    // A valid PNG of width × height padded with an ancillary chunk to at least `bytes`
    // bytes, so its download spans several steps (one 64 KiB progress point per step).
    static std::string paddedPng(std::uint32_t width, std::uint32_t height, std::size_t bytes) {
        std::string png = pf::test::pngBytes(width, height);
        png.resize(png.size() - 12);  // drop IEND
        pf::test::putPngChunk(&png, "tEXt", "Comment" + std::string(1, '\0') + std::string(bytes, 'p'));
        pf::test::putPngChunk(&png, "IEND", "");
        return png;
    }

    // Serves `body` as a picture at `path` (no leading "/") and returns its URL.
    std::string servePicture(const std::string& path, const std::string& body) {
        server_.setReply("/" + path, pf::test::LoopbackServer::Reply(200, body, "image/png"));
        return server_.baseUrl() + path;
    }
    // A key no earlier test of this process has used (the cache directory lives as long
    // as the process).
    static std::string freshKey(const std::string& stem) {
        static int counter = 0;
        return stem + "_" + std::to_string(++counter);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
    static std::size_t listenersFor(const std::string& url) {
        return pf::Director::getInstance()->getEventDispatcher()->getListenerCount(
            ImageDownloadManager::eventNameForUrl(url));
    }

    pf::test::LoopbackServer server_;
    pf::Scene* scene_ = nullptr;
};
