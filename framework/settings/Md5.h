#pragma once

#include <string>

namespace framework {

// The MD5 digest of the bytes of `text` as 32 lowercase hexadecimal digits; an empty string
// (logged) if the digest can not be computed.
std::string md5(const std::string& text);

}  // namespace framework
