// The exports of libqinglan.so: one exchange with the parse service per call, the answer read
// into the calling thread's last result, kept until that thread's next call or its end.

#include "resolver/qinglan.h"

#include "resolver/answer_reading.h"
#include "resolver/http_exchange.h"
#include "resolver/request_address.h"

#include <curl/curl.h>

#include <string>

#ifndef QINGLAN_PARSE_HOST
#error "QINGLAN_PARSE_HOST must name the parse service's host"
#endif

namespace {

#ifdef QINGLAN_SHORT_TIMEOUTS
// Test builds only: a silent service is given up after 3 s instead of half a minute.
constexpr Resolver::ExchangeLimits Limits{2'000, 3'000, 4u << 20};
#else
constexpr Resolver::ExchangeLimits Limits{};
#endif

// Each thread's own last result, released when the thread ends. glibc keeps a dlclose'd
// library loaded until every thread holding one of these has ended, so that release never
// runs in unmapped code.
thread_local std::string lastResult;

__attribute__((constructor)) void OnLoad()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

__attribute__((destructor)) void OnUnload()
{
    curl_global_cleanup();
}

// One exchange with the service; read turns its body into the calling thread's last result.
template <typename Read>
const char *Ask(const char *pageAddress, Read read)
{
    try {
        const std::string address =
            Resolver::BuildRequestAddress(QINGLAN_PARSE_HOST, pageAddress ? pageAddress : "");
        std::string result = read(Resolver::FetchBody(address, Limits));
        // A swap, not a move: a move into a string that holds a heap buffer keeps that buffer
        // for a short result; swapped out, the previous text is released here.
        lastResult.swap(result);
        return lastResult.c_str();
    } catch (...) {
        // Out of memory: the empty text, and the previous result stays valid.
        return "";
    }
}

}  // namespace

extern "C" const char *qinglan(const char *pageAddress)
{
    return Ask(pageAddress, [](const std::string &body) { return Resolver::ReadAnswer(body); });
}

extern "C" const char *qinglan_answer(const char *pageAddress)
{
    return Ask(pageAddress, [](const std::string &body) { return body.substr(0, body.find('\0')); });
}
