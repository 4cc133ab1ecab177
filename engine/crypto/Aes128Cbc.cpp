/*
 * Encrypts and decrypts whole blocks with AES-128 in CBC mode through libcrypto's EVP interface.
 * Both public methods go to `run`, which differs between them by the direction flag and the word
 * in the log. It checks the length, sets up a fresh context, feeds the input piece by piece into
 * an output sized in advance, and checks the final count. No state outlives a call.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// libcrypto takes lengths as int: larger inputs go through in pieces of this many bytes
// (a whole number of blocks, so that CBC chaining carries on unchanged).
constexpr std::size_t kMaxPiece = (INT_MAX / 2) & ~(Aes128Cbc::kBlockSize - 1);

bool run(bool encrypting, std::span<const unsigned char> input, const Aes128Cbc::Key& key,
         const Aes128Cbc::Iv& iv, std::vector<unsigned char>& output) {
    const char* what = encrypting ? "encrypt" : "decrypt";
    // Cleared before the checks, so the early failures leave no stale bytes. `input` must not view
    // this vector's storage, which is overwritten before `input` is read.
    output.clear();
    if (input.size() % Aes128Cbc::kBlockSize != 0) {
        log("Aes128Cbc: cannot %s %zu bytes: not a multiple of %zu", what, input.size(),
            Aes128Cbc::kBlockSize);
        return false;
    }
    if (input.empty()) {
        return true;
    }

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                          encrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        log("Aes128Cbc: cannot set up the cipher to %s", what);
        return false;
    }

    // Without padding the output is as long as the input, so one resize gives libcrypto room for
    // all pieces.
    output.resize(input.size());
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < input.size(); offset += kMaxPiece) {
        const std::size_t piece = std::min(kMaxPiece, input.size() - offset);
        int pieceWritten = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + written, &pieceWritten,
                             input.data() + offset, static_cast<int>(piece)) != 1) {
            log("Aes128Cbc: failed to %s", what);
            output.clear();
            return false;
        }
        written += static_cast<std::size_t>(pieceWritten);
    }
    int finalWritten = 0;
    // With padding off, the final step fails if a partial block is left; comparing the total with
    // the input length also catches a short result.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1 ||
        written + static_cast<std::size_t>(finalWritten) != input.size()) {
        log("Aes128Cbc: failed to finish the %s", what);
        output.clear();
        return false;
    }
    return true;
}

}  // namespace

bool Aes128Cbc::encrypt(std::span<const unsigned char> plain, const Key& key, const Iv& iv,
                        std::vector<unsigned char>& cipher) {
    return run(true, plain, key, iv, cipher);
}

bool Aes128Cbc::decrypt(std::span<const unsigned char> cipher, const Key& key, const Iv& iv,
                        std::vector<unsigned char>& plain) {
    return run(false, cipher, key, iv, plain);
}

}  // namespace engine
