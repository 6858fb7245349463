#pragma once
// Reading the parse service's answer: from the raw body to the direct media address.

#include <string>
#include <string_view>

namespace Resolver {

// The media types an answer must mention before an address is taken from it, in test order.
inline constexpr std::string_view MediaMarkers[] = {"mp4", "flv", "pfv", "f4v", "flv?key", ".flv"};

// The direct media address in a raw answer body, or "" when it names none: the body up to
// its first zero byte must mention a media marker (case-sensitively) and must not begin with
// an address; the result is the first address, "http://" or "https://", with the text after
// its scheme up to the next address of either scheme or the end, cut before its first
// double quote.
std::string ReadAnswer(std::string_view body);

}  // namespace Resolver
