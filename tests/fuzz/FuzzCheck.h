#pragma once
// What a fuzzer demands of the code beyond not crashing: a property that does not hold prints
// what was wrong and aborts, so that libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>

inline void fuzzCheck(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what.c_str());
        std::abort();
    }
}
