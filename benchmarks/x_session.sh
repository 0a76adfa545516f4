#!/usr/bin/env bash
# The part of ./bench that needs an X server; it runs this inside xvfb-run. A window
# manager runs as on a desktop, so that windows are mapped, framed and exposed the way
# the player's are.
#   x_session.sh BIN_DIR RESULTS
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
bin=$1
results=$2
export QT_QPA_PLATFORM=xcb

wm=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi


vendrily_step "Tick fidelity under Xvfb (about 100 s)" vendrily_recorded "$results" "$bin/bench_ticks" xvfb "$bin/bench_os_loop"
vendrily_step "Qt's floor for a moving picture under Xvfb" vendrily_recorded "$results" "$bin/bench_bare_animation" xvfb
vendrily_step "Start-up against a bare Qt window under Xvfb" \
    vendrily_recorded "$results" "$bin/bench_startup" 20 "$bin/bench_vendrily_startup" "$bin/bench_bare_window"
vendrily_step "Opening a game under Xvfb" vendrily_recorded "$results" "$bin/bench_open_game" 10

[[ -n $wm ]] && kill "$wm" 2>/dev/null
vendrily_summary
