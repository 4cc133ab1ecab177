#!/bin/sh
# Runs the game binary headless on a fresh data folder, sends it SIGNAL once it has launched
# (its settings file exists), and checks that it quits normally: exit status 0, the request
# logged, and the settings file whole, with this launch counted. Every wait is bounded.
# Usage: TerminationSignalCheck.sh BINARY DATA_DIR SIGNAL
set -u
binary=$1
data=$2
signal=$3
store="$data/UserDefault.xml"
log="$data.log"

rm -rf "$data" "$log"
mkdir -p "$(dirname "$data")"
# Far more frames than run before the signal: only the signal can end this run.
"$binary" --headless --frames 1000000 --seed 5 --data-dir "$data" >"$log" 2>&1 &
game=$!

# The launch writes the settings file; allow 60 s (sanitizer builds start slowly).
tries=0
while [ ! -f "$store" ]; do
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game"
        echo "FAIL: the game ended with status $? before it launched"
        cat "$log"
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
        kill -KILL "$game" 2>/dev/null
        echo "FAIL: no settings in $store after 60 s"
        cat "$log"
        exit 1
    fi
    sleep 0.1
done

kill -"$signal" "$game"
# Killed if it has not ended 20 s after the signal.
(sleep 20 && kill -KILL "$game") >/dev/null 2>&1 &
watchdog=$!
wait "$game"
status=$?
kill "$watchdog" 2>/dev/null

if [ "$status" -ne 0 ]; then
    echo "FAIL: the game exited with status $status after SIG$signal"
    cat "$log"
    exit 1
fi
if ! grep -q "asked to terminate" "$log"; then
    echo "FAIL: the game did not log the termination request"
    cat "$log"
    exit 1
fi
settings=$(tr -d ' \t\r\n' <"$store")
case "$settings" in
    *"<key>settings-launch-number</key><integer>1</integer>"*) ;;
    *)
        echo "FAIL: the launch counter is not 1:"
        cat "$store"
        exit 1
        ;;
esac
echo "the game quit on SIG$signal with status 0 and saved its settings"
