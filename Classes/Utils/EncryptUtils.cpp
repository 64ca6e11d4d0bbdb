/*
 * Turns text into Base64 cipher text and back, with OpenSSL doing the cipher and codec work.
 * Encryption runs the cipher and then encodes its bytes; decryption decodes first, so malformed
 * Base64 never reaches the cipher. The overloads without a key hand the built-in key and vector to
 * the explicit ones. The pack password mixes an identifier with its own hash, sends the result
 * through the same encryption and then swaps two characters. A failed encryption or decryption
 * comes back as an empty string with a log line.
 */
#include "Utils/EncryptUtils.h"

#include <openssl/evp.h>
#include <xxhash.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "BuildSettings.h"
#include "pf/base/Log.h"

namespace {

// sizeof counts the terminating NUL, so 16 characters make 17.
static_assert(sizeof(ENCRYPT_AES_KEY) == 17, "ENCRYPT_AES_KEY must be 16 bytes");
static_assert(sizeof(ENCRYPT_AES_IV) == 17, "ENCRYPT_AES_IV must be 16 bytes");

constexpr std::size_t kBlockBytes = 16;
// Inputs above this are refused: the cipher and codec take an int length.
constexpr std::size_t kMaxInput = INT_MAX / 2;

// The array reference accepts exactly 17 chars, so text of another length does not compile. Only
// block.size() = 16 bytes are copied, which leaves the NUL behind.
EncryptUtils::Block blockOf(const char (&text)[17]) {
    EncryptUtils::Block block{};
    std::memcpy(block.data(), text, block.size());
    return block;
}

const unsigned char* bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(&text[0]); }

std::string toBase64(const std::string& data) {
    // Each started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a NUL,
    // hence the + 1. For 16 bytes that is 4 * 6 + 1 = 25, cut to 24 by the resize.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(bytes(text), bytes(data), static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The bytes of a Base64 text; false when it is not Base64 (a length that is not a
// multiple of 4 or a character outside the alphabet).
bool fromBase64(const std::string& text, std::string* data) {
    if (text.size() % 4 != 0 || text.size() > kMaxInput) return false;
    // Handled apart because the padding test below reads the last two characters, and size() - 2
    // would wrap around.
    if (text.empty()) {
        data->clear();
        return true;
    }
    data->assign(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(bytes(*data), bytes(text), static_cast<int>(text.size()));
    if (length < 0) return false;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here: "QQ=="
    // decodes to 3 bytes, minus 2 leaves "A".
    const std::size_t padding = text.compare(text.size() - 2, 2, "==") == 0 ? 2 : text.back() == '=' ? 1 : 0;
    data->resize(static_cast<std::size_t>(length) - padding);
    return true;
}

// AES-128-CBC with PKCS #7 padding over `input`; false when decryption finds a length that
// is not whole blocks or a padding that is not exactly n bytes of value n.
bool runCipher(bool encrypting, const std::string& input, const EncryptUtils::Block& key,
               const EncryptUtils::Block& iv, std::string* output) {
    if (input.size() > kMaxInput) return false;
    // The deleter frees the context on every return path below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                      encrypting ? 1 : 0) != 1)
        return false;
    // Padding can add a whole block: 16 bytes of input encrypt to 32.
    output->assign(input.size() + kBlockBytes, '\0');
    int written = 0;
    int last = 0;
    // Update writes the blocks it can complete, and Final continues right after them: it adds the
    // padding when encrypting, or checks and strips it when decrypting. The true length is
    // therefore the sum of both counts.
    if (EVP_CipherUpdate(context.get(), bytes(*output), &written, bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), bytes(*output) + written, &last) != 1)
        return false;
    output->resize(static_cast<std::size_t>(written + last));
    return true;
}

}  // namespace

std::string EncryptUtils::encrypt(const std::string& text) {
    return encrypt(text, blockOf(ENCRYPT_AES_KEY), blockOf(ENCRYPT_AES_IV));
}

std::string EncryptUtils::decrypt(const std::string& base64) {
    return decrypt(base64, blockOf(ENCRYPT_AES_KEY), blockOf(ENCRYPT_AES_IV));
}

std::string EncryptUtils::encrypt(const std::string& text, const Block& key, const Block& iv) {
    std::string cipherText;
    // An empty text is no failure: it becomes one block of padding, which is 24 characters of
    // Base64.
    if (!runCipher(true, text, key, iv, &cipherText)) {
        pf::log("EncryptUtils: cannot encrypt %zu bytes", text.size());
        return "";
    }
    return toBase64(cipherText);
}

std::string EncryptUtils::decrypt(const std::string& base64, const Block& key, const Block& iv) {
    std::string cipherText;
    if (!fromBase64(base64, &cipherText)) {
        pf::log("EncryptUtils: the cipher text is not Base64");
        return "";
    }
    std::string text;
    // An empty Base64 text decodes without error but fails here, since even an empty plain text
    // encrypts to one block.
    if (!runCipher(false, cipherText, key, iv, &text)) {
        pf::log("EncryptUtils: the cipher text is not whole blocks or its padding is broken");
        return "";
    }
    return text;
}

std::string EncryptUtils::getDefaultPackPassword() { return getPackPassword(APP_PACKAGE_ID); }

std::string EncryptUtils::getPackPassword(const std::string& identifier) {
    const XXH32_hash_t hash = XXH32(identifier.data(), identifier.size(), 0);
    std::string mixed(identifier.size(), '\0');
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        const auto byte = static_cast<unsigned char>(identifier[i]);
        // The shift is 0 to 3 bits, not whole bytes, so the four mask bytes overlap: a hash of
        // 0x1B4 gives B4, DA, 6D, 36 and then starts again at B4.
        mixed[i] = static_cast<char>(byte ^ static_cast<unsigned char>(hash >> (i % 4)));
    }
    std::string password = encrypt(mixed);
    // These swaps cannot be undone, as "a" and "Z" are Base64 characters too, so the password is
    // not input for decrypt. A "+" stays as it is.
    std::replace(password.begin(), password.end(), '/', 'a');
    std::replace(password.begin(), password.end(), '=', 'Z');
    return password;
}
