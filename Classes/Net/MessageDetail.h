#pragma once
// The record of one command request sent through HttpMessageHandler: what to send again
// after a lost connection, and the busy-indicator share the request holds. Copied and
// moved member-wise. Main thread only.

#include <cstdint>
#include <limits>
#include <string>

class MessageDetail {
public:
    // hudTime of a request sent without busy indicator: the indicator is never due.
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    // When the delayed indicator is due, in milliseconds of TimeUtil time; 0 = nothing
    // pending (shown already, or at once); kNever = sent without indicator.
    std::uint64_t hudTime = 0;
    // Give the indicator share back when the reply arrives.
    bool hideHudOnReply = false;
    // The request's tag (its URL): replies find their record by it.
    std::string key;
    // The command URL.
    std::string url;
    // The command's own body, without the common parameters.
    std::string params;
    // The delay the sender gave, in seconds (below 0: no indicator).
    float hudDelay = 0;
    // Fade the indicator in when it is shown at once.
    bool fadeHud = false;
    // True once this request's indicator share has been taken (at once or when due).
    bool hudShown = false;
    // The indicator's share generation of that share (BusyIndicator::releaseShare).
    std::uint64_t hudGeneration = 0;

    // True for a request sent without busy indicator (sendHttpMessage).
    bool sentWithoutHud() const { return hudTime == kNever; }
};
