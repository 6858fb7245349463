# A site extractor for the tests, installed as a yt-dlp plugin: each page lists the formats of
# one case, as yt-dlp lists them (worst first).
from yt_dlp.extractor.common import InfoExtractor

M = "http://m.example/"


def picture(name, height, **more):
    return dict(format_id=name, url=M + name + ".mp4", ext="mp4", height=height, vcodec="avc1", acodec="none", **more)


def sound(name, **more):
    return dict(format_id=name, url=M + name + ".m4a", ext="m4a", vcodec="none", acodec="mp4a", **more)


def both(name, height=360, **more):
    return dict(format_id=name, url=M + name + ".mp4", ext="mp4", height=height, vcodec="avc1", acodec="mp4a", **more)


CASES = {
    "split": [both("both720", 720), sound("a64", abr=64), sound("a128", abr=128),
              picture("v720", 720), picture("v1080", 1080), picture("v2160", 2160)],
    "tall": [sound("a"), picture("v2160", 2160), picture("v1440", 1440)],
    "nosound": [picture("v240", 240), both("both480", 480)],
    "drmmix": [both("plain"), both("locked", 720, has_drm=True),
               dict(both("rtmp", 1080), url="rtmp://m.example/live", protocol="rtmp"),
               dict(both("ism", 1080), url=M + "x.ism/Manifest", protocol="ism")],
    "drm": [both("locked", has_drm=True)],
    "other": [dict(both("f4m"), url=M + "x.f4m", protocol="f4m"),
              dict(both("rtmp"), url="rtmp://m.example/live", protocol="rtmp")],
    "filesound": [both("both"), dict(sound("local"), url="file:///etc/passwd", protocol="file")],
    "hostile": [both("both", http_headers={
        "Referer": "http://plugin.example/", "Cookie": "session=1", "X-Forwarded-For": "1.2.3.4",
        "Origin": "http://a.example\r\nX-Evil: 1"})],
    # Cookies, each for the host of the format that carries it.
    "cookiepicture": [picture("v720", 720, http_headers={"Cookie": "picture=1"}),
                      dict(sound("a"), url="http://s.example/a.m4a", http_headers={"Cookie": "sound=1"})],
    "cookieelsewhere": [picture("v720", 720),
                        dict(sound("a"), url="http://s.example/a.m4a", http_headers={"Cookie": "sound=1"})],
    "cookiesamehost": [picture("v720", 720), sound("a", http_headers={"Cookie": "sound=1"})],
    "cookiejar": [picture("v720", 720), dict(sound("a"), url="http://s.example/a.m4a")],
}


class ListedFormatsIE(InfoExtractor):
    _VALID_URL = r'https?://plugin\.example/watch/(?P<id>\w+)'

    def _real_extract(self, url):
        case = self._match_id(url)
        if case == "cookiejar":  # as a site sets them while it is read
            self._set_cookie("m.example", "media", "1")
            self._set_cookie("s.example", "sound", "2")
        title = "a\tb\nc " + "x" * 1000 if case == "hostile" else case
        return {"id": case, "title": title, "formats": CASES[case]}
