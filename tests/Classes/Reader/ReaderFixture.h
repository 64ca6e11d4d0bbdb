#pragma once
// Fixture for reader tests: a temporary resource directory at the front of the search
// path, and the stock "ListViewReader" and "ImageViewReader" in place before and after
// each test.

#include "pf/files/FileUtils.h"
#include "pf/loader/ImageViewReader.h"
#include "pf/loader/ListViewReader.h"
#include "pf/loader/ObjectFactory.h"
#include "platform/FrameFixture.h"
#include "support/TestEnvironment.h"

class ReaderFixture : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        restoreStockListViewReader();
        savedPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(dir_.path(), true);
    }
    void TearDown() override {
        restoreStockListViewReader();
        pf::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        FrameFixture::TearDown();
    }

    static void restoreStockListViewReader() {
        auto* factory = pf::ObjectFactory::getInstance();
        factory->removeType("ListViewReader");
        factory->registerType("ListViewReader", [] { return pf::ListViewReader::getInstance(); });
        factory->removeType("ImageViewReader");
        factory->registerType("ImageViewReader", [] { return pf::ImageViewReader::getInstance(); });
    }

    pf::test::TempDir dir_;
    std::vector<std::string> savedPaths_;
};
