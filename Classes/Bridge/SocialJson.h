#pragma once
// Reads the social network's JSON texts that the Java part hands to the natives: friend
// lists and the player's app requests. Every element of the array "data" gives one record,
// in order; none is skipped. A member that is missing reads as empty (text) or false, and
// so does one of another type (logged); an element that is not an object gives an empty
// record (logged); a root that is not an object, or a "data" that is not an array, gives
// no records (logged). Stateless; any thread.

#include <string>
#include <vector>

#include "Bridge/FBRequestInfo.h"
#include "Bridge/ThirdUserInfo.h"

class SocialJson {
public:
    // The friends of `json`: "id", "first_name", "last_name", "picture"."data"."url" and
    // "picture"."data"."is_silhouette" of each element. The empty text gives none. False,
    // after logging "<nativeName>解析json出错:<parser code>", when the text is not JSON.
    static bool parseFriends(const std::string& json, const char* nativeName,
                             std::vector<ThirdUserInfo>* friends);
    // The app requests of `json`: "data", "from"."id", "from"."name" and the part of "id"
    // before its first "_" (the whole id when it has none). The empty text gives none.
    // False, after logging "NqueryFacebookRequest解析json出错:<parser code>", when the text
    // is not JSON.
    static bool parseAppRequests(const std::string& json, std::vector<FBRequestInfo>* requests);
};
