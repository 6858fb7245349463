# The resident yt-dlp worker of qinglan-parse. One JSON line a request on standard input,
# one JSON line an answer on standard output, each carrying the request's "id":
#   {"id": 1, "op": "claim", "url": U}            -> {"id": 1, "extractor": KEY or null}
#   {"id": 2, "op": "extract", "url": U, "extractor": KEY, "timeout": network time-out, s}
#                                                 -> {"id": 2, "type": EXT, "url": MEDIA,
#                                                     "audio": SOUND, "headers": {NAME: VALUE},
#                                                     "title": TITLE}
#                                                    or {"id": 2, "error": TEXT, "lasting": BOOL}
# "audio" comes when picture and sound are separate files; "headers" are the request headers
# the media servers expect (only the names in FORWARDED_HEADERS, a Cookie only for the host
# of "url"); "title" is the page's.
# "lasting": the page has no file to give (worth remembering); false for a failure that may
# pass (the network, a time-out, a server error). Claims are answered at once on the reading
# thread; extractions run on threads of their own, as many as the service sends at a time.
# Started as: python3 worker.py <yt-dlp path> [--allow-loopback-pages].
# The yt-dlp API reads no configuration file; nothing is downloaded or cached. yt-dlp loads
# the plugins the user installed for it, as it does for every program built on it.
#
# Whatever a page or its redirects name, the worker connects to no loopback (unless allowed,
# for tests), link-local or unspecified address and speaks no FTP: the check is made on the
# address each connection really goes to, so a name that changes its answer cannot pass it.
# Through a proxy the connection goes to the proxy, so there the host each request names is
# checked before it is sent: an address in any spelling, or a name that resolves here to a
# refused address, is refused; a name that does not resolve here is the proxy's to reach.

import errno
import ftplib
import http.client
import ipaddress
import json
import socket
import sys
import threading
import urllib.error
import urllib.parse
import urllib.request
import zipfile

if len(sys.argv) > 1 and zipfile.is_zipfile(sys.argv[1]):
    sys.path.insert(0, sys.argv[1])  # a zipapp build of yt-dlp carries its own module

import yt_dlp  # noqa: E402
from yt_dlp.extractor import gen_extractor_classes  # noqa: E402

ALLOW_LOOPBACK = "--allow-loopback-pages" in sys.argv[2:]
DEDICATED = [ie for ie in gen_extractor_classes() if ie.ie_key() != "Generic"]
WEB_SCHEMES = ("http://", "https://")
output_lock = threading.Lock()


def unwanted(ip_text):
    """Why a connection to this address is refused, or None."""
    ip = ipaddress.ip_address(ip_text.split("%")[0])
    if ip.version == 6 and ip.ipv4_mapped:
        ip = ip.ipv4_mapped
    if ip.is_loopback:
        return None if ALLOW_LOOPBACK else "a loopback"
    if ip.is_link_local:
        return "a link-local"
    if ip.is_unspecified or ip in ipaddress.ip_network("0.0.0.0/8"):
        return "an unspecified"
    return None


def proxy_endpoints():
    # A proxy the user set (often on loopback) is still reached; the pages go through it.
    endpoints = set()
    for proxy in urllib.request.getproxies().values():
        parts = urllib.parse.urlsplit(proxy if "://" in proxy else "http://" + proxy)
        try:
            for *_, address in socket.getaddrinfo(parts.hostname, parts.port or 80, type=socket.SOCK_STREAM):
                endpoints.add((address[0], address[1]))
        except (OSError, ValueError, UnicodeError):
            continue
    return endpoints


PROXIES = proxy_endpoints()
plain_connect = socket.socket.connect
plain_connect_ex = socket.socket.connect_ex


def refused_host(host):
    """Why a request naming this host (through a proxy) is refused, or None."""
    host = str(host or "").strip("[]").split("%")[0]
    if not host:
        return None
    if ":" not in host:
        host = host.rstrip(".").lower()  # "localhost." is localhost
    # Names kept for these two meanings, never looked up (RFC 6761).
    if host == "localhost" or host.endswith(".localhost"):
        return None if ALLOW_LOOPBACK else f"{host} is a loopback address"
    if host == "invalid" or host.endswith(".invalid"):
        return None
    try:
        # The resolver reads every spelling of an address (127.1, 2130706433, 0x7f000001,
        # 0177.0.0.1) as the proxy may; a name is looked up as here.
        resolved = socket.getaddrinfo(host, None, type=socket.SOCK_STREAM)
    except (OSError, UnicodeError, ValueError):
        return None
    for *_, address in resolved:
        why = unwanted(address[0])
        if why:
            return f"{host} is {why} address" if host == address[0] else f"{host} is {address[0]}, {why} address"
    return None


