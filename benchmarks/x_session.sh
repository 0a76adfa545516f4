#!/usr/bin/env bash
# The part of ./bench that needs an X server; it runs this inside xvfb-run. A window
# manager runs as on a desktop, so that windows are mapped, framed and exposed the way
# the player's are.
#   x_session.sh BIN_DIR RESULTS
set -uo pipefail
bin=$1
results=$2
export QT_QPA_PLATFORM=xcb

wm=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi

step() {
    echo
    echo "== $1"
    shift
    # Qt's notes that the offscreen platform cannot raise windows are left out.
    "$@" 2> >(grep -v -e 'does not support' -e '^QStandardPaths:' >&2) | tee -a "$results" || echo "($1 failed)"
}

step "Tick fidelity under Xvfb (about 100 s)" "$bin/bench_ticks" xvfb "$bin/bench_os_loop"
step "Qt's floor for a moving picture under Xvfb" "$bin/bench_bare_animation" xvfb
step "Start-up against a bare Qt window under Xvfb" "$bin/bench_startup" 20 "$bin/bench_vendrily_startup" "$bin/bench_bare_window"
step "Opening a game under Xvfb" "$bin/bench_open_game" 10

[[ -n $wm ]] && kill "$wm" 2>/dev/null
exit 0
