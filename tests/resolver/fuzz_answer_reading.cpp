// libFuzzer target: any answer body is read without fault, and what comes out is either
// nothing or an address taken whole from the answer.

#include "resolver/answer_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const std::string result = Resolver::ReadAnswer(body);
    if (result.empty())
        return 0;
    const std::string_view answer = body.substr(0, body.find('\0'));
    const std::size_t first = std::min(answer.find("http://"), answer.find("https://"));
    bool mentionsMedia = false;
    for (std::string_view marker : Resolver::MediaMarkers)
        mentionsMedia = mentionsMedia || answer.find(marker) != answer.npos;
    // The result is the answer from its first address on, cut before a quote or the next one.
    const std::string_view rest = first == answer.npos ? std::string_view() : answer.substr(first);
    const std::size_t schemeLength = rest.starts_with("https://") ? 8 : 7;
    const bool wellFormed = mentionsMedia && first != answer.npos && first > 0 && rest.starts_with(result) &&
                            result.size() >= schemeLength && result.find('"') == result.npos &&
                            result.find("http://", 1) == result.npos && result.find("https://", 1) == result.npos;
    if (!wellFormed)
        __builtin_trap();
    return 0;
}
