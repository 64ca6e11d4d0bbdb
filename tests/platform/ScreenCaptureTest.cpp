#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

#include "FrameFixture.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/ScreenCapture.h"
#include "pf/scene/Scheduler.h"

namespace {

using pf::CaptureStandIn;

// Reads four bytes starting at `at`, which must all lie inside the string. The cast to uint8_t
// comes first because char may be signed, and a byte such as 0x89 would otherwise fill the upper
// bits with ones. Bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

struct Png {
    // The defaults describe a file without an IHDR chunk: size 0 and a colour type that no PNG
    // has.
    std::uint32_t width = 0, height = 0;
    int colourType = -1;
    std::string pixels;  // inflated scanlines
    bool crcsValid = true;
};

// Walks the chunks, checks every CRC and inflates the image data.
Png readPng(const std::string& file) {
    // Failures are reported with EXPECT because ASSERT needs a function returning void.
    Png png;
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string compressed;
    // A chunk is length (4), type (4), data and CRC (4), so 12 bytes is the smallest and `at`
    // moves on by 12 + length. The walk starts behind the 8-byte signature.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian32(file, at);
        const std::string type = file.substr(at + 4, 4);
        const std::string data = file.substr(at + 8, length);
        const auto* typed = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        // The CRC covers the type and the data but not the length field, hence the start at `at` +
        // 4 and the size of length + 4.
        if (crc32(0L, typed, length + 4) != bigEndian32(file, at + 8 + length)) png.crcsValid = false;
        if (type == "IHDR") {
            png.width = bigEndian32(data, 0);
            png.height = bigEndian32(data, 4);
            png.colourType = data[9];
        }
        // The compressed stream may be split over several IDAT chunks, so they are joined before
        // inflating.
        if (type == "IDAT") compressed += data;
        at += 12 + length;
    }
    // A scanline is one filter byte plus one byte per pixel, which fits 8-bit grey: 4 × 2 pixels
    // take 10 bytes. Longer data makes uncompress fail, and shorter data is caught by the size
    // check after it.
    uLongf size = (png.width + 1) * png.height;
    png.pixels.assign(size, '\0');
    EXPECT_EQ(
        uncompress(reinterpret_cast<Bytef*>(png.pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())),
        Z_OK);
    EXPECT_EQ(size, (png.width + 1) * png.height);
    return png;
}

class ScreenCaptureTest : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        CaptureStandIn::reset();
    }
    void TearDown() override {
        // Clears the static state while the fixture still exists, since callbacks from recorder()
        // hold `this`.
        CaptureStandIn::reset();
        FrameFixture::TearDown();
    }
    // A callback that records "ok|path@step".
    std::function<void(bool, const std::string&)> recorder() {
        return [this](bool ok, const std::string& path) {
            results_.push_back(std::string(ok ? "ok|" : "fail|") + path + "@" + std::to_string(frame()));
        };
    }
    std::string writable() const { return pf::FileUtils::getInstance()->getWritablePath(); }

    std::vector<std::string> results_;
};

TEST_F(ScreenCaptureTest, WritesAGreyPngOfTheVisibleSizeNextStep) {
    pf::utils::captureScreen(recorder(), "will_share.png");
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(CaptureStandIn::pendingCount(), 1u);
    step();
    ASSERT_EQ(results_, std::vector<std::string>{"ok|" + writable() + "will_share.png@1"});
    const Png png = readPng(pf::FileUtils::getInstance()->getStringFromFile(writable() + "will_share.png"));
    const pf::Size visible = director()->getVisibleSize();
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(visible.width));
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(visible.height));
    EXPECT_EQ(png.colourType, 0);
    EXPECT_TRUE(png.crcsValid);
    ASSERT_FALSE(png.pixels.empty());
    // Index 0 is the filter byte of the first row, so index 1 is the first pixel. The loop then
    // expects that value everywhere except in the filter bytes.
    const char grey = png.pixels[1];
    EXPECT_NE(grey, '\0');
    for (std::size_t i = 0; i < png.pixels.size(); ++i) {
        const bool filterByte = i % (png.width + 1) == 0;
        ASSERT_EQ(png.pixels[i], filterByte ? '\0' : grey) << i;
    }
}

TEST_F(ScreenCaptureTest, RequestDuringAStepIsHandledInTheNextVisitPhase) {
    std::vector<std::string> order;
    // The timer fires in step 1 and asks for the capture there. The callback comes in step 2,
    // after that step's update, and not within the step that made the request.
    director()->getScheduler()->scheduleOnce(
        [&](float) {
            pf::utils::captureScreen(
                [&](bool, const std::string&) { order.push_back("capture@" + std::to_string(frame())); },
                "in-step.png");
        },
        this, 0, "capture");
    director()->getScheduler()->scheduleUpdate(
        this, 0, false, [&](float) { order.push_back("update@" + std::to_string(frame())); });
    step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"update@1", "update@2", "capture@2"}));
    // The update captures the local vector by reference, so it has to be removed before the test
    // returns.
    director()->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(ScreenCaptureTest, FailuresReportFalseWithThePath) {
    // The failing request is queued first, which shows that it neither blocks the next one nor
    // changes the order of the reports.
    pf::utils::captureScreen(recorder(), "no/such/dir/shot.png");
    pf::utils::captureScreen(recorder(), "fine.png");
    step();
    EXPECT_EQ(results_, (std::vector<std::string>{"fail|" + writable() + "no/such/dir/shot.png@1",
                                                  "ok|" + writable() + "fine.png@1"}));
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(writable() + "no/such/dir/shot.png"));

    results_.clear();
    CaptureStandIn::failNext();  // the next capture handled fails, only that one
    pf::utils::captureScreen(recorder(), "forced2.png");
    pf::utils::captureScreen(recorder(), "fine2.png");
    step();
    EXPECT_EQ(results_, (std::vector<std::string>{"fail|" + writable() + "forced2.png@2",
                                                  "ok|" + writable() + "fine2.png@2"}));
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(writable() + "forced2.png"));
}

}  // namespace
