#pragma once
// Text encryption: AES-128 in CBC mode with PKCS #7 padding (OpenSSL's libcrypto), the
// cipher text carried as Base64. The key and initialisation vector are build settings
// (ENCRYPT_AES_KEY, ENCRYPT_AES_IV: 16 printable ASCII bytes each). Nothing in the game
// calls it yet. Stateless; any thread.

#include <array>
#include <string>

class EncryptUtils {
public:
    // A 16-byte AES-128 key or initialisation vector.
    using Block = std::array<unsigned char, 16>;

    // The Base64 text of `text` padded to whole blocks (a whole block of 16 is added when
    // its length is a multiple of 16) and encrypted under the built-in key and vector.
    static std::string encrypt(const std::string& text);
    // The plain text of a Base64 cipher text of encrypt. The padding is checked in full:
    // text that is not Base64, not whole blocks or badly padded gives "" (logged).
    static std::string decrypt(const std::string& base64);
    // The same under an explicit key and vector.
    static std::string encrypt(const std::string& text, const Block& key, const Block& iv);
    static std::string decrypt(const std::string& base64, const Block& key, const Block& iv);

    // getPackPassword of the application's package identifier (build setting APP_PACKAGE_ID).
    static std::string getDefaultPackPassword();
    // A pack password made from `identifier`: each byte XOR the identifier's 32-bit xxHash
    // (seed 0) shifted right by the byte's index modulo 4 (low byte taken), encrypted, and
    // in the Base64 text every "/" turned into "a" and every "=" into "Z".
    static std::string getPackPassword(const std::string& identifier);
};
