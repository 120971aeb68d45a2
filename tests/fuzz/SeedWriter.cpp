// Writes the fuzzers' seed corpus (tests/fuzz/corpus/<Name>/) with the project's own writers:
// the store, the PNG writer, the texture container writer, the engine's shaders, the game's
// records, and the shipped font descriptor cut to a few glyphs.
//   fuzz_seeds <source folder> <corpus folder>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFuzzHost.h"
#include "game/HighScores.h"
#include "game/ScoreTrack.h"
#include "orvik/BasicShader.h"
#include "orvik/resources/CTXMesh.h"
#include "platform/Bitmap.h"
#include "platform/gles/PngWriter.h"
#include "platform/gpu/ShaderBytecode.h"
#include "platform/gpu/TextureContainer.h"
#include "platform/headless/RecordingDebugOutput.h"
#include "platform/host/JsonFileStore.h"

using platform::StoreValue;

namespace {

// Set by main before the seed functions run; they build their output paths from it.
std::filesystem::path corpus;

// Makes the fuzzer's folder, and the corpus folder above it, when absent, and replaces a seed of
// the same name. The stream is a temporary, so the file is closed when the statement ends.
void writeSeed(const std::string& fuzzer, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(corpus / fuzzer);
    std::ofstream(corpus / fuzzer / name, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string bytesOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Goes through a real store in a scratch folder, so the seed has exactly the form the store
// writes. The flush has to come before the file is read, and the folder is removed so that only
// seeds stay in the corpus.
void storeSeeds() {
    const std::filesystem::path folder = corpus / "store-scratch";
    platform::RecordingDebugOutput output;
    platform::JsonFileStore store(folder, output);
    StoreValue& data = store.open("data");
    data["settings"] = {{"isSoundOn", true}, {"showRating", false}, {"maxDifficultyMode", 2}};
    // JSON has no number for NaN, so this seed also covers what the store writes in its place.
    data["real"] = std::nan("");
    data["$dollar"] = StoreValue::array({1.5, -2, "text \u00e9", nullptr, StoreValue::object()});
    store.flush("data");
    writeSeed("Store", "store", readFile(folder / "data.json"));
    std::filesystem::remove_all(folder);
}

void pngSeeds(const std::filesystem::path& source) {
    // One scratch file serves both written images, so each is read back into its seed before the
    // next write replaces it. It lies directly in the corpus folder, which must already exist.
    const std::filesystem::path file = corpus / "written.png";
    // No colour channel exceeds the alpha of 0x80, as premultiplied pixels require.
    platform::Bitmap bitmap(3, 2, true, 0x80402010);
    bitmap.pixels()[1] = 0xFFFFFFFF;
    platform::PngWriter::write(bitmap, file.string());
    writeSeed("Png", "written", readFile(file));
    platform::PngWriter::write(platform::Bitmap(1, 1, false, 0xFF00FF00), file.string());
    writeSeed("Png", "opaque", readFile(file));
    std::filesystem::remove(file);
    writeSeed("Png", "connection", readFile(source / "assets/images/connection.png"));
}

void textureSeeds() {
    using platform::TextureContainer;
    // The container takes its sides as powers of two: 2 and 1 mean 4 by 2 pixels. At four bytes a
    // pixel the levels 4x2, 2x1 and 1x1 take 32, 8 and 4 bytes.
    const std::vector<std::vector<uint8_t>> bgra = {std::vector<uint8_t>(4 * 4 * 2, 0x7F),
                                                    std::vector<uint8_t>(2 * 1 * 4, 0x20),
                                                    std::vector<uint8_t>(4, 0x10)};
    writeSeed("Texture", "bgra", bytesOf(TextureContainer::write(TextureContainer::CODE_BGRA, 2, 1, bgra)));
    // A DXT1 block covers 4 by 4 pixels in 8 bytes, so sides of 2 and 2, again as powers of two,
    // need exactly one.
    const std::vector<std::vector<uint8_t>> dxt1 = {{0x00, 0xF8, 0xE0, 0x07, 0x1B, 0xE4, 0x1B, 0xE4}};
    writeSeed("Texture", "dxt1", bytesOf(TextureContainer::write(TextureContainer::CODE_DXT1, 2, 2, dxt1)));
    // A DXT5 block is 8 bytes of alpha followed by 8 of colour. The 2 by 4 image is smaller than a
    // block but still takes a whole one.
    std::vector<uint8_t> block = {0xFF, 0x00, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24};
    block.insert(block.end(), {0x1F, 0x00, 0x00, 0xF8, 0x55, 0xAA, 0x55, 0xAA});
    writeSeed("Texture", "dxt5",
              bytesOf(TextureContainer::write(TextureContainer::CODE_DXT5 | 0x80, 1, 2, {{block}})));
}

// Takes the bytecode of real engine shaders back out of the recording GPU, which keeps the
// programs it is given.
void bytecodeSeeds() {
    platform::RecordingGpu& gpu = fuzzEngineGpu();
    const auto mesh = CTXMesh::quad(false, true, true);
    // Built by push_back because an initializer list would have to copy the unique_ptrs.
    const std::vector<std::unique_ptr<BasicShader>> shaders = [&] {
        std::vector<std::unique_ptr<BasicShader>> made;
        made.push_back(std::make_unique<BasicShader>(*mesh));
        made.push_back(std::make_unique<BasicShader>(*mesh, true, true, true, true, 1, false, 0.5));
        made.push_back(std::make_unique<BasicShader>(*mesh, false, false, false, false, 0, true));
        return made;
    }();
    int number = 0;
    for (const auto& shader : shaders) {
        // The bind makes this shader's program the current one, which the next line reads. The
        // cast holds because the fuzz host makes recording GPUs.
        shader->bind();
        const auto& program = static_cast<const platform::RecordingGpu::Program&>(*gpu.program());
        const std::vector<uint8_t>& vertex = program.vertexProgram();
        // The reverse of the split in BytecodeFuzzer: the first byte is the vertex program's
        // instruction count, from which the fuzzer finds where the fragment program starts. One
        // byte holds at most 255 instructions.
        std::string seed(1, static_cast<char>((vertex.size() - platform::ShaderBytecode::HEADER_SIZE) /
                                              platform::ShaderBytecode::INSTRUCTION_SIZE));
        seed += bytesOf(vertex) + bytesOf(program.fragmentProgram());
        writeSeed("Bytecode", "basic-" + std::to_string(number++), seed);
    }
}

void meshSeeds() {
    const StoreValue quad = {{"name", "quad"},
                             {"pointcount", 4},
                             {"points", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}},
                             {"normals", {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
                             {"uvs", {0, 0, 1, 0, 1, 1, 0, 1}},
                             {"rgba", {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5}},
                             {"indexcnt", 6},
                             {"indexarray", {0, 1, 2, 0, 2, -1}}};
    // MeshJsonFuzzer reads bits 1, 2 and 4 of the first byte as its attribute flags; 7 sets all
    // three.
    writeSeed("MeshJson", "quad", "\x07" + quad.dump());
}

void fontSeeds(const std::filesystem::path& source) {
    std::istringstream descriptor(readFile(source / "assets/font/dejavu-sans.fnt"));
    std::string cut;
    int chars = 0;
    int kernings = 0;
    for (std::string line; std::getline(descriptor, line);) {
        // The space after the word keeps a "chars" or "kernings" line from being taken for an
        // entry.
        const bool isChar = line.starts_with("char ");
        const bool isKerning = line.starts_with("kerning ");
        // Keeps the first 12 glyph lines and the first 4 kerning lines, and every line of another
        // kind. Each counter moves only on its own kind of line, because && stops early.
        if ((isChar && chars++ >= 12) || (isKerning && kernings++ >= 4)) {
            continue;
        }
        cut += line + "\n";
    }
    // The zero byte parts descriptor from text for FontFuzzer. It is built as a one-character
    // string because a "\0" literal would append nothing. The text adds a two-byte character, an
    // empty line and punctuation.
    writeSeed("Font", "dejavu-cut", cut + std::string(1, '\0') + "Lumadex 12 \xc3\xa9\n\n#!%");
}

// Writes both shapes GameRecordsFuzzer tells apart: a bare game record, and a whole store with
// "settings" and "highScores". The creation times and the last score's time (2600, 2700, 2800)
// differ by level, so no two records are alike.
void gameRecordSeeds() {
    HighScores scores;
    for (int32_t level = 0; level < 3; ++level) {
        auto track = std::make_shared<ScoreTrack>(1.7e12 + level);
        track->init(level);
        track->onScored(2500, 1000);
        track->onScored(1800, 2600 + 100 * level);
        scores.add(track);
        writeSeed("GameRecords", "track-" + std::to_string(level), track->toJSON().dump());
    }
    const StoreValue data = {
        {"settings", {{"isSoundOn", false}, {"showRating", true}, {"maxDifficultyMode", 1}}},
        {"highScores", scores.toJSON()}};
    writeSeed("GameRecords", "data", data.dump());
}

// The script's frames never run backwards, and it names keys both by word and by number.
void scriptSeeds() {
    writeSeed("ScriptAndOptions", "script",
              "# a short game\n0 resize 540 960\n1 touch-begin 1 100 200\n1 touch-begin 2 300 200\n"
              "2 touch-move 1 110.5 210\n3 key-down Escape\n3 key-up 27 0\n4 wheel 5 5 -3\n"
              "5 advance 250\n6 touch-end 1 110 210\n7 deactivate\n8 activate\n");
    const std::string options[] = {"--headless", "--frames=300",       "--width", "320", "--gpu",
                                   "recording",  "--services=android", "--seed",  "7",   "--language",
                                   "de"};
    std::string line;
    for (const std::string& option : options) {
        // A zero byte goes between options but not before the first, where the fuzzer would cut an
        // empty argument.
        line += (line.empty() ? "" : std::string(1, '\0')) + option;
    }
    writeSeed("ScriptAndOptions", "options", line);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds <source folder> <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    corpus = argv[2];
    // Must run before pngSeeds, which writes a scratch file straight into the corpus folder; the
    // first writeSeed here makes sure that folder exists.
    storeSeeds();
    pngSeeds(source);
    textureSeeds();
    bytecodeSeeds();
    meshSeeds();
    fontSeeds(source);
    gameRecordSeeds();
    scriptSeeds();
    return 0;
}
