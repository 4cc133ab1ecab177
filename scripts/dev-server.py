#!/usr/bin/env python3
"""A local stand-in for the maker's settings server, for development.

Serves, on 127.0.0.1 only:
  /settings.json              the game's default settings (assets-src/default_settings.json)
                              with its house-ad addresses pointed at this server's port
  /house_ads/<name>.png       the house-ad pictures the art tool draws into
                              build/<preset>/assets/images/hd/house_ads/

Run the game against it with
  scripts/dev-server.py &
  build/dev/app/crumbleton --settings-url http://127.0.0.1:8737/settings.json

Only the standard library is used. Nothing but the two kinds of paths above is served, and
file names are matched against a fixed pattern, so no request reaches outside the picture
folder.
"""

import argparse
import http.server
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_PORT = 8737
# The address the default settings name for house-ad pictures.
DEFAULT_ORIGIN = "http://127.0.0.1:%d/" % DEFAULT_PORT
PICTURE_PATH = re.compile(r"^/house_ads/([A-Za-z0-9_]+\.png)$")


def settings_document(settings_file, port):
    """The settings text, with the default server address replaced by this server's."""
    text = settings_file.read_text(encoding="utf-8")
    json.loads(text)  # refuse to serve a document the game could not read
    return text.replace(DEFAULT_ORIGIN, "http://127.0.0.1:%d/" % port).encode("utf-8")


def make_handler(settings_file, pictures_dir, port):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "CrumbletonDevServer/1"

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path == "/settings.json":
                try:
                    body = settings_document(settings_file, port)
                except (OSError, ValueError) as error:
                    self.send_error(500, "settings unreadable: %s" % error)
                    return
                self.reply(body, "application/json")
                return
            match = PICTURE_PATH.match(path)
            if match:
                picture = pictures_dir / match.group(1)
                if picture.is_file():
                    self.reply(picture.read_bytes(), "image/png")
                    return
            self.send_error(404)

        def reply(self, body, content_type):
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, fmt, *args):
            sys.stderr.write("dev-server: %s\n" % (fmt % args))

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=DEFAULT_PORT,
                        help="port on 127.0.0.1 (default %d)" % DEFAULT_PORT)
    parser.add_argument("--preset", default="dev",
                        help="build preset whose generated pictures are served (default dev)")
    parser.add_argument("--pictures", type=pathlib.Path,
                        help="folder of the house-ad pictures (default: the preset's)")
    parser.add_argument("--settings", type=pathlib.Path,
                        default=ROOT / "assets-src" / "default_settings.json",
                        help="settings document to serve")
    args = parser.parse_args()

    pictures_dir = args.pictures or (
        ROOT / "build" / args.preset / "assets" / "images" / "hd" / "house_ads")
    if not pictures_dir.is_dir():
        sys.exit("dev-server: %s is missing; build the assets first "
                 "(cmake --build build/%s --target crumbleton_assets)" % (pictures_dir, args.preset))
    try:
        settings_document(args.settings, args.port)
    except (OSError, ValueError) as error:
        sys.exit("dev-server: cannot serve %s: %s" % (args.settings, error))

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", args.port), make_handler(args.settings, pictures_dir, args.port))
    print("dev-server: http://127.0.0.1:%d/settings.json (pictures from %s)"
          % (server.server_address[1], pictures_dir), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
