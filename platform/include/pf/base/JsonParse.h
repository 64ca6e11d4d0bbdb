#pragma once
// The one way the project turns outside JSON text (server replies, tables and
// configuration files, layouts, the Java part's answers, stored settings) into a
// rapidjson document. The parse is iterative, so the parser's own stack use does not
// grow with nesting, and a document nested deeper than kJsonDepthLimit arrays and
// objects is refused with kParseErrorTermination: what walks a document later
// (Accept and writers, recursive readers) then stays within a bounded depth too.
// Nothing else differs from rapidjson's default parse for a valid document.
// Stateless; safe from any thread.
//
// Usage:
//   rapidjson::Document document;
//   const rapidjson::ParseResult result = pf::parseJson(&document, body.data(), body.size());
//   if (!result) { log("...解析json出错:%d", static_cast<int>(result.Code())); return; }
//
// On failure `document` is left null: read nothing from it but the result.

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>

#include <cstddef>
#include <string>

namespace pf {

// Deepest nesting of arrays and objects accepted; real documents stay below 30.
constexpr unsigned kJsonDepthLimit = 512;

// Parses `length` bytes of UTF-8 text at `text` (no terminating zero needed).
rapidjson::ParseResult parseJson(rapidjson::Document* document, const char* text, std::size_t length);
rapidjson::ParseResult parseJson(rapidjson::Document* document, const std::string& text);
// Parses the zero-terminated `text` in place: strings of the document point into it,
// so `text` must outlive the document and is changed by the parse.
rapidjson::ParseResult parseJsonInsitu(rapidjson::Document* document, char* text);

}  // namespace pf