def refuse_host(host):
    why = refused_host(host)
    if why:
        raise PermissionError(errno.EACCES, f"refused: {why}")


plain_putrequest = http.client.HTTPConnection.putrequest
plain_set_tunnel = http.client.HTTPConnection.set_tunnel


def guarded_putrequest(connection, method, url, *args, **kwargs):
    # A whole address in the request line: the request goes to a proxy, which reaches it.
    if str(url).lower().startswith(WEB_SCHEMES):
        refuse_host(urllib.parse.urlsplit(url).hostname)
    return plain_putrequest(connection, method, url, *args, **kwargs)


def guarded_set_tunnel(connection, host, *args, **kwargs):
    # CONNECT through a proxy, for https.
    plain_set_tunnel(connection, host, *args, **kwargs)
    refuse_host(connection._tunnel_host)


def checked_address(sock, address):
    if sock.family not in (socket.AF_INET, socket.AF_INET6):
        return address
    host, port = address[0], address[1]
    resolved = socket.getaddrinfo(host, port, sock.family, socket.SOCK_STREAM)
    ip = resolved[0][4][0]  # connect where it was checked, not to a second answer
    if (ip, port) not in PROXIES:
        why = unwanted(ip)
        if why:
            raise PermissionError(errno.EACCES, f"refused: {ip} is {why} address")
    return (ip, port) + tuple(address[2:])


def guarded_connect(sock, address):
    return plain_connect(sock, checked_address(sock, address))


def guarded_connect_ex(sock, address):
    return plain_connect_ex(sock, checked_address(sock, address))


def no_ftp(*args, **kwargs):
    raise PermissionError(errno.EACCES, "refused: FTP")


socket.socket.connect = guarded_connect
socket.socket.connect_ex = guarded_connect_ex
http.client.HTTPConnection.putrequest = guarded_putrequest
http.client.HTTPConnection.set_tunnel = guarded_set_tunnel
ftplib.FTP.connect = no_ftp

try:  # yt-dlp's own SOCKS client hands the address to its proxy
    from yt_dlp import socks as yt_dlp_socks  # noqa: E402
    plain_make_proxy = yt_dlp_socks.sockssocket._make_proxy

    def guarded_make_proxy(sock, connect, address):
        if getattr(sock, "_proxy", None):
            refuse_host(address[0])
        return plain_make_proxy(sock, connect, address)

    yt_dlp_socks.sockssocket._make_proxy = guarded_make_proxy
except (ImportError, AttributeError):
    pass

PASSING = (urllib.error.URLError, http.client.HTTPException, OSError)
try:  # newer yt-dlp has networking errors of its own
    from yt_dlp.networking.exceptions import TransportError  # noqa: E402
    PASSING += (TransportError,)
except ImportError:
    pass


def causes(error):
    seen = []
    while error is not None and error not in seen:
        seen.append(error)
        yield error
        info = getattr(error, "exc_info", None)
        inner = info[1] if isinstance(info, tuple) and len(info) > 1 else None
        error = getattr(error, "cause", None) or inner or error.__cause__ or error.__context__


def lasting(error):
    """A failure that says the page has nothing to give, not one that may pass."""
    for cause in causes(error):
        status = getattr(cause, "code", None) or getattr(cause, "status", None)
        if isinstance(status, int):
            return status in (404, 410)  # the page is not there for anyone; others may pass
        if isinstance(cause, PASSING):
            return False
    return True


def send(answer):
    line = json.dumps(answer, ensure_ascii=True) + "\n"
    with output_lock:
        sys.stdout.write(line)
        sys.stdout.flush()


def claimed_by(url):
    for ie in DEDICATED:
        try:
            if ie.suitable(url):
                return ie.ie_key()
        except Exception:
            continue
    return None


# What libmpv plays: plain files and the manifests of HLS and DASH (a DASH manifest is
# answered by its own address, which libmpv opens itself).
PLAYABLE = ("http", "https", "m3u8", "m3u8_native", "http_dash_segments")
FORWARDED_HEADERS = ("User-Agent", "Referer", "Origin", "Cookie", "Accept-Language")
MOST_LINES = 1080
TITLE_LENGTH = 256


def any_format(ctx):
    # yt-dlp's own choice is not used (see chosen_formats); it only must not fail.
    if ctx["formats"]:
        yield ctx["formats"][-1]


def playable(f):
    return (f.get("protocol") in PLAYABLE and not f.get("has_drm")
            and address_of(f).startswith(WEB_SCHEMES))


def address_of(f):
    if f.get("protocol") == "http_dash_segments":
        return f.get("manifest_url") or ""
    return f.get("url") or ""


def has_picture(f):
    return f.get("vcodec") != "none"


def has_sound(f):
    return f.get("acodec") != "none"


