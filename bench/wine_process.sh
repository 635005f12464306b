# Shared by the benchmarks that run Zentick.exe under Wine (sourced):
# a fresh application folder, and what /proc tells of a running process.

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$1/stat")" || return 1
  # Fields after the command name, which may hold spaces: state is the 1st, utime the 12th.
  echo "${stat##*) }" | awk '{ print $12 + $13 }'
}

# Private memory in kB: the resident pages only this process holds and no file
# can give back (its heaps, stacks and written copies of mapped pages), what
# Windows counts as a process's private bytes. Clean pages of libraries only
# this process happens to map are left out: the system drops and re-reads them.
private_kb() {
  awk '/^Private_Dirty:/ { kb += $2 } END { print kb + 0 }' "/proc/$1/smaps_rollup"
}

# CPU time of all threads of a process in nanoseconds, from the scheduler's
# own count: exact where the tick-sampled utime and stime move in 10 ms steps.
cpu_ns() {
  [ -d "/proc/$1/task" ] || return 1
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d\n", ns }'
}

seconds_of() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }'; }

# A temporary folder holding a copy of the exe with the Skins\ beside it; prints its path.
make_app_folder() {
  local exe=$1 name=$2 app
  app="$(mktemp -d "${TMPDIR:-/tmp}/zentick-$name.XXXXXX")"
  cp "$exe" "$app/Zentick.exe"
  cp -r "$(dirname "$exe")/Skins" "$app/Skins"
  # Written back now: pages of a just-written file count as dirty, and so as
  # the process's private memory, until the system gets round to it.
  sync "$app/Zentick.exe" "$app"/Skins/*
  echo "$app"
}
