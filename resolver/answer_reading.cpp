#include "resolver/answer_reading.h"

#include <algorithm>
#include <utility>

namespace Resolver {

namespace {

constexpr std::string_view Schemes[] = {"http://", "https://"};

bool MentionsMediaType(std::string_view answer)
{
    return std::any_of(std::begin(MediaMarkers), std::end(MediaMarkers),
                       [answer](std::string_view marker) { return answer.find(marker) != answer.npos; });
}

// The first web address scheme at or after from: its position and the scheme itself.
std::pair<size_t, std::string_view> FindScheme(std::string_view answer, size_t from)
{
    std::pair<size_t, std::string_view> found{answer.npos, {}};
    for (std::string_view scheme : Schemes)
        if (const size_t at = answer.find(scheme, from); at < found.first)
            found = {at, scheme};
    return found;
}

}  // namespace

std::string ReadAnswer(std::string_view body)
{
    const std::string_view answer = body.substr(0, body.find('\0'));
    if (!MentionsMediaType(answer))
        return {};
    const auto [first, scheme] = FindScheme(answer, 0);
    // An answer without an address has nothing to give; one that begins with it is refused.
    if (first == answer.npos || first == 0)
        return {};
    const size_t start = first + scheme.size();
    const size_t next = FindScheme(answer, start).first;
    std::string_view piece = answer.substr(start, next == answer.npos ? answer.npos : next - start);
    // A scheme at the very end (the only piece is the text before it) or right before
    // another scheme names no address.
    if (piece.empty())
        return {};
    piece = piece.substr(0, piece.find('"'));
    std::string result;
    result.reserve(scheme.size() + piece.size());
    result.append(scheme).append(piece);
    return result;
}

}  // namespace Resolver
