#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Whether `format` is safe to fill with up to `maxConversions` int arguments: at most
// `maxLength` characters holding "%%" and at most `maxConversions` integer conversions (d, i,
// o, u, x, X with flags "-+ #0", a width and a precision of at most two digits each, no '*' and
// no length modifier). Text read from files must pass it before it reaches printf, since any
// other conversion (%s, %n, ...) would read or write memory that was never passed. When
// `conversions` is given it receives the number of integer conversions of a safe format.
bool isBoundedIntegerFormat(const std::string& format, int maxConversions, std::size_t maxLength,
                            int* conversions = nullptr);

}  // namespace engine
