#pragma once
// Reads the app-request list the Java part hands over as JSON text: each element of
// "data" becomes one request ("data", "from"."id", "from"."name", and the "id" up to its
// first "_"). Stateless; any thread.

#include <string>
#include <vector>

#include "Model/FBRequestInfo.h"

// Appends the requests of `json` to `requests`; none for an empty text. False (logged
// "NqueryFacebookRequest解析json出错:%d") when the text is not JSON.
bool parseFacebookRequests(const std::string& json, std::vector<FBRequestInfo>* requests);
