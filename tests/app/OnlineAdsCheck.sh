#!/bin/sh
# The whole online ad flow end to end: the local settings server serves a settings document
# whose "startup" action is a house ad, and the game, run headless with test ads against it,
# downloads the settings, shows the test banner of the sandbox network and the house ad with
# the picture it downloaded into its disk cache. Every wait is bounded.
# Usage: OnlineAdsCheck.sh BINARY SOURCE_DIR ASSETS_DIR DATA_DIR
set -u
binary=$1
source_dir=$2
assets=$3
data=$4
# A port on 127.0.0.1 that nothing listens on.
port=$(python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")
log="$data.log"
settings="$data.settings.json"

rm -rf "$data" "$log" "$settings"
mkdir -p "$(dirname "$data")"
python3 - "$source_dir/assets-src/default_settings.json" "$settings" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
document["ad"]["actions"]["startup"]["actions"] = [
    {"action": "ad", "provider": "House", "ad_id": "promo", "ad_type": "inter"}]
json.dump(document, open(sys.argv[2], "w"))
PY

python3 "$source_dir/scripts/dev-server.py" --port "$port" --settings "$settings" \
    --pictures "$assets/images/hd/house_ads" >"$log.server" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
# The server is up once it answers.
tries=0
until python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1], timeout=1)" \
        "http://127.0.0.1:$port/settings.json" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "FAIL: the settings server did not answer on port $port"
        cat "$log.server"
        exit 1
    fi
    sleep 0.1
done

# Far more frames than needed: the run ends when the expected lines are in the log (the
# downloads take real time, which headless frames do not wait for), or after 60 s.
"$binary" --headless --frames 1000000 --seed 7 --test-ads --data-dir "$data" \
    --assets-dir "$assets" --settings-url "http://127.0.0.1:$port/settings.json" >"$log" 2>&1 &
game=$!
banner="test banner \"[^\"]*bnr_main_menu\" shown"
house="PRESENTING HOUSE AD WITH URL http://127.0.0.1:$port/house_ads/"
tries=0
until grep -q "$banner" "$log" && grep -q "$house" "$log"; do
    if ! kill -0 "$game" 2>/dev/null; then
        break
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
        break
    fi
    sleep 0.1
done
kill -TERM "$game" 2>/dev/null
wait "$game"
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the game exited with status $status"
    cat "$log"
    exit 1
fi
for expected in "$banner" "$house"; do
    if ! grep -q "$expected" "$log"; then
        echo "FAIL: the log lacks: $expected"
        cat "$log"
        exit 1
    fi
done
if [ -z "$(find "$data/cache/house_ads" -name '*.png' -o -type f ! -name 'fl.plist' 2>/dev/null)" ]; then
    echo "FAIL: no house-ad picture in $data/cache/house_ads"
    ls -la "$data/cache/house_ads" 2>&1
    exit 1
fi
echo "PASS: settings downloaded, test banner and house ad shown"
