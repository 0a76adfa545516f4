# Part of the scripts' library (tools/script-library.sh sources it): private desktops for
# the tests, ./bench and the tools, and programs run on them with bounds.
#
# Everything a script starts here leads a process group of its own, so that ending it
# ends whatever it started in turn. Nothing waits without a bound: a group is sent TERM,
# given a few seconds, then KILL, and a line says what had to be killed and why.
# vendrily_end_desktop ends them all, newest first; a script that starts any sets it as
# its EXIT trap (vendrily_private_x and vendrily_private_sway do that for it).

# "PGID NAME" of each group started here and not yet ended, oldest first.
VENDRILY_GROUPS=()

# vendrily_start NAME COMMAND...: starts COMMAND in the background as the leader of a
# new process group (setsid execs it in place: its process ID is the group's) and
# records it under NAME. The group's ID is left in VENDRILY_STARTED.
vendrily_start() {
    local name=$1
    shift
    setsid "$@" &
    VENDRILY_STARTED=$!
    VENDRILY_GROUPS+=("$VENDRILY_STARTED $name")
}

# vendrily_group_members PGID: the commands of the group's live processes (zombies are
# ended already), one line of "PID COMMAND" each; nothing when none is left. Read from
# /proc, which every machine has (procps is not in a minimal Debian).
vendrily_group_members() {
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        # After the command's closing parenthesis: state, parent, process group, ...
        read -r -a fields <<<"${line##*) }"
        [[ ${fields[2]} == "$1" && ${fields[0]} != Z ]] || continue
        line=${stat%/stat}
        echo "${line#/proc/} $(tr '\0' ' ' 2>/dev/null <"$line/cmdline" | cut -c1-80)"
    done
}

