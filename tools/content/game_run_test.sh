#!/usr/bin/env bash
# The game against the local content server: a first start downloads what the sample content
# configures and logs the end of the run; a second start fetches the manifest alone.
#   game_run_test.sh SUMLACE CONTENT_DIR SERVE_PY
set -euo pipefail
sumlace=$1 content=$2 serve=$3
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
python3 "$serve" "$content" >"$work/url" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 300); do [ -s "$work/url" ] && break; sleep 0.1; done
url=$(head -1 "$work/url")
case "$url" in http://127.0.0.1:*/) ;; *) echo "no URL from the server: '$url'"; exit 1 ;; esac
mkdir "$work/data"
cp "$content/remote_config.json" "$work/data/"
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$sumlace" --headless --skip-tutorial --verbose \
    --data-dir "$work/data" --content-origin "$url" --frames 600 >"$work/$1.log" 2>&1
}
run first
grep -q "\[DownloaderTask\] finish : login" "$work/first.log" || { echo "first start: no finish line"; cat "$work/first.log"; exit 1; }
for f in Activity/christmas.ab Config/activity_en.json Version/local.version Version/project.version; do
  [ -f "$work/data/slcache/$f" ] || { echo "missing slcache/$f"; exit 1; }
done
[ ! -e "$work/data/slcache/login_temp" ] || { echo "the staging folder stayed"; exit 1; }
first_gets=$(grep -c '"GET ' "$work/server.log")
[ "$first_gets" -eq 3 ] || { echo "first start made $first_gets requests"; cat "$work/server.log"; exit 1; }
run second
grep -q "\[DownloaderTask\] finish : login" "$work/second.log" || { echo "second start: no finish line"; exit 1; }
gets=$(grep -c '"GET ' "$work/server.log")
[ "$gets" -eq 4 ] || { echo "the second start made $((gets - 3)) requests, not the manifest alone"; cat "$work/server.log"; exit 1; }
tail -1 "$work/server.log" | grep -q "Version/project.version" || { echo "the second request was not the manifest"; exit 1; }
echo "game run against $url: ok"
