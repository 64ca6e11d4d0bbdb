/*
 * Queues screen captures and completes them in a visit phase of a later step. captureScreen stores
 * the callback, path and current step and adds handleDue as a task; handleDue writes a plain grey
 * PNG of the visible size and reports the outcome. The queue and a flag that forces one failure
 * live in a single shared state.
 */
#include "pf/graphics/ScreenCapture.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/scene/Director.h"
#include "pf/scene/VisitPhase.h"

namespace pf {
namespace {

constexpr unsigned char kGrey = 0x80;
const char* const kTaskName = "screenCapture";

using Callback = std::function<void(bool, const std::string&)>;

struct Request {
    Callback callback;
    std::string fullPath;
    std::uint64_t step;  // handled in the first visit phase of a later step
};

struct CaptureState {
    std::vector<Request> pending;
    bool failNext = false;
};

CaptureState& state() {
    static CaptureState s;
    return s;
}

// Most significant byte first, as PNG requires: 320 becomes 00 00 01 40.
void putBigEndian32(std::vector<unsigned char>* out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<unsigned char>(v >> shift));
}

// Length, type, data, CRC of type and data.
void putChunk(std::vector<unsigned char>* out, const char* type, const std::vector<unsigned char>& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // The stored length counts only the data, but the CRC also covers the four type bytes, so
    // their position is kept.
    const std::size_t typeAt = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out->data() + typeAt, static_cast<uInt>(4 + data.size()));
    putBigEndian32(out, static_cast<std::uint32_t>(crc));
}

bool writeCapture(const std::string& fullPath) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const auto png = CaptureStandIn::encodeGreyPng(static_cast<int>(std::lround(visible.width)),
                                                   static_cast<int>(std::lround(visible.height)));
    // An empty result means a size that rounds to zero or less, or failed compression.
    if (png.empty()) return false;
    return FileUtils::getInstance()->writeDataToFile(std::vector<std::uint8_t>(png.begin(), png.end()),
                                                     fullPath);
}

// Visit-phase task: handles the requests of earlier steps, in request order.
void handleDue() {
    CaptureState& s = state();
    const std::uint64_t now = Director::getInstance()->getTotalFrames();
    std::vector<Request> due;
    // Requests are appended with the current step, so those that are due form the front of the
    // queue.
    auto split = s.pending.begin();
    while (split != s.pending.end() && split->step < now) ++split;
    due.assign(std::make_move_iterator(s.pending.begin()), std::make_move_iterator(split));
    // Due requests leave the queue before any callback runs, because a callback may call
    // captureScreen and grow the vector. Its new request carries the current step and so waits for
    // a later one.
    s.pending.erase(s.pending.begin(), split);
    for (Request& r : due) {
        const bool forcedFailure = s.failNext;
        // Cleared before the callback, so one call to failNext fails one request and a callback
        // can set it again.
        s.failNext = false;
        const bool ok = !forcedFailure && writeCapture(r.fullPath);
        if (!ok) log("capture: cannot write %s", r.fullPath.c_str());
        if (r.callback) r.callback(ok, r.fullPath);
    }
}

}  // namespace

namespace utils {

void captureScreen(std::function<void(bool ok, const std::string& fullPath)> callback,
                   const std::string& filename) {
    const bool absolute = !filename.empty() && filename[0] == '/';
    // Only a leading '/' makes a path absolute; other names go under the writable path.
    const std::string fullPath = absolute ? filename : FileUtils::getInstance()->getWritablePath() + filename;
    state().pending.push_back({std::move(callback), fullPath, Director::getInstance()->getTotalFrames()});
    VisitPhase::addTask(kTaskName, handleDue, VisitPhase::CAPTURE_ORDER);
}

}  // namespace utils

void CaptureStandIn::failNext() { state().failNext = true; }

std::size_t CaptureStandIn::pendingCount() { return state().pending.size(); }

// Drops waiting requests without calling their callbacks.
void CaptureStandIn::reset() {
    state().pending.clear();
    state().failNext = false;
}

std::vector<unsigned char> CaptureStandIn::encodeGreyPng(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> png(kSignature, kSignature + 8);
    std::vector<unsigned char> header;
    putBigEndian32(&header, static_cast<std::uint32_t>(width));
    putBigEndian32(&header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit greyscale, deflate, no filter, no interlace
    putChunk(&png, "IHDR", header);
    const std::size_t row = 1 + static_cast<std::size_t>(width);  // filter byte "none", then pixels
    // Each row is one byte longer than the width. For 4 by 2 pixels row is 5, raw has 10 bytes,
    // and the loop below zeroes the filter bytes at 0 and 5.
    std::vector<unsigned char> raw(row * static_cast<std::size_t>(height), kGrey);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) raw[y * row] = 0;
    // compressBound gives the worst case for the buffer; compress2 then replaces packedSize with
    // the real length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);
    putChunk(&png, "IDAT", packed);
    putChunk(&png, "IEND", {});
    return png;
}

}  // namespace pf
