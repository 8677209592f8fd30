#!/bin/sh
# The fuzz targets from CTest:
#   RunFuzz.sh build <cmake> <source folder> <build folder>   configures and builds them with clang++
#   RunFuzz.sh run <fuzzer> <seed corpus> <work folder>        runs one for a bounded number of inputs
# Without clang++ the step is skipped (exit status 77), not failed.
set -eu

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ was not found: install the clang and libclang-rt-14-dev packages to run the fuzzers"
  exit 77
fi

case "$1" in
  build)
    "$2" -S "$3" -B "$4" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec "$2" --build "$4" -j4
    ;;
  run)
    # New inputs go to the work folder; the seeds in the source tree stay as they are.
    # libFuzzer ends with 77 on a finding by default, the status CTest reads as a skip here,
    # so a finding must end with another status to fail the test.
    rm -rf "$4"
    mkdir -p "$4/corpus"
    exec "$2" -runs="${KALV_FUZZ_RUNS:-20000}" -max_total_time=120 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -error_exitcode=1 \
      -artifact_prefix="$4/" "$4/corpus" "$3"
    ;;
  *)
    echo "usage: $0 build|run ..." >&2
    exit 2
    ;;
esac
