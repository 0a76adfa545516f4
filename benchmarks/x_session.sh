#!/usr/bin/env bash
# The part of ./bench that needs an X server: a private Xvfb with openbox managing the
# windows, started as the real-X tests start theirs, so that windows are mapped, framed
# and exposed the way the player's are. Each benchmark runs bounded: the longest is quiet
# for about 100 s before it prints its figures.
#   x_session.sh BIN_DIR RESULTS
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
bin=$1
results=$2
export QT_QPA_PLATFORM=xcb
export VENDRILY_EXIT_GRACE=${VENDRILY_EXIT_GRACE:-300}
vendrily_private_x 1280x1024x24 || exit 1

bounded() {
    vendrily_run_bounded "$(basename "$1")" "$@"
}
vendrily_step "Tick fidelity under Xvfb (about 100 s)" vendrily_recorded "$results" bounded "$bin/bench_ticks" xvfb "$bin/bench_os_loop"
vendrily_step "Qt's floor for a moving picture under Xvfb" vendrily_recorded "$results" bounded "$bin/bench_bare_animation" xvfb
vendrily_step "Start-up against a bare Qt window under Xvfb" \
    vendrily_recorded "$results" bounded "$bin/bench_startup" 20 "$bin/bench_vendrily_startup" "$bin/bench_bare_window"
vendrily_step "Opening a game under Xvfb" vendrily_recorded "$results" bounded "$bin/bench_open_game" 10
vendrily_summary
