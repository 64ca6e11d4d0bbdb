#pragma once
// The "timeline" section of a layout file, parsed once and shared (immutable) by every
// ActionTimeline made from that file. Frames are counted at 60 per second of driven
// time at speed 1.

#include <array>
#include <string>
#include <vector>

namespace pf {

// What a track drives on each node whose action tag matches.
enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, COLOR };

// One key: position [x, y], scale s or [sx, sy], rotation, opacity, visible (1 or 0),
// colour [r, g, b]; unused components are 0.
struct TimelineKeyFrame {
    int frame = 0;
    std::array<float, 3> value{};
};

// Keys sorted by frame (a later key of an equal frame replaces the earlier one).
struct TimelineTrack {
    int actionTag = 0;
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKeyFrame> frames;
};

// A named frame range, both ends included.
struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    // Frame count: frames 0 .. duration - 1.
    int duration = 0;
    float speed = 1;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
};

}  // namespace pf
