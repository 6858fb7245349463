// libFuzzer target: any page address becomes one query value that a service decoding its
// query once reads back byte for byte, and that cannot cut the request short.

#include "resolver/request_address.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char *>(data), size);
    const std::string escaped = Resolver::EscapePageAddress(page);
    std::string decoded;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        // Nothing that ends the value, the query, the request line or the head.
        if (c == '&' || c == '#' || c == '+' || c == ' ' || static_cast<unsigned char>(c) <= 0x20
            || static_cast<unsigned char>(c) >= 0x7f)
            __builtin_trap();
        if (c != '%') {
            decoded += c;
            continue;
        }
        if (i + 2 >= escaped.size())
            __builtin_trap();
        const int high = HexValue(escaped[i + 1]), low = HexValue(escaped[i + 2]);
        if (high < 0 || low < 0)
            __builtin_trap();
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (decoded != page)
        __builtin_trap();
    const std::string request = Resolver::BuildRequestAddress("127.0.0.1:27878", page);
    if (request != "http://127.0.0.1:27878/getFlv.php?url=" + escaped)
        __builtin_trap();
    return 0;
}
