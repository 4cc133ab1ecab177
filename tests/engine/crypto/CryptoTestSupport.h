#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace cryptotest {

// Bytes from a hexadecimal text ("6bc1be..."), for writing published test vectors.
inline std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A fixture that collects the lines written through engine::log during a test.
using LogFixture = testsupport::LogCapture;

}  // namespace cryptotest
