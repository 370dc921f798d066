#!/usr/bin/env bash
# Sanitizer builds of the test suite (gcc):
#   build-asan: every test, AddressSanitizer + UndefinedBehaviorSanitizer, stopping at the
#               first error (-fno-sanitize-recover=all), leaks included;
#   build-tsan: ThreadSanitizer, for the tests that run more than one thread (the pads' device
#               watch, the audio device's callback thread, self-voicing's speaker thread; the
#               game itself runs on one).
#   bash scripts/sanitize.sh [asan|tsan|all]     (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
WHAT="${1:-all}"
JOBS="$(nproc)"
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
REAL_TIME_MUSIC=AKeptPiecePlaysAsSynthesisedAndLoopsAtTheSameSample

configure() {  # folder, flags
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$2" -DCMAKE_CXX_FLAGS="$2" \
    -DCMAKE_EXE_LINKER_FLAGS="$2" "${LAUNCHER[@]}" >/dev/null
}

if [ "$WHAT" = asan ] || [ "$WHAT" = all ]; then
  echo "sanitize: AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)"
  configure build-asan "-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake --build build-asan -j "$JOBS"
  (
    cd build-asan
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # The kept-music comparison plays seconds of synthesised music in real time twice; under
    # the sanitizers' slowdown it tells nothing more than the normal suite does.
    ctest --output-on-failure -j "$JOBS" -E "$REAL_TIME_MUSIC"
  )
fi

if [ "$WHAT" = tsan ] || [ "$WHAT" = all ]; then
  echo "sanitize: ThreadSanitizer (build-tsan)"
  configure build-tsan "-O1 -fsanitize=thread -fno-omit-frame-pointer"
  TSAN_TESTS=(audio_test sdl_audio_test device_watch_test speech_test)
  cmake --build build-tsan -j "$JOBS" --target "${TSAN_TESTS[@]}"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
  # ThreadSanitizer needs the fixed memory layout that address randomisation can break.
  RUN=()
  command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null && RUN=(setarch "$(uname -m)" -R)
  for t in "${TSAN_TESTS[@]}"; do
    exe="$(find build-tsan/tests -name "$t" -type f -perm -u+x | head -1)"
    echo "sanitize: tsan $t"
    (cd "$(dirname "$exe")" && "${RUN[@]}" "./$t" --gtest_brief=1 --gtest_filter="-*$REAL_TIME_MUSIC*")
  done
fi
echo "sanitize: clean"