# vendrily_running PID: whether the process runs (a zombie has ended).
vendrily_running() {
    local line
    read -r line 2>/dev/null <"/proc/$1/stat" || return 1
    line=${line##*) }
    [[ ${line%% *} != Z ]]
}

# vendrily_stop_group PGID NAME WHY: ends the group if anything of it still runs: TERM,
# up to VENDRILY_TERM_GRACE seconds (5), then KILL, saying in one line what it killed and
# WHY it was being ended. Fails only when it had to kill.
vendrily_stop_group() {
    local group=$1 name=$2 why=$3 i members
    [[ -n $(vendrily_group_members "$group") ]] || return 0
    kill -TERM -- "-$group" 2>/dev/null || true
    for ((i = 0; i < ${VENDRILY_TERM_GRACE:-5} * 10; i++)); do
        members=$(vendrily_group_members "$group")
        [[ -n $members ]] || return 0
        sleep 0.1
    done
    # The shell's own note of a job it saw killed would only repeat the line below.
    { kill -KILL -- "-$group" && sleep 0.1; } 2>/dev/null || true
    echo "Killed $name ($why): still running ${VENDRILY_TERM_GRACE:-5} s after TERM:" \
        "$(echo "$members" | sed 's/ *$//' | paste -sd';' - | sed 's/;/; /g')" >&2
    return 1
}

# vendrily_end_desktop: ends every group started here, newest first, and reaps them.
vendrily_end_desktop() {
    local i group
    for ((i = ${#VENDRILY_GROUPS[@]} - 1; i >= 0; i--)); do
        group=${VENDRILY_GROUPS[i]}
        vendrily_stop_group "${group%% *}" "${group#* }" "the run was over" || true
        # Ended (or killed) above: the wait returns at once.
        wait "${group%% *}" 2>/dev/null || true
    done
    VENDRILY_GROUPS=()
    [[ -z ${VENDRILY_DESKTOP_DIR:-} ]] || rm -rf "$VENDRILY_DESKTOP_DIR"
    VENDRILY_DESKTOP_DIR=
}

# vendrily_desktop_dir: the private folder of the desktop's files (made once), in
# VENDRILY_DESKTOP_DIR; it goes with vendrily_end_desktop.
vendrily_desktop_dir() {
    [[ -n ${VENDRILY_DESKTOP_DIR:-} ]] && return 0
    VENDRILY_DESKTOP_DIR=$(mktemp -d /tmp/vendrily-desktop.XXXXXX)
    trap vendrily_end_desktop EXIT
    # Ended or interrupted, the script still ends its desktop; a script that ends its
    # roots' commands first (tools/debian-root.sh) exits from its own trap.
    [[ -n $(trap -p TERM) ]] || trap 'exit 143' TERM INT
}

# vendrily_wait_for SECONDS PGID TEST...: waits until the test command succeeds, at most
# SECONDS, and no longer than the group's leader (what was started) lives. Fails when it
# did not.
vendrily_wait_for() {
    local seconds=$1 group=$2 i
    shift 2
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" && return 0
        vendrily_running "$group" || return 1
        sleep 0.1
    done
    "$@"
}

# vendrily_private_x [SCREEN]: a private X desktop: Xvfb on the first free display
# (-displayfd: the server takes it itself; xvfb-run -a would guess from /tmp's lock
# files, which a chroot or a container beside this one does not share) with openbox
# managing its windows; waits for both, then exports DISPLAY. SCREEN is WIDTHxHEIGHTxDEPTH
# (1024x768x24). No session bus: nothing of a desktop's to talk to, nothing left running.
# A server or window manager that ends while starting is tried again (twice at most,
# with its log); fails, saying why, when they still do not start.
vendrily_private_x() {
    vendrily_private_x_on vendrily_x_server "${1:-1024x768x24}"
}

# vendrily_private_x_monitors SIZE...: a private X desktop as vendrily_private_x's, on a
# screen of several monitors side by side from the left, each WIDTHxHEIGHT (a mode of
# Xorg's dummy driver: 1024x768, 800x600, 640x480...), the first the primary; through
# Xorg's dummy video driver, whose outputs are monitors as a real card's are (Xvfb has
# one, and keeps no monitors of RandR's).
vendrily_private_x_monitors() {
    vendrily_private_x_on vendrily_xorg_server "$@"
}

# vendrily_private_x_on SERVER ARGUMENT...: a private X desktop on the server that the
# function SERVER starts with the arguments.
vendrily_private_x_on() {
    local attempt
    vendrily_desktop_dir
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
    unset XAUTHORITY WAYLAND_DISPLAY
    for attempt in 1 2 3; do
        vendrily_start_x "$@" && return 0
        ((attempt == 3)) || echo "Starting the private X desktop again (attempt $((attempt + 1)) of 3)." >&2
    done
    return 1
}

# vendrily_start_x SERVER ARGUMENT...: one try of vendrily_private_x_on; what it started
# is ended when it fails.
vendrily_start_x() {
    local dir=$VENDRILY_DESKTOP_DIR startup
    "$@" || return 1
    # openbox runs its --startup command once it manages windows.
    rm -f "$dir/openbox-ready"
    printf -v startup 'touch %q' "$dir/openbox-ready"
    vendrily_start openbox openbox --sm-disable --startup "$startup" >"$dir/openbox.log" 2>&1
    if ! vendrily_wait_for 30 "$VENDRILY_STARTED" test -e "$dir/openbox-ready"; then
        cat "$dir/openbox.log" >&2
        echo "openbox did not start managing windows within 30 s on the private X server $DISPLAY." >&2
        vendrily_end_newest 2
        return 1
    fi
}

# vendrily_x_server SCREEN: Xvfb alone on the first free display, in the private folder
# (vendrily_desktop_dir); waits until it answers and exports DISPLAY. Fails, saying why
# and leaving nothing running, when it does not start.
vendrily_x_server() {
    local dir
    vendrily_desktop_dir
    dir=$VENDRILY_DESKTOP_DIR
    rm -f "$dir/display"
    # -noreset: the server stays as it is when its last client goes (a reset refuses
    # connections for a moment).
    vendrily_start Xvfb Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1" 3>"$dir/display" 2>"$dir/xvfb.log"
    if ! vendrily_wait_for 10 "$VENDRILY_STARTED" test -s "$dir/display"; then
        cat "$dir/xvfb.log" >&2
        echo "Xvfb did not start a private X server within 10 s." >&2
        vendrily_end_newest 1
        return 1
    fi
    DISPLAY=:$(cat "$dir/display")
    export DISPLAY
}

# vendrily_xorg_server SIZE...: Xorg with its dummy video driver alone on the first free
# display, with no input devices but its own, one output a monitor of each size (see
# vendrily_private_x_monitors); waits until it answers with every monitor and exports
# DISPLAY. Fails, saying why and leaving nothing running, when it does not start. Xorg
# itself (not its wrapper, which admits only the console's user) needs no console here:
# it shares the current one and switches none.
vendrily_xorg_server() {
    local dir output=0 size previous
    vendrily_desktop_dir
    dir=$VENDRILY_DESKTOP_DIR
    rm -f "$dir/display"
    cat >"$dir/xorg.conf" <<CONF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
EndSection
CONF
    vendrily_start Xorg /usr/lib/xorg/Xorg -displayfd 3 -config "$dir/xorg.conf" -logfile "$dir/xorg.log" \
        -nolisten tcp -noreset -sharevts -novtswitch 3>"$dir/display" >"$dir/xorg.out" 2>&1
    if ! vendrily_wait_for 20 "$VENDRILY_STARTED" test -s "$dir/display"; then
        tail -n 20 "$dir/xorg.out" >&2
        echo "Xorg with the dummy video driver did not start a private X server within 20 s." >&2
        vendrily_end_newest 1
        return 1
    fi
    DISPLAY=:$(cat "$dir/display")
    export DISPLAY
    for size in "$@"; do
        if ((output == 0)); then
            xrandr --output DUMMY0 --mode "$size" --primary
        else
            xrandr --addmode "DUMMY$output" "$size" && xrandr --output "DUMMY$output" --mode "$size" --right-of "$previous"
        fi || { echo "Xorg's dummy driver gave no monitor of $size." >&2; vendrily_end_newest 1; return 1; }
        previous=DUMMY$output
        output=$((output + 1))
    done
}

# vendrily_end_newest COUNT [WHY]: ends the COUNT groups started last (WHY: "it did not
# start").
vendrily_end_newest() {
    local count=$1 why=${2:-it did not start} group
    for ((; count > 0; count--)); do
        group=${VENDRILY_GROUPS[-1]}
        vendrily_stop_group "${group%% *}" "${group#* }" "$why" || true
        wait "${group%% *}" 2>/dev/null || true
        unset 'VENDRILY_GROUPS[-1]'
    done
}

# vendrily_run_bounded NAME COMMAND...: runs the program (NAME in what it says) in a
# process group of its own, its standard output and error passed through as it writes
# them, and returns its status.
# A program that has written nothing for VENDRILY_EXIT_GRACE seconds (60) and has not
# ended is taken to hang after its last line: it is ended (TERM, then KILL), a line says
# so, and the run fails with status 124 whatever the program printed. Whatever it
# started and left running is ended with it.
vendrily_run_bounded() {
    local name=$1 grace=${VENDRILY_EXIT_GRACE:-60} dir status=0 hung=0 now last
    shift
    dir=$(mktemp -d)
    : >"$dir/out"
    : >"$dir/err"
    setsid "$@" >"$dir/out" 2>"$dir/err" &
    local pid=$!
    VENDRILY_GROUPS+=("$pid $name")
    tail -n +1 -s 0.2 -f --pid="$pid" "$dir/out" &
    local out=$!
    tail -n +1 -s 0.2 -f --pid="$pid" "$dir/err" >&2 &
    local err=$!
    while vendrily_running "$pid"; do
        now=$(date +%s)
        last=$(stat -c %Y "$dir/out" "$dir/err" | sort -n | tail -1)
        if ((now - last >= grace)); then
            hung=1
            break
        fi
        sleep 0.2
    done
    if ((hung)); then
        echo "$name wrote nothing for $grace s after its last line and had not ended." >&2
        vendrily_stop_group "$pid" "$name" "it had not ended after its last line" || true
        wait "$pid" 2>/dev/null || true
    else
        wait "$pid" || status=$?
    fi
    # The tails end within their poll once the program has.
    wait "$out" "$err" 2>/dev/null || true
    # Anything it started and left behind.
    vendrily_stop_group "$pid" "what $name left running" "it outlived the program" || true
    unset 'VENDRILY_GROUPS[-1]'
    rm -rf "$dir"
    if ((hung)); then
        echo "Failed: $name did not end by itself." >&2
        return 124
    fi
    return "$status"
}
