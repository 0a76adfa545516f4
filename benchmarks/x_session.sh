#!/usr/bin/env bash
# The part of ./bench that needs an X server: a private Xvfb with openbox managing the
# windows, started as the real-X tests start theirs, so that windows are mapped, framed
# and exposed the way the player's are. Each benchmark runs bounded: the longest is quiet
# for about 100 s before it prints its figures. Fails when a part did.
#   x_session.sh BIN_DIR RESULTS
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
source benchmarks/parts.sh
bin=$1
results=$2
export QT_QPA_PLATFORM=xcb
export VENDRILY_EXIT_GRACE=${VENDRILY_EXIT_GRACE:-300}
vendrily_private_x 1280x1024x24 || exit 1

bounded() {
    vendrily_run_bounded "$(basename "$1")" "$@"
}
# A tick at scales 1 and 2: Qt enlarges the window as on a screen scaled by 2.
for scale in 1 2; do
    bench_part "Cost of one tick under Xvfb at scale $scale: heap allocations and time" \
        vendrily_recorded "$results" vendrily_run_bounded bench_tick_cost env QT_SCALE_FACTOR=$scale \
        "$bin/bench_tick_cost" --label xvfb$scale \
        --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
    bench_part "Instructions per tick under Xvfb at scale $scale (callgrind)" \
        bench_tick_instructions "$results" "$bin" xvfb$scale env QT_SCALE_FACTOR=$scale
done
bench_part "Tick fidelity under Xvfb, beside Qt's floor for a moving picture (about 100 s)" \
    vendrily_recorded "$results" bounded "$bin/bench_ticks" xvfb "$bin/bench_os_loop" "$bin/bench_bare_animation"
bench_part "Start-up against a bare Qt window under Xvfb" \
    vendrily_recorded "$results" bounded "$bin/bench_startup" 20 "$bin/bench_vendrily_startup" "$bin/bench_bare_window"
bench_part "Start-up in instructions, by phase (callgrind)" \
    vendrily_recorded "$results" benchmarks/startup-instructions "$bin/bench_vendrily_startup" "$bin/bench_bare_window"
bench_part "Opening a game under Xvfb" vendrily_recorded "$results" bounded "$bin/bench_open_game" 10
bench_failures >/dev/null
