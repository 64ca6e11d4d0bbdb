/*
 * Turns application activity into JSON lines and hands them to a sink; without a sink nothing is
 * recorded. The entry points shorten URLs and paths to names that don't depend on the server or
 * install location, and record adds the current frame number. Ahead of each record and each frame
 * change an optional flusher runs, so that whatever it records comes out first and under the frame
 * still current.
 */
#include "pf/base/Trace.h"

#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "pf/base/Config.h"

namespace pf {

namespace {

struct TraceState {
    Trace::Sink sink;
    std::function<void()> flusher;
    std::set<std::string> serverBases;
    std::set<std::string> downloadBases;
    std::uint64_t frame = 0;
    // Set while the flusher runs, so that records made by the flusher itself don't start it again.
    bool flushing = false;
};

TraceState& state() {
    static TraceState s;
    return s;
}

void flush() {
    TraceState& s = state();
    if (!s.flusher || s.flushing) return;
    s.flushing = true;
    s.flusher();
    s.flushing = false;
}

// `text` with the writable directory written as "<data>/".
std::string neutral(std::string text) {
    const std::string& data = config().writablePath;
    if (data.empty()) return text;
    // The search resumes behind the 7 characters of "<data>/", so inserted text is never scanned
    // again. The replacement ends in a slash, so with the directory "/d/" the text "/d/a.txt"
    // becomes "<data>/a.txt".
    for (std::size_t at = text.find(data); at != std::string::npos; at = text.find(data, at + 7))
        text.replace(at, data.size(), "<data>/");
    return text;
}

// The longest base of `bases` that `url` starts with, or "".
std::string longestBase(const std::set<std::string>& bases, const std::string& url) {
    std::string found;
    // Where one base is the start of another, the more specific one wins: with "a/" and "a/b/",
    // the text "a/b/c" yields "a/b/".
    for (const std::string& base : bases)
        if (base.size() > found.size() && url.compare(0, base.size(), base) == 0) found = base;
    return found;
}

std::string afterHost(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? std::string() : url.substr(path + 1);
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& writer, const std::string& text) {
    // The explicit length keeps text with embedded null characters whole.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes one line: frame, kind, name, then what `extra` adds.
void record(const char* kind, const std::string& name, const std::function<void(Writer&)>& extra = {}) {
    if (!Trace::enabled()) return;
    // Must run before the line is built, so that records made by the flusher precede this one.
    flush();
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("frame");
    writer.Uint64(state().frame);
    writer.Key("kind");
    writer.String(kind);
    writer.Key("name");
    writeString(writer, neutral(name));
    if (extra) extra(writer);
    writer.EndObject();
    state().sink(std::string(buffer.GetString(), buffer.GetSize()));
}

void noteBase(std::set<std::string>& bases, const std::string& base) {
    // Bases are dropped while tracing is off, so the sink has to be set before they are noted.
    if (Trace::enabled() && !base.empty()) bases.insert(base);
}

}  // namespace

void Trace::setSink(Sink sink) { state().sink = std::move(sink); }

void Trace::setFlusher(std::function<void()> flusher) { state().flusher = std::move(flusher); }

bool Trace::enabled() { return static_cast<bool>(state().sink); }

void Trace::noteServerBase(const std::string& base) { noteBase(state().serverBases, base); }

void Trace::noteDownloadBase(const std::string& base) { noteBase(state().downloadBases, base); }

void Trace::beginFrame(std::uint64_t frame) {
    if (!enabled()) return;
    // Flushed before the number changes, so the flusher's records still carry the old frame.
    flush();
    state().frame = frame;
}

void Trace::event(const std::string& name) { record("event", name); }

void Trace::request(const std::string& url, const std::string& body) {
    // record checks this too; asking here spares the base lookup when tracing is off.
    if (!enabled()) return;
    record("request", nameOf(url, false), [&body](Writer& writer) {
        writer.Key("body");
        writeString(writer, neutral(body));
    });
}

void Trace::reply(const std::string& url, int status) {
    if (!enabled()) return;
    record("reply", nameOf(url, false), [status](Writer& writer) {
        writer.Key("status");
        writer.Int(status);
    });
}

void Trace::download(const std::string& url, bool ok) {
    if (!enabled()) return;
    record("download", nameOf(url, true), [ok](Writer& writer) {
        writer.Key("ok");
        writer.Bool(ok);
    });
}

void Trace::java(const std::string& method, const std::string& argsJson) {
    if (!enabled()) return;
    record("java", method, [&argsJson](Writer& writer) {
        writer.Key("args");
        const std::string args = neutral(argsJson);
        // Raw text goes into the line unchecked, so argsJson must itself be valid JSON or the
        // whole line is broken.
        writer.RawValue(args.data(), args.size(), rapidjson::kArrayType);
    });
}

void Trace::sound(const std::string& file, const std::string& op) {
    if (!enabled()) return;
    const std::string& res = config().resourceRoot;
    // Files below the resource root are named relative to it; others keep their path.
    const bool packaged = !res.empty() && file.compare(0, res.size(), res) == 0;
    record("sound", packaged ? file.substr(res.size()) : file, [&op](Writer& writer) {
        writer.Key("op");
        writeString(writer, op);
    });
}

void Trace::scene(const std::string& className) { record("scene", className); }

std::string Trace::nameOf(const std::string& url, bool download) {
    std::string base = download ? longestBase(state().downloadBases, url) : std::string();
    // Downloads try their own bases first and fall back on the server bases; a URL that matches
    // neither loses only its scheme and host.
    if (base.empty()) base = longestBase(state().serverBases, url);
    return base.empty() ? afterHost(url) : url.substr(base.size());
}

std::string Trace::classNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so it has to be given back with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps the part behind the last "::", so "pf::Scene" becomes "Scene".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Also drops the sink, so tracing stays off until a new one is set, and the bases must be noted
// again.
void Trace::reset() { state() = TraceState(); }

}  // namespace pf
