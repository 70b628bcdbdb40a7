# What the scripts of the Windows build share. Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${KZRNFE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kzrnfe}
jobs=${KZRNFE_JOBS:-$(nproc)}

# cache_folder <name> <files>...: the folder for what those files build. A change to one of them starts a new folder.
cache_folder() {
    echo "$cache/$1-$(cat "${@:2}" | sha256sum | cut -c1-12)"
}

# once <folder> <function>: runs the function in that folder, emptied, unless an earlier run finished there.
once() {
    [[ -e $1/done ]] && return
    mkdir -p "$cache"
    (
        flock 9
        [[ -e $1/done ]] && exit
        rm -rf "$1"
        mkdir "$1"
        cd "$1"
        trap '[[ -e done ]] || { tail -n 40 log; echo "Failed: see $PWD/log"; } >&2' EXIT
        ("$2") >log 2>&1 9>&-
        touch done
    ) 9>"$1.lock"
}

# private_apt <type> <architecture> <suite>: points apt-get at one suite of the machine's own Debian mirror, with its
# state in the current folder and no package counted as installed. The machine's own apt state stays as it is.
private_apt() {
    local state=$PWD/apt/$1-$2-$3 mirror
    unset APT_CONFIG
    debian_mirror() { apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | sed -n 1p; }
    [[ -n $(debian_mirror) ]] || $( ((EUID == 0)) || echo sudo) apt-get update -qq
    mirror=$(debian_mirror)
    [[ -n $mirror ]] || { echo "No Debian 12 mirror among the apt sources" && return 1; }

    mkdir -p "$state"/{lists,archives}/partial "$state/none"
    touch "$state/status"
    echo "$1 [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $3 main" >"$state/sources.list"
    cat >"$state/apt.conf" <<END
APT::Architecture "$2";
APT::Architectures "$2";
APT::Install-Recommends "false";
APT::Sandbox::User "$(id -un)";
Acquire::Retries "3";
Dir::Cache "$state";
Dir::Etc::PreferencesParts "$state/none";
Dir::Etc::SourceList "$state/sources.list";
Dir::Etc::SourceParts "$state/none";
Dir::State "$state";
Dir::State::status "$state/status";
END
    export APT_CONFIG=$state/apt.conf
    apt-get update -qq --error-on=any
}
