#!/usr/bin/env bash
# The part of ./bench on Wayland, where sway is installed: the cost of a tick and the
# tick fidelity and CPU of the real timers, each on a private sway compositor started
# as the real-Wayland tests start it (tests/wayland/run-under-sway), at scale 1.
#   wayland_session.sh BIN_DIR RESULTS
set -uo pipefail
bin=$1
results=$2
sway=$(dirname "$0")/../tests/wayland/run-under-sway

step() {
    echo
    echo "== $1"
    shift
    "$@" 2> >(grep -v -e '^QStandardPaths:' >&2) | tee -a "$results" || echo "($1 failed)"
}

# The tick's figures carry the platform's name, beside the offscreen ones.
tick_cost() {
    "$sway" 1 "$bin/bench_tick_cost" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
        --benchmark_report_aggregates_only=true | sed -E 's/^(tick_ns|repaint_ns_per_tick): /\1_wayland: /'
}
step "Cost of one tick on Wayland (Google Benchmark)" tick_cost
step "Tick fidelity on Wayland (about 100 s)" "$sway" 1 "$bin/bench_ticks" wayland "$bin/bench_os_loop"
exit 0
