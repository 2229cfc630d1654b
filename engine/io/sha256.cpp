/*
 * Hashes text with Mbed TLS and spells the digest in hex, the returning form going through the one
 * that fills a caller's string.
 */
#include "engine/io/sha256.hpp"

#include <mbedtls/sha256.h>

namespace engine {

std::string Sha256Hex(std::string_view text) {
    std::string out;
    Sha256Hex(text, out);
    return out;
}

void Sha256Hex(std::string_view text, std::string& out) {
    unsigned char digest[32];
    // The last argument picks SHA-256 over SHA-224.
    mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, 0);
    static const char* hex = "0123456789abcdef";
    out.clear();
    for (unsigned char byte : digest) {
        // High half first: byte 0x3a becomes "3a".
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 15]);
    }
}

}  // namespace engine
