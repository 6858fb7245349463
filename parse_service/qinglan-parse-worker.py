# The resident yt-dlp worker of qinglan-parse. One JSON line a request on standard input,
# one JSON line an answer on standard output, each carrying the request's "id":
#   {"id": 1, "op": "claim", "url": U}            -> {"id": 1, "extractor": KEY or null}
#   {"id": 2, "op": "extract", "url": U, "extractor": KEY, "timeout": network time-out, s}
#                                                 -> {"id": 2, "type": EXT, "url": MEDIA}
#                                                    or {"id": 2, "error": TEXT}
# Claims are answered at once on the reading thread; extractions run on threads of their
# own, as many as the service sends at a time. Started as: python3 worker.py <yt-dlp path>.
# The yt-dlp API reads no configuration file; nothing is downloaded, cached or run.

import json
import sys
import threading
import zipfile

if len(sys.argv) > 1 and zipfile.is_zipfile(sys.argv[1]):
    sys.path.insert(0, sys.argv[1])  # a zipapp build of yt-dlp carries its own module

import yt_dlp  # noqa: E402
from yt_dlp.extractor import gen_extractor_classes  # noqa: E402

DEDICATED = [ie for ie in gen_extractor_classes() if ie.ie_key() != "Generic"]
WEB_SCHEMES = ("http://", "https://")
output_lock = threading.Lock()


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


def one_progressive_file(ctx):
    # A single file with picture and sound over http(s): mp4 first, then flv, then any;
    # the best of each kind (yt-dlp lists formats worst first).
    files = [f for f in ctx["formats"]
             if f.get("protocol") in ("http", "https") and f.get("url", "").startswith(WEB_SCHEMES)
             and f.get("vcodec") != "none" and f.get("acodec") != "none"]
    for wanted in ("mp4", "flv", None):
        kind = [f for f in files if wanted is None or f.get("ext") == wanted]
        if kind:
            yield kind[-1]
            return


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
        "format": one_progressive_file, "postprocessors": [],
    }
    answer = {"id": request["id"]}
    try:
        with yt_dlp.YoutubeDL(options) as ydl:
            info = ydl.extract_info(request["url"], download=False, ie_key=request["extractor"])
        while info and info.get("entries") is not None:
            info = next(iter(info["entries"]), None)
        media = (info or {}).get("url", "")
        if media.startswith(WEB_SCHEMES):
            answer.update(type=info.get("ext") or "", url=media)
        else:
            answer["error"] = "no progressive file"
    except Exception as error:  # yt-dlp reports every failure as an exception
        answer["error"] = str(error).splitlines()[0] if str(error) else type(error).__name__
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
