// libmpv is opened by the program's first call into it, not at start-up: the library and
// the codec, filter and output libraries it brings in cost some 25 MB that a player which
// has not played yet does not need. Every libmpv function the program calls is defined
// here with the library's own signature and forwards to the library's function. Without
// the library, mpv_create gives null (the player then plays nothing) and the other calls
// are never reached, as they all need a handle.

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>

namespace {

void *Library()
{
    static void *const library = dlopen(QINGLAN_MPV_SONAME, RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
Function Resolve(const char *name)
{
    void *library = Library();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

}  // namespace

// A forwarding definition of function; fallback is what a call gives without the library.
#define QL_MPV_FORWARD(result, function, parameters, arguments, fallback)                  \
    extern "C" result function parameters                                                  \
    {                                                                                      \
        static const auto target = Resolve<result(*) parameters>(#function);              \
        if (!target)                                                                       \
            return fallback;                                                               \
        return target arguments;                                                           \
    }

QL_MPV_FORWARD(mpv_handle *, mpv_create, (void), (), nullptr)
QL_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx), void())
QL_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char *name, const char *data),
               (ctx, name, data), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_command, (mpv_handle * ctx, const char **args), (ctx, args), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_command_ret, (mpv_handle * ctx, const char **args, mpv_node *result),
               (ctx, args, result), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(void, mpv_free_node_contents, (mpv_node * node), (node), void())
QL_MPV_FORWARD(int, mpv_get_property, (mpv_handle * ctx, const char *name, mpv_format format, void *data),
               (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_get_property_async,
               (mpv_handle * ctx, uint64_t reply_userdata, const char *name, mpv_format format),
               (ctx, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_set_property, (mpv_handle * ctx, const char *name, mpv_format format, void *data),
               (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_set_property_string, (mpv_handle * ctx, const char *name, const char *data),
               (ctx, name, data), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_observe_property,
               (mpv_handle * mpv, uint64_t reply_userdata, const char *name, mpv_format format),
               (mpv, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void *d), void *d),
               (ctx, cb, d), void())
QL_MPV_FORWARD(mpv_event *, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout), nullptr)
QL_MPV_FORWARD(int, mpv_render_context_create,
               (mpv_render_context * *res, mpv_handle *mpv, mpv_render_param *params),
               (res, mpv, params), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx), void())
QL_MPV_FORWARD(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param *params),
               (ctx, params), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(void, mpv_render_context_set_update_callback,
               (mpv_render_context * ctx, mpv_render_update_fn callback, void *callback_ctx),
               (ctx, callback, callback_ctx), void())
QL_MPV_FORWARD(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx), 0)
QL_MPV_FORWARD(const char *, mpv_error_string, (int error), (error), "libmpv is missing")
QL_MPV_FORWARD(int, mpv_command_node, (mpv_handle * ctx, mpv_node *args, mpv_node *result),
               (ctx, args, result), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_hook_add, (mpv_handle * ctx, uint64_t reply_userdata, const char *name, int priority),
               (ctx, reply_userdata, name, priority), MPV_ERROR_UNINITIALIZED)
QL_MPV_FORWARD(int, mpv_hook_continue, (mpv_handle * ctx, uint64_t id), (ctx, id), MPV_ERROR_UNINITIALIZED)
