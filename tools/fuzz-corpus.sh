#!/bin/sh
# Remakes tests/fuzz/corpus: the seeds streamlab-fuzz-corpus writes, and
# the recordings again in pcapng (editcap, from Wireshark).
# Usage: tools/fuzz-corpus.sh BUILD_DIR
set -eu
build=${1:?usage: tools/fuzz-corpus.sh BUILD_DIR}
corpus=tests/fuzz/corpus
cmake --build "$build" --target streamlab-fuzz-corpus
rm -rf "$corpus"
"$build/tools/streamlab-fuzz-corpus" "$corpus"
for target in fuzz_capture_reader fuzz_capture_flows; do
  for pcap in "$corpus/$target"/*.pcap; do
    editcap -F pcapng "$pcap" "${pcap%.pcap}.pcapng"
  done
done
