/*
 * Decodes WAV bytes into float samples and plays them through JavaScript state kept in
 * Module.lumadexAudio, which the constructor sets up. load copies the samples there and numbers
 * the clip. Buffers need an audio context, so clips loaded before the first gesture get theirs at
 * that gesture and later clips at once. play starts a new source on the buffer with the clip's
 * number.
 */
#include "platform/web/WebSound.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/PlatformError.h"
#include "platform/host/WaveFile.h"

// JavaScript below: the formatter would split its operators.
// clang-format off
// Sets up the page's audio: the clips' samples, and the unlock that makes the context at the
// first user gesture. Returns whether the browser has Web Audio.
EM_JS(int, startAudio, (), {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return 0;
    var audio = { context: null, clips: [], buffers: [] };
    Module.lumadexAudio = audio;
    var gestures = [ "touchend", "mousedown", "keydown", "pointerup" ];
    var unlock = function() {
        if (!audio.context) {
            audio.context = new AudioContextClass();
            // map keeps the order of the clips, so a clip's number also finds its buffer.
            audio.buffers = audio.clips.map(function(clip) { return audio.makeBuffer(clip); });
        }
        if (audio.context.state !== "running") audio.context.resume();
    };
    audio.makeBuffer = function(clip) {
        // Samples are interleaved: six samples in two channels make three frames, and frame 1 of
        // channel 1 is samples[3]. createBuffer rejects a length of 0, so an empty clip gets one
        // silent frame.
        var frames = clip.samples.length / clip.channels;
        var buffer = audio.context.createBuffer(clip.channels, Math.max(frames, 1), clip.rate);
        for (var c = 0; c < clip.channels; ++c) {
            var channel = buffer.getChannelData(c);
            for (var i = 0; i < frames; ++i) channel[i] = clip.samples[i * clip.channels + c];
        }
        return buffer;
    };
    gestures.forEach(function(name) { window.addEventListener(name, unlock, { capture: true, passive: true }); });
    return 1;
});

// count is the number of floats over all channels. The address is in bytes, hence the shift by 2
// to index HEAPF32; slice copies, so the caller's samples may go after the call.
EM_JS(void, keepClip, (const float* samples, int count, int channels, int rate), {
    var audio = Module.lumadexAudio;
    if (!audio) return;
    var clip = { samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), channels: channels, rate: rate };
    audio.clips.push(clip);
    if (audio.context) audio.buffers.push(audio.makeBuffer(clip));
});

EM_JS(void, playClip, (int id), {
    var audio = Module.lumadexAudio;
    if (!audio || !audio.context || audio.context.state !== "running") return;
    var source = audio.context.createBufferSource();
    source.buffer = audio.buffers[id];
    source.connect(audio.context.destination);
    source.start();
});
// clang-format on

namespace platform {

WebSound::WebSound(DebugOutput& debugOutput) {
    if (!startAudio()) {
        debugOutput.writeLine("no Web Audio in this browser; the game plays silently");
    }
}

SoundClip WebSound::load(std::span<const uint8_t> wavFile) {
    const WaveFile wave = WaveFile::decode(wavFile);
    keepClip(wave.samples.data(), static_cast<int>(wave.samples.size()), wave.channels, wave.sampleRate);
    // Clips are counted without Web Audio too, so play accepts the same numbers there.
    return SoundClip{_clips++};
}

void WebSound::play(SoundClip clip) {
    if (clip.id < 0 || clip.id >= _clips) {
        throw PlatformError("unknown sound clip " + std::to_string(clip.id));
    }
    playClip(clip.id);
}

} // namespace platform
