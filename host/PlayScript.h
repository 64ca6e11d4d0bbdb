#pragma once
// A play script: lines of commands that drive the game like a player.
//
//   tap NAME | tap #TAG     touch began and ended at the centre of the visible, enabled,
//                           touch-enabled widget of that name (numeric tag) in the running
//                           scene; the topmost when several match; waits until there is one
//   touch NAME | touch #TAG touch began and ended at the centre of the topmost visible node of
//                           that name (tag), whether or not it takes touches: what a finger on
//                           a greyed or disabled widget reaches; waits until there is one
//   wait NAME | wait #TAG   until a visible node of that name (tag) exists
//   wait-scene CLASS        until the running scene is of that class
//   wait-event EVENT        until that custom event is dispatched
//   frames N                let N frames pass
//   back                    the back key (press and release)
//   java NATIVE ARG...      call a native of the Java stand-in, as the Java part would
//   dump | dump NAME|#TAG   print the running scene's tree, or the subtree of the first
//                           node of that name (tag) in tree order
//   enter SCENE_ID          what a lobby machine tile does for a ready machine: send
//                           "enterscene" and open the loading scene with the reply; waits
//                           for the reply (fails when the server refuses)
//   leave                   what the in-game home button does: leave the running machine
//                           through the loading scene back to the lobby
//   count-spins             from now on, log one line per finished spin (stake, win, gold)
//   wait-spins N            until N spins have finished since count-spins (the time-out
//                           counts from the spin cycle's last step: a start, the reels
//                           stopped, the next spin allowed), then log the summary
//   quit                    stop the run
// Blank lines and lines starting with "--" are ignored.

#include <optional>
#include <string>
#include <vector>

struct PlayCommand {
    enum class Kind {
        Tap,
        Touch,
        Wait,
        WaitScene,
        WaitEvent,
        Frames,
        Back,
        Java,
        Dump,
        Enter,
        Leave,
        CountSpins,
        WaitSpins,
        Quit
    };
    Kind kind = Kind::Quit;
    std::string target;  // widget or node name, class, event or native name
    int tag = -1;        // for "#TAG" targets
    bool byTag = false;
    long count = 0;                 // frames, spins, or the machine id of "enter"
    std::vector<std::string> args;  // java arguments
    int line = 0;                   // line number in the script, for messages
    std::string text;               // the line as written
};

class PlayScript {
public:
    // Parses the script text; on an error returns nullopt with `error` naming the line.
    static std::optional<std::vector<PlayCommand>> parse(const std::string& text, std::string& error);
    // Reads and parses a script file.
    static std::optional<std::vector<PlayCommand>> load(const std::string& path, std::string& error);
};
