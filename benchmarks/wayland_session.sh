#!/usr/bin/env bash
# The part of ./bench on Wayland, where sway is installed: the cost of a tick at scales 1
# and 2, and the tick fidelity and CPU of the real timers beside Qt's floor, each on a
# private sway compositor started as the real-Wayland tests start it
# (tests/wayland/run-under-sway). Fails when a part did.
#   wayland_session.sh BIN_DIR RESULTS
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/script-library.sh
source benchmarks/parts.sh
bin=$1
results=$2
sway=tests/wayland/run-under-sway
# The harness ends a program quiet for longer than this: the longest benchmark is quiet
# for about 100 s before it prints its figures.
export VENDRILY_EXIT_GRACE=${VENDRILY_EXIT_GRACE:-300}

for scale in 1 2; do
    bench_part "Cost of one tick on Wayland at scale $scale: heap allocations and time" \
        vendrily_recorded "$results" "$sway" $scale "$bin/bench_tick_cost" --label wayland$scale \
        --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
    bench_part "Instructions per tick on Wayland at scale $scale (callgrind)" \
        bench_tick_instructions "$results" "$bin" wayland$scale "$sway" $scale
done
bench_part "Tick fidelity on Wayland, beside Qt's floor for a moving picture (about 100 s)" \
    vendrily_recorded "$results" "$sway" 1 "$bin/bench_ticks" wayland "$bin/bench_os_loop" "$bin/bench_bare_animation"
bench_failures >/dev/null