def chosen_formats(formats):
    """The picture and the separate sound (or None) to play, or (None, None).

    The best picture up to 1080 lines (the lowest above when there is none) with the best
    sound: its own, or a sound-only file or manifest beside it; else the best file with
    both. yt-dlp lists formats worst first; a format of unknown height counts as fitting."""
    formats = [f for f in formats if playable(f)]
    pictures = [f for f in formats if has_picture(f)]
    sounds = [f for f in formats if has_sound(f) and not has_picture(f)]
    fitting = [f for f in pictures if (f.get("height") or 0) <= MOST_LINES]
    taller = sorted((f for f in pictures if f not in fitting), key=lambda f: f["height"])
    for picture in reversed(fitting or taller[:1]):
        if has_sound(picture):
            return picture, None
        if sounds:
            sound = sounds[-1]
            if picture.get("protocol") == "http_dash_segments" and address_of(sound) == address_of(picture):
                return picture, None  # both in the same manifest: libmpv takes its sound
            return picture, sound
    both = [f for f in pictures if has_sound(f)]
    return (both[-1], None) if both else (None, None)


def host_of(address):
    try:
        return (urllib.parse.urlsplit(address).hostname or "").rstrip(".")
    except ValueError:
        return ""


def forwarded_headers(formats, kept_cookie):
    """The headers the media servers expect. A cookie belongs to the host of the format that
    carries it (older yt-dlp puts the site's cookies there, computed for that format's
    address): only one for the picture's own host goes, else what the cookie jar holds for
    the picture's address (newer yt-dlp keeps them there)."""
    headers = {}
    media_host = host_of(address_of(formats[0]))
    for f in formats:
        for name, value in (f.get("http_headers") or {}).items():
            name = next((n for n in FORWARDED_HEADERS if n.lower() == str(name).lower()), None)
            if name == "Cookie" and host_of(address_of(f)) != media_host:
                continue
            value = str(value)
            if name and name not in headers and value and not any(c in value for c in "\r\n\0"):
                headers[name] = value
    if "Cookie" not in headers and kept_cookie and not any(c in kept_cookie for c in "\r\n\0"):
        headers["Cookie"] = kept_cookie
    return headers


def jar_cookie(ydl, address):
    """The Cookie header yt-dlp's cookie jar gives the address, by the cookies' own scopes."""
    try:
        request = urllib.request.Request(address)
        ydl.cookiejar.add_cookie_header(request)
        return request.get_header("Cookie")
    except Exception:
        return None


def plain_title(info):
    text = " ".join("".join(c if c.isprintable() else " " for c in str(info.get("title") or "")).split())
    return text[:TITLE_LENGTH]


class QuietLogger:
    def debug(self, message):
        pass

    info = warning = debug

    def error(self, message):
        pass


def extract(request):
    options = {
        "quiet": True, "no_warnings": True, "noprogress": True, "logger": QuietLogger(),
        "skip_download": True, "simulate": True, "noplaylist": True, "playlistend": 1,
        "cachedir": False, "socket_timeout": request.get("timeout", 40),
        "format": any_format, "postprocessors": [],
    }
    answer = {"id": request["id"]}
    try:
        with yt_dlp.YoutubeDL(options) as ydl:
            info = ydl.extract_info(request["url"], download=False, ie_key=request["extractor"])
            while info and info.get("entries") is not None:
                info = next(iter(info["entries"]), None)
            picture, sound = chosen_formats((info or {}).get("formats") or [info or {}])
            cookie = jar_cookie(ydl, address_of(picture)) if picture else None
        if picture:
            answer.update(type=picture.get("ext") or "", url=address_of(picture),
                          headers=forwarded_headers([picture] + ([sound] if sound else []), cookie))
            if sound:
                answer["audio"] = address_of(sound)
            if plain_title(info):
                answer["title"] = plain_title(info)
        else:
            answer.update(error="no playable format", lasting=True)
    except Exception as error:  # yt-dlp reports every failure as an exception
        answer["error"] = str(error).splitlines()[0] if str(error) else type(error).__name__
        answer["lasting"] = lasting(error)
    send(answer)


def main():
    claimed_by("http://127.0.0.1/")  # compiles every extractor's pattern before the first request
    send({"ready": True, "version": yt_dlp.version.__version__})
    for line in sys.stdin:
        try:
            request = json.loads(line)
            url = str(request["url"])
            request["id"]
        except (ValueError, KeyError, TypeError):
            continue  # not from the service: nobody to answer
        if not url.startswith(WEB_SCHEMES):
            send({"id": request["id"], "error": "not a web address"})
        elif request.get("op") == "claim":
            send({"id": request["id"], "extractor": claimed_by(url)})
        elif request.get("op") == "extract":
            threading.Thread(target=extract, args=(request,), daemon=True).start()


if __name__ == "__main__":
    main()
