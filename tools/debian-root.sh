# shellcheck shell=bash
# Part of the scripts' library (tools/script-library.sh sources it): Debian roots made
# with debootstrap, the one way the scripts make and enter a root: to build where this
# machine cannot (Debian 13's emscripten for the browser, Debian's arm64 Qt) and to try
# the README on a fresh machine (tools/fresh-machine).
#
#   vendrily_root_make RELEASE ROOT [--with-source]   makes ROOT once
#   vendrily_in_root [OPTION...] -- COMMAND...        runs COMMAND in $VENDRILY_ROOT
#   vendrily_root_copy_tools                          the scripts, whole, into the root
#   vendrily_root_processes                           the ids of the processes in the root
#   vendrily_root_release                             ends whatever still runs in the root
#
# Nothing is ever mounted on this machine: each command runs in a mount namespace of its
# own (unshare), where the root gets its /proc, /sys and /dev and the folders it is given;
# when the command ends, or is ended, its mounts go with it. A command runs with a time
# limit and as the leader of a process group: at its limit, or when the script is
# interrupted or terminated, the whole group is ended (TERM, then KILL).

VENDRILY_ROOT_MIRROR=${VENDRILY_ROOT_MIRROR:-http://deb.debian.org/debian}
# The root that vendrily_in_root enters, and the folders of this machine it binds there
# at their own paths (a build's source and output folders).
VENDRILY_ROOT=
VENDRILY_ROOT_BINDS=()
# The groups of the commands running in roots now, for the interruption.
VENDRILY_ROOT_GROUPS=()

# vendrily_root_make RELEASE ROOT [--with-source]: a minimal root of the Debian release
# (bookworm, trixie) in ROOT, made once: a finished root is left as it is. It gets the
# release's updates and security fixes as apt sources (with their source packages too
# where asked), this machine's name servers, and no service starts when a package is
# installed, as in a container. It is made in ROOT.partial and renamed when finished, so
# that a failed or interrupted run never leaves a root that looks made.
vendrily_root_make() {
    local release=$1 root=$2 with_source=${3:-} kind
    [[ -f $root/etc/vendrily-root ]] && return 0
    if [[ -e $root && -n $(ls -A "$root") ]]; then
        echo "$root is not empty and not a finished root of these scripts: remove it and run this again." >&2
        return 1
    fi
    vendrily_install debootstrap
    echo "Making a Debian $release root in $root (log: $root.debootstrap.log) ..." >&2
    rm -rf "$root.partial"
    mkdir -p "$root.partial"
    if ! debootstrap --variant=minbase "$release" "$root.partial" "$VENDRILY_ROOT_MIRROR" >"$root.debootstrap.log" 2>&1; then
        tail -5 "$root.debootstrap.log" >&2
        echo "debootstrap failed (log: $root.debootstrap.log): is Debian's archive reachable?" >&2
        return 1
    fi
    : >"$root.partial/etc/apt/sources.list"
    for kind in deb ${with_source:+deb-src}; do
        cat >>"$root.partial/etc/apt/sources.list" <<EOF
$kind $VENDRILY_ROOT_MIRROR $release main
$kind $VENDRILY_ROOT_MIRROR $release-updates main
$kind http://deb.debian.org/debian-security $release-security main
EOF
    done
    printf '#!/bin/sh\nexit 101\n' >"$root.partial/usr/sbin/policy-rc.d"
    chmod 755 "$root.partial/usr/sbin/policy-rc.d"
    cp /etc/resolv.conf "$root.partial/etc/resolv.conf"
    echo "$release" >"$root.partial/etc/vendrily-root"
    rmdir "$root" 2>/dev/null || true
    mv "$root.partial" "$root"
}

# vendrily_in_root [--as USER] [--limit SECONDS] [--tmp] [--bind FOLDER]... [VAR=VALUE...] -- COMMAND...
# Runs COMMAND in $VENDRILY_ROOT with a clean environment (PATH, HOME, LANG and the
# VAR=VALUE given), as root or as USER (whose home is /home/USER), with the folders of
# VENDRILY_ROOT_BINDS and each --bind at their own paths, a fresh /tmp with --tmp, and a
# time limit (default: an hour). Its status is the command's; 124 when it ran out of time.
vendrily_in_root() {
    local user=root limit=3600 tmp= binds=("${VENDRILY_ROOT_BINDS[@]}") environment=()
    while (($#)) && [[ $1 != -- ]]; do
        case $1 in
        --as) user=$2; shift 2 ;;
        --limit) limit=$2; shift 2 ;;
        --tmp) tmp=1; shift ;;
        --bind) binds+=("$2"); shift 2 ;;
        *=*) environment+=("$1"); shift ;;
        *) echo "vendrily_in_root: unknown option $1" >&2; return 2 ;;
        esac
    done
    shift
    local home=/root
    [[ $user == root ]] || home=/home/$user
    [[ -f $VENDRILY_ROOT/etc/resolv.conf ]] || cp /etc/resolv.conf "$VENDRILY_ROOT/etc/resolv.conf"
    local status=0 group
    # timeout leads a process group of its own and ends all of it at the limit; unshare
    # gives the command its mount namespace, in which _vendrily_enter_root mounts and enters.
    timeout --kill-after=10 "$limit" unshare --mount --propagation private -- \
        bash -c "$(declare -f _vendrily_enter_root); _vendrily_enter_root \"\$@\"" bash \
        "$VENDRILY_ROOT" "$user" "$home" "$tmp" "${#binds[@]}" "${binds[@]}" \
        "${#environment[@]}" "${environment[@]}" "$@" &
    group=$!
    VENDRILY_ROOT_GROUPS+=("$group")
    wait "$group" || status=$?
    local running=() other
    for other in "${VENDRILY_ROOT_GROUPS[@]}"; do
        [[ $other == "$group" ]] || running+=("$other")
    done
    VENDRILY_ROOT_GROUPS=("${running[@]}")
    ((status != 124)) || echo "Ended after its limit of $limit s in $VENDRILY_ROOT: $*" >&2
    return "$status"
}

