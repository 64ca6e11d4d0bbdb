#pragma once
// One table file read by the rules every configuration table shares: the whole file as
// text through the search paths (and resource packs), parsed in place into one JSON
// document whose root must be an object. Also walks the keyed rows "1", "2", ... of such
// a root. Main thread; the document lives as long as this object.

#include <rapidjson/document.h>

#include <string>

class ConfigDocument {
public:
    // Reads and parses `path`. A missing or unreadable file reads as the empty text. On a
    // parse error logs "解析json出错:%d,config name = %s" (error code, path); a root that is
    // not an object is logged too. Either way returns false and the caller reports the
    // failed assertion, so the assertion names the caller.
    bool load(const std::string& path);
    // The parsed document (an object after load() returned true). Its strings point into
    // this object's text buffer.
    rapidjson::Document& document() { return document_; }

    // Member `id` (in decimal, no leading zeros) of `object`, or null. `hint` is the member
    // index where a file written in order keeps it, tried before the name search, so a
    // walk over ordered rows costs one comparison per row.
    static const rapidjson::Value* findIdMember(const rapidjson::Value& object, int id, unsigned hint);
    // Calls visit(id, row) for the members "1", "2", ... of `object`, in that order, up to
    // the first number that is not a member; members after a gap or with other names are
    // not visited.
    template <class Visit>
    static void forEachKeyedRow(const rapidjson::Value& object, Visit&& visit) {
        for (int id = 1;; ++id) {
            const rapidjson::Value* row = findIdMember(object, id, static_cast<unsigned>(id - 1));
            if (!row) return;
            visit(id, *row);
        }
    }

private:
    std::string text_;  // parse buffer; the document's strings point into it
    rapidjson::Document document_;
};
