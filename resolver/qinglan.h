#pragma once
// libqinglan.so: turns the address of a video page into the direct address of its media
// file by asking the parse service configured at build time (QINGLAN_PARSE_HOST).
//
// const char *qinglan(const char *pageAddress)
//   pageAddress: a zero-terminated UTF-8 text; a null pointer counts as "".
//   Result: the direct media address, or "" when the service named none; never null. The
//   text belongs to the library; each calling thread has its own, valid until the same
//   thread's next call of qinglan or until the library is unloaded: copy it, never free it.
//   A thread's last result is released when the thread ends. (glibc defers the unloading
//   of a dlclose'd library until every thread that called it has ended.)
//
// Each call is one blocking HTTP exchange with the service (at most 10 s to connect and
// 30 s in all). A call that runs out of time gives "", even when part of an answer had
// arrived; an answer the service broke off is read as far as it came. The library has no
// window system to ask, so it does not let the caller's queued window messages run during
// the call: a program with a user interface keeps it responsive by calling qinglan off its
// UI thread. Several threads may call it at once.
//
// const char *qinglan_answer(const char *pageAddress)
//   The same exchange, under the same bounds; the result is the service's whole answer (up
//   to its first zero byte), or "" when none came (an error status, a time-out). It shares
//   qinglan's per-thread result: valid until the same thread's next call of either routine.
//   The answer is what the service sent: a JSON object whose "url" is the media address,
//   with "audio", "headers" and "title" beside it (see parse_service/README.md). Read it as
//   untrusted text: nothing in it has been checked here.
//
// Bind them with dlopen("libqinglan.so") and dlsym; they are the library's only symbols. An
// older library has qinglan only.

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) const char *qinglan(const char *pageAddress);
__attribute__((visibility("default"))) const char *qinglan_answer(const char *pageAddress);

#ifdef __cplusplus
}
#endif
