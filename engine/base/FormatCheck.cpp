/*
 * Walks a printf format once, matching what follows each percent sign against a second percent
 * sign or, in order, flags, width, precision and one integer letter, and gives up at the first
 * mismatch.
 */
#include "engine/base/FormatCheck.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {
constexpr std::size_t kMaxFieldDigits = 2;
constexpr const char* kIntegerConversions = "diouxX";
constexpr const char* kFormatFlags = "-+ #0";
}  // namespace

bool isBoundedIntegerFormat(const std::string& format, int maxConversions, std::size_t maxLength,
                            int* conversions) {
    if (format.size() > maxLength) {
        return false;
    }
    // Skips the digits at `i`; false when there are more than kMaxFieldDigits.
    auto skipDigits = [&format](std::size_t& i) {
        std::size_t digits = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            ++i;
            ++digits;
        }
        // The whole run of digits is skipped before it is judged; an empty run passes, since width
        // and precision are optional.
        return digits <= kMaxFieldDigits;
    };
    int found = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            continue;
        }
        while (i < format.size() && std::strchr(kFormatFlags, format[i]) != nullptr) {
            ++i;
        }
        if (!skipDigits(i)) {
            return false;
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!skipDigits(i)) {
                return false;
            }
        }
        // A format that ends inside a conversion, such as "%5", fails here, and so does "%ld", as
        // l is no integer letter. With a limit of 1, the second conversion of "%d/%d" is refused.
        if (i >= format.size() || std::strchr(kIntegerConversions, format[i]) == nullptr ||
            ++found > maxConversions) {
            return false;
        }
    }
    if (conversions != nullptr) {
        *conversions = found;
    }
    return true;
}

}  // namespace engine
