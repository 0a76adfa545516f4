# shellcheck shell=bash
# The parts of ./bench and of its desktop sessions (x_session.sh, wayland_session.sh),
# sourced by each: a part runs under its heading, and one that fails says so in a line of
# its own, without stopping the others.

VENDRILY_BENCH_FAILED=()

# bench_part NAME COMMAND...: runs one part under a heading; a failure is noted.
bench_part() {
    local name=$1 status=0
    shift
    echo
    echo "== $name"
    "$@" || status=$?
    if ((status != 0)); then
        echo "FAILED: $name (status $status)"
        VENDRILY_BENCH_FAILED+=("$name")
    fi
    return 0
}

# bench_failures: lists the parts that failed, one a line; fails when any did.
bench_failures() {
    local name
    for name in "${VENDRILY_BENCH_FAILED[@]}"; do
        echo "FAILED: $name"
    done
    ((${#VENDRILY_BENCH_FAILED[@]} == 0))
}

# bench_tick_instructions RESULTS BIN LABEL [RUNNER...]: the instructions of each part
# of an egg tick, counted by callgrind with collection switched on only around the part
# (bench_tick_cost --callgrind), the program run through RUNNER (a private compositor, an
# environment). LABEL ends the figures' names; offscreen it is empty.
bench_tick_instructions() {
    local results=$1 bin=$2 label=$3 dumps status=0
    shift 3
    # Written by whichever user the runner runs the program as.
    dumps=$(mktemp -d /tmp/vendrily-callgrind.XXXXXX)
    chmod 1777 "$dumps"
    "$@" "$PWD/benchmarks/under-callgrind" "$dumps" "$bin/bench_tick_cost" --callgrind >"$dumps/output.txt" 2>&1 ||
        status=$?
    if ((status != 0)); then
        tail -5 "$dumps/output.txt"
        rm -rf "$dumps"
        return "$status"
    fi
    local ticks part file total repaints per_tick row suffix=${label:+_$label}
    ticks=$(sed -n 's/^callgrind_ticks: //p' "$dumps/output.txt")
    printf '  %-42s %12s %10s\n' "per tick, over $ticks ticks" instructions repaints
    for row in "handlers|handlers (Timer1_Timer + kolizie_Timer)" "scheduling|repaint scheduling (Form::flush, Qt)" \
        "painting|repaint (Qt, the window's paint)" "whole|whole tick through the runtime's timers"; do
        part=${row%%|*}
        file=$(grep -l "^desc: Trigger: Client Request: $part\$" "$dumps"/callgrind.out.* | head -1)
        total=$(awk '/^totals:/ { print $2 }' "$file")
        repaints=$(sed -n "s/^callgrind_repaints_$part: //p" "$dumps/output.txt")
        per_tick=$((total / ticks))
        printf '  %-42s %12s %10s\n' "${row#*|}" "$per_tick" "$repaints"
        case $part in
        handlers) echo "tick_instructions$suffix: $per_tick" >>"$results" ;;
        whole) echo "repaint_instructions_per_tick$suffix: $per_tick" >>"$results" ;;
        esac
    done
    grep -E "^(tick_instructions|repaint_instructions_per_tick)$suffix: " "$results" | tail -2
    rm -rf "$dumps"
}
