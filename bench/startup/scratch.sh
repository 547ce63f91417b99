# Shared by the whole-process benchmarks (bench/startup/startup.sh, bench/picker/pick.sh); sourced, not run.
# The program installed-style in a scratch folder, with scratch home and XDG folders, run under Xvfb.

# scratch_install WORK: installs what the benchmarks need, builds the program and the bare window into
# build/, copies the program to WORK/prefix (langues.ini in share/parlokeeper) and sets `store` to the
# store folder of the scratch data folder.
scratch_install() {
    local work=$1
    bash scripts/setup.sh xvfb xauth python3-xlib openbox
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    nice -n 19 cmake --build build --target parlokeeper bench_bare_window bench_handover_client >/dev/null
    mkdir -p "$work/prefix/bin" "$work/prefix/share/parlokeeper" "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    cp build/bin/parlokeeper "$work/prefix/bin/"
    cp build/bin/langues.ini "$work/prefix/share/parlokeeper/"
    store=$work/data/Parlokeeper/Canneds
    mkdir -p "$store"
}

# scratch_config WORK NAME FORUM: a configuration folder WORK/config-NAME whose last forum is FORUM.
scratch_config() {
    mkdir -p "$1/config-$2/Parlokeeper"
    printf '[Parlokeeper]\nLangue=%s\nLangue2=Français\nWidth=900\nHeight=560\n' "$3" \
        >"$1/config-$2/Parlokeeper/configuration.ini"
}

# scratch_xvfb WORK COMMAND...: runs COMMAND on a fresh Xvfb screen, with the scratch folders.
scratch_xvfb() {
    local work=$1
    shift
    env -u USERPROFILE -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" \
        XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
        xvfb-run -a -s "-screen 0 1280x800x24" "$@"
}
