#pragma once
// Request-signing helpers: the sorted name=value text of a set of pairs and the MD5 digest
// in hexadecimal (OpenSSL's libcrypto). Nothing in the game signs requests yet.
// Stateless; any thread.

#include <cstddef>
#include <map>
#include <string>

// Whether `a` sorts before `b` in ascending byte order.
bool cmp(const std::string& a, const std::string& b);
// The pairs as "name=value" joined by "&", names in ascending byte order (by cmp):
// {b=2, a=1} gives "a=1&b=2". No escaping.
std::string mapToString(const std::map<std::string, std::string>& pairs);
// The 32 lower-case hexadecimal digits of the MD5 digest of `length` bytes at `data`.
std::string md5_encode(const void* data, std::size_t length);
// The request signature of `pairs`: always the empty text.
std::string XKWVMD5EncryptWithMap(const std::map<std::string, std::string>& pairs);
