# Shared by the benchmarks that run Zentick.exe under Wine (sourced):
# a fresh application folder, and what /proc tells of a running process.

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$1/stat")" || return 1
  # Fields after the command name, which may hold spaces: state is the 1st, utime the 12th.
  echo "${stat##*) }" | awk '{ print $12 + $13 }'
}

seconds_of() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }'; }

# A temporary folder holding a copy of the exe with the Skins\ beside it; prints its path.
make_app_folder() {
  local exe=$1 name=$2 app
  app="$(mktemp -d "${TMPDIR:-/tmp}/zentick-$name.XXXXXX")"
  cp "$exe" "$app/Zentick.exe"
  cp -r "$(dirname "$exe")/Skins" "$app/Skins"
  echo "$app"
}
