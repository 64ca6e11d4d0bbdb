#pragma once
// The run's trace: one JSON object a line for everything a player or a server could
// observe, in the order it happens, so two runs can be compared byte for byte. Every line
// has "frame" (the director's frame number: 0 for the first frame stepped, and for what
// happens before it), "kind" and "name", then the kind's own field:
//
//   kind      what happened                        name                          field
//   event     a custom event dispatched            the event name                -
//   request   an HTTP request sent                 its URL after the server base "body"
//   reply     a reply delivered to the game        as for its request            "status"
//   download  a file download finished or failed  its URL after the download base "ok"
//   java      a call into the Java part            the static method             "args"
//   sound     a sound or music started or stopped  the file                      "op"
//   scene     the running scene changed            its class                     -
//
// Nothing in a line depends on the wall clock, a port or a temporary path: a URL is named
// after the longest base it starts with (the bases noted so far; else after its host), a
// packaged sound by its path under the resources, and the writable directory in a text
// reads "<data>/".
//
// The platform records at its choke points (event dispatch, the HTTP client, the
// downloader, the audio players, the director's scene swap); the host installs the sink.
// With no sink every record call returns at once. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace pf {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Installs `sink`, which receives each line without its line break (empty: off).
    static void setSink(Sink sink);
    // Runs before each line is written and at the start of each frame, so what is recorded
    // outside the platform (the Java part's calls) is written in its place. Set by the host.
    static void setFlusher(std::function<void()> flusher);
    // True while a sink is installed.
    static bool enabled();

    // Notes a base of the game server's URLs (request and reply names).
    static void noteServerBase(const std::string& base);
    // Notes a base of the download URLs (download names; server bases are tried next).
    static void noteDownloadBase(const std::string& base);
    // The director, at the start of the step whose number from 0 is `frame`.
    static void beginFrame(std::uint64_t frame);

    static void event(const std::string& name);
    static void request(const std::string& url, const std::string& body);
    static void reply(const std::string& url, int status);
    static void download(const std::string& url, bool ok);
    // `argsJson` is the JSON array of the call's arguments, written as it stands.
    static void java(const std::string& method, const std::string& argsJson);
    static void sound(const std::string& file, const std::string& op);
    static void scene(const std::string& className);

    // The name of `url` in a line: after the longest noted base it starts with (download
    // bases first when `download`), else after its scheme and host.
    static std::string nameOf(const std::string& url, bool download);
    // The unqualified, demangled name of a class ("LoginScene").
    static std::string classNameOf(const std::type_info& type);
    // Forgets the sink, the flusher, the bases and the frame (tests).
    static void reset();
};

}  // namespace pf
