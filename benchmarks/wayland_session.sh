#!/usr/bin/env bash
# The part of ./bench on Wayland, where sway is installed: the cost of a tick and the
# tick fidelity and CPU of the real timers, each on a private sway compositor started
# as the real-Wayland tests start it (tests/wayland/run-under-sway), at scale 1.
#   wayland_session.sh BIN_DIR RESULTS
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
bin=$1
results=$2
sway=tests/wayland/run-under-sway
# The harness ends a program quiet for longer than this: the longest benchmark is quiet
# for about 100 s before it prints its figures.
export VENDRILY_EXIT_GRACE=${VENDRILY_EXIT_GRACE:-300}

# The tick's figures carry the platform's name, beside the offscreen ones.
tick_cost() {
    "$sway" 1 "$bin/bench_tick_cost" --benchmark_repetitions=5 --benchmark_min_time=0.2 \
        --benchmark_report_aggregates_only=true | sed -E 's/^(tick_ns|repaint_ns_per_tick): /\1_wayland: /'
}
vendrily_step "Cost of one tick on Wayland (Google Benchmark)" vendrily_recorded "$results" tick_cost
vendrily_step "Tick fidelity on Wayland (about 100 s)" vendrily_recorded "$results" "$sway" 1 "$bin/bench_ticks" wayland "$bin/bench_os_loop"
vendrily_summary
