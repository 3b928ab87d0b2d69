# Sourced by scripts that need a private X display: start_xvfb LOG_FILE starts Xvfb on the first
# display number that is free, waits until it answers and exports DISPLAY; stop_xvfb ends it
# (the sourcing script should `trap stop_xvfb EXIT`). Another run may take the same number at
# the same moment; Xvfb then exits and the next number is tried.

xvfb_pid=

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    xvfb_pid=
}

start_xvfb() {
    local log=$1
    if ! command -v Xvfb >/dev/null; then
        echo "FAIL: Xvfb is not installed (Debian package xvfb)" >&2
        exit 1
    fi
    local display
    for display in $(seq $((90 + RANDOM % 100)) 399); do
        [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
        Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
        xvfb_pid=$!
        local tries
        for tries in $(seq 1 100); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
            if [ -S "/tmp/.X11-unix/X$display" ]; then
                export DISPLAY=":$display"
                return 0
            fi
            sleep 0.05
        done
        stop_xvfb
    done
    echo "could not start Xvfb" >&2
    exit 1
}
