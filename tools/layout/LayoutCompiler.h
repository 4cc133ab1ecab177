#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The build-time compiler of layout sources: JSON text (docs/layout-format.md) to the binary
// layout format the runtime reader reads (engine/layout/LayoutFormat.h).
namespace layoutcompiler {

// Compiles `json` into `out`. On failure returns false, leaves `out` empty and appends to
// `errors` one message per problem, each starting with `sourceName` and naming the place:
// "name:line:column: ..." for malformed JSON, "name: /root/children/0/properties/scale: ..."
// (a JSON pointer) for a value the format does not allow.
bool compile(std::string_view json, const std::string& sourceName, std::vector<std::uint8_t>& out,
             std::vector<std::string>& errors);

}  // namespace layoutcompiler
