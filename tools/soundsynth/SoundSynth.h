#pragma once

#include "Clip.h"

#include <string>
#include <vector>

// The game's four sounds.
class SoundSynth {
public:
    static constexpr int32_t SAMPLE_RATE = 22050;

    struct Sound {
        std::string file;
        Clip clip;
    };

    static std::vector<Sound> all();

    // A point: one xylophone note, C6.
    static Clip score();
    // A quick point: a brighter xylophone note a fifth higher, G6, a little shorter.
    static Clip scoreQuick();
    // A time bonus: a small bell ringing out.
    static Clip bonus();
    // Game over: a falling C minor arpeggio on marimba, G4, E flat 4, C4, the last over C3.
    static Clip gameOver();
};
