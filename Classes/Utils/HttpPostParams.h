#pragma once
// Request bodies for the game server, encoded as application/x-www-form-urlencoded.

#include <string>
#include <utility>
#include <vector>

// One name=value pair of a request body, and the ordered pairs of one body.
using HttpPostParam = std::pair<std::string, std::string>;
using HttpPostParamList = std::vector<HttpPostParam>;

// `text` encoded for a form body: A-Z a-z 0-9 - . _ ~ unchanged, space as "+", every
// other byte (UTF-8 byte by byte) as "%XX" in upper case. "a&c=9" -> "a%26c%3D9".
std::string UrlEncodeFormValue(const std::string& text);

// "name1=value1&name2=value2..." in the given order, each name and value encoded with
// UrlEncodeFormValue. No pairs give the empty text; an empty value gives "name=".
// Call as BuildHttpPostParams({{"sceneId", "3"}, {"fieldID", "1"}}).
std::string BuildHttpPostParams(const HttpPostParamList& params);
