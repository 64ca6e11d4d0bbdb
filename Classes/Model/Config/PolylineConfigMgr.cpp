/*
 * Turns the line drawings of three JSON files into point lists with one colour each. init fills
 * table i from entry i of ReelWindowShape::all(), and get picks its table by the same index.
 * Tables that already hold lines are skipped, so init may be called again after a failure.
 */
#include "Model/Config/PolylineConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/FieldCursor.h"
#include "Model/Config/ReelWindowShape.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

// Keeps the low 8 bits: 255 stays 255, 256 becomes 0 and -1 becomes 255.
unsigned char channel(FieldCursor& color, const char* key) {
    return static_cast<unsigned char>(color.readInt(key) & 0xff);
}

PolylineConfig readPolyline(const rapidjson::Value& line) {
    PolylineConfig polyline;
    const rapidjson::Value* points = readArray(line, "points");
    if (!points) return polyline;
    polyline.points.reserve(points->Size());
    for (const rapidjson::Value& element : points->GetArray()) {
        FieldCursor fields(element);
        const rapidjson::Value* point = fields.readObject("point");
        pf::Vec2 position;
        if (point) {
            FieldCursor coordinates(*point);
            position.x = coordinates.readFloat("x");
            position.y = coordinates.readFloat("y");
        }
        // Added even when "point" is missing, so a line has as many points as the file has
        // elements.
        polyline.points.push_back(position);
        const rapidjson::Value* color = fields.readObject("color");
        // An element without a colour leaves the one set by an earlier element in place.
        if (!color) continue;
        FieldCursor channels(*color);
        // A braced list reads its elements left to right, in file order.
        polyline.color = pf::Color4B{channel(channels, "r"), channel(channels, "g"), channel(channels, "b"),
                                     channel(channels, "a")};
    }
    return polyline;
}

}  // namespace

bool PolylineConfigMgr::init() {
    const auto& shapes = ReelWindowShape::all();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Table& table = tables_[i];
        if (!table.empty()) continue;
        ConfigDocument file;
        if (!file.load(shapes[i].polylineFile)) {
            PF_ASSERT(false, "");
            return false;
        }
        const rapidjson::Value* resource = readObject(file.document(), "resource");
        const rapidjson::Value* lines = resource ? readArray(*resource, "lines") : nullptr;
        // A file that loads but has no "lines" array leaves its table empty without failing, so
        // the next init reads that file again.
        if (!lines) continue;
        for (rapidjson::SizeType index = 0; index < lines->Size(); ++index) {
            table[static_cast<int>(index) + 1] = readPolyline((*lines)[index]);
        }
    }
    return true;
}

const PolylineConfig& PolylineConfigMgr::get(int lineId, int rows, int reels) const {
    const int shape = ReelWindowShape::indexOf(rows, reels);
    // An unlisted shape such as 5 x 5 has index -1 and falls back to table 0, the 3 x 5 one.
    const Table& table = tables_[shape < 0 ? 0 : shape];
    const auto it = table.find(lineId);
    if (it != table.end()) return it->second;
    PF_ASSERT(false, "");
    return missing_;
}

PolylineConfigMgr* GetPolylineConfigMgr() {
    static PolylineConfigMgr manager;
    return &manager;
}
