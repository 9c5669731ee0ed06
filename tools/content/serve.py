#!/usr/bin/env python3
"""Serves a content folder (build/content) over plain HTTP on 127.0.0.1, for developers,
testers and tests. Its first line of output is the URL to pass as --content-origin.

    python3 tools/content/serve.py build/content [--port N]
"""
import argparse
import functools
import http.server
import os
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        sys.stderr.write("serve: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Serve a content folder on 127.0.0.1.")
    parser.add_argument("folder", help="the content folder, e.g. build/content")
    parser.add_argument("--port", type=int, default=0, help="port (default: any free one)")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        parser.error("no such folder: " + args.folder)
    handler = functools.partial(QuietHandler, directory=os.path.abspath(args.folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
