#!/usr/bin/env bash
# The part of ./bench that measures the page (tools/build-web's build-web/site/) in
# Debian's Chromium, headless, driven by Playwright (tests/web/setup installs them): its
# transfer as stored and compressed, its time to the menu on this machine's link and
# over a phone's, and the main thread's busy time a second against an empty page's 10 ms
# timer loop (browser_cost.js beside this script, about two and a half minutes). It runs
# where Qt for WebAssembly (tools/build-qt-web) and Chromium are found; elsewhere it says
# in a line what is missing and measures nothing. Run as root, it first brings the page
# up to date with tools/build-web (only what changed is rebuilt); otherwise it measures
# the page built last, or says in a line that there is none.
#   browser.sh RESULTS [--profile]
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
source tools/web-root.sh
results=$1
shift
site=build-web/site
missing=$(vendrily_web_test_missing; vendrily_web_test_missing chromium)
if [[ -n ${missing//$'\n'/} ]]; then
    echo "The page is not measured here: missing $(echo "$missing" | sed '/^$/d' | paste -sd, | sed 's/,/, /g')."
    exit 0
fi
if [[ $(id -u) -eq 0 ]]; then
    log=$(dirname "$results")/build-web.log
    echo "Building the page (tools/build-web, log: $log) ..."
    if ! tools/build-web >"$log" 2>&1; then
        tail -5 "$log"
        exit 1
    fi
elif [[ ! -f $site/index.html ]]; then
    echo "The page is not measured here: it is not built (sudo tools/build-web)."
    exit 0
fi

# A first visit transfers every file of the site; each lies beside its compressed copies.
stored=0 gzipped=0 brotli=0
for file in "$site"/*; do
    [[ $file == *.br || $file == *.gz || $file == */serving.txt ]] && continue
    stored=$((stored + $(stat -c %s "$file")))
    gzipped=$((gzipped + $(stat -c %s "$file.gz")))
    brotli=$((brotli + $(stat -c %s "$file.br")))
done
printf 'page_bytes_stored: %s\npage_bytes_gzip: %s\npage_bytes_brotli: %s\n' "$stored" "$gzipped" "$brotli" \
    | tee -a "$results"

vendrily_desktop_dir
vendrily_start "web server" tools/serve-web --port 0 --quiet "$site" >"$VENDRILY_DESKTOP_DIR/server.log" 2>&1
vendrily_wait_for 10 "$VENDRILY_STARTED" grep -q ':[0-9]*/$' "$VENDRILY_DESKTOP_DIR/server.log" \
    || { cat "$VENDRILY_DESKTOP_DIR/server.log"; exit 1; }
url=$(grep -o 'http://[^ ]*' "$VENDRILY_DESKTOP_DIR/server.log" | head -1)
NODE_PATH=$VENDRILY_WEB_TEST_MODULES node benchmarks/browser_cost.js "$url" "$@" | tee -a "$results"
exit "${PIPESTATUS[0]}"
