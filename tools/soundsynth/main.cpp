// soundsynth <output folder>
// Synthesises the game's sounds as WAV files into the folder and reports how each measures.
#include "ClipReport.h"
#include "SoundSynth.h"
#include "WavFile.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundsynth <output folder>\n";
        return 2;
    }
    try {
        for (const SoundSynth::Sound& sound : SoundSynth::all()) {
            WavFile::write(std::string(argv[1]) + "/" + sound.file, sound.clip);
            std::cout << sound.file << "\n";
            ClipReport::print(std::cout, sound.clip);
        }
    } catch (const std::exception& error) {
        std::cerr << "soundsynth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