# Inside the new mount namespace: mounts what a command in the root needs, then becomes
# the command. Arguments: ROOT USER HOME TMP N BIND... M VAR=VALUE... COMMAND...
_vendrily_enter_root() {
    local root=$1 user=$2 home=$3 tmp=$4 count folder
    shift 4
    set -e
    # Nothing mounted here reaches this machine's own namespace.
    mount --make-rprivate /
    # The root a mount of its own, as a machine's root is: a root made inside it (by
    # tools/fresh-machine's machines, for the browser's Qt) can then make its mounts
    # private in turn, which a root that is a mere folder refuses.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    if [[ -n $tmp ]]; then
        mount -t tmpfs tmpfs "$root/tmp"
        chmod 1777 "$root/tmp"
    fi
    count=$1
    shift
    for ((; count > 0; count--)); do
        folder=$1
        shift
        mkdir -p "$root$folder"
        mount --bind "$folder" "$root$folder"
    done
    local environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" USER="$user"
        LOGNAME="$user" LANG=C.UTF-8)
    count=$1
    shift
    for ((; count > 0; count--)); do
        environment+=("$1")
        shift
    done
    set +e
    if [[ $user == root ]]; then
        exec chroot "$root" /usr/bin/env -i "${environment[@]}" "$@"
    fi
    exec chroot "$root" /usr/bin/env -i "${environment[@]}" /usr/sbin/runuser -u "$user" -- "$@"
}

# An interrupted or terminated script ends what it runs in roots, then itself; its own
# EXIT trap still runs.
_vendrily_root_interrupted() {
    local group
    for group in "${VENDRILY_ROOT_GROUPS[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null || kill -TERM "$group" 2>/dev/null || true
    done
    for group in "${VENDRILY_ROOT_GROUPS[@]}"; do
        wait "$group" 2>/dev/null || true
    done
    exit "$1"
}
trap '_vendrily_root_interrupted 130' INT
trap '_vendrily_root_interrupted 143' TERM
trap '_vendrily_root_interrupted 129' HUP

# vendrily_root_copy_tools: the scripts' whole folder, as it is here, into the root's
# /usr/local/lib/vendrily, where a command in the root sources the library.
vendrily_root_copy_tools() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    rm -rf "$VENDRILY_ROOT/usr/local/lib/vendrily"
    mkdir -p "$VENDRILY_ROOT/usr/local/lib/vendrily"
    cp -r "$here/." "$VENDRILY_ROOT/usr/local/lib/vendrily/"
}

# vendrily_root_processes: the ids of the processes whose root is $VENDRILY_ROOT, known by
# its device and inode: a root made inside another root reads its processes' roots by
# another path.
vendrily_root_processes() {
    local root process
    root=$(stat -c %d:%i "$VENDRILY_ROOT" 2>/dev/null) || return 0
    for process in /proc/[0-9]*; do
        [[ $(stat -L -c %d:%i "$process/root" 2>/dev/null) == "$root" ]] && echo "${process#/proc/}"
    done
    return 0
}

# vendrily_root_release: ends every process whose root is $VENDRILY_ROOT (a server a test
# left behind): TERM, a moment, then KILL. For a root that this script alone uses.
vendrily_root_release() {
    local signal pid
    for signal in TERM KILL; do
        for pid in $(vendrily_root_processes); do
            kill "-$signal" "$pid" 2>/dev/null || true
        done
        [[ $signal == KILL ]] || sleep 2
    done
}
