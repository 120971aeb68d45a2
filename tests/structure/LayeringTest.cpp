/*
 * Checks the include structure of src/ against the layer table and looks for include loops. The
 * project tests walk the real sources: forEachInclude reads each include line and hands it either
 * to LayerTable for a verdict or to IncludeGraph as an edge. The last tests run the same two
 * classes on small tables and graphs written inline, so a wrong verdict can be told apart from a
 * wrong source. Findings are added as non-fatal failures, so one run lists them all.
 */
#include "IncludeGraph.h"
#include "LayerTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

const std::filesystem::path SOURCES = LUMADEX_SOURCE_DIR "/src";
const std::filesystem::path TABLE = LUMADEX_SOURCE_DIR "/tests/structure/layers.txt";

LayerTable tableFromText(const std::string& text) {
    std::istringstream stream(text);
    return LayerTable::parse(stream);
}

// Throws when the file cannot be opened, because a stream that failed to open reads like an empty
// text and the trouble would then surface as a missing line for some folder.
LayerTable projectTable() {
    std::ifstream file(TABLE);
    if (!file) {
        throw std::runtime_error("cannot read " + TABLE.string());
    }
    return LayerTable::parse(file);
}

// The extension is compared exactly, so a file ending in .hpp or .H is neither read for includes
// nor makes its folder need a line.
bool isSource(const std::filesystem::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

// The folder as the table spells it: src/engine/math/V3.h gives "engine/math", with forward
// slashes on every platform. A file directly in src/ gives ".".
std::string folderOf(const std::filesystem::path& source) {
    return source.parent_path().lexically_relative(SOURCES).generic_string();
}

std::string relativeName(const std::filesystem::path& source) {
    return source.lexically_relative(SOURCES).generic_string();
}

// Every include of every file under src/, with the file and its line number.
void forEachInclude(const std::function<void(const std::filesystem::path&, int, const Include&)>& visit) {
    // Group 1 is the opening mark, which tells system includes from quoted ones, and group 2 is
    // the name. The pattern is tied to the start of the line, so an include behind // is not
    // counted, while text after the closing mark does not matter. It is static so that the
    // expression is compiled once.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCES)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        std::smatch match;
        for (int number = 1; std::getline(file, line); ++number) {
            if (std::regex_search(line, match, includeLine)) {
                // The match points into line, which the next getline overwrites; Include holds its
                // own copy of the name.
                visit(entry.path(), number, Include{match[2], match[1] == "<"});
            }
        }
    }
}

// Every file's refused includes as "src/<file>:<line>: <why>", and how many includes were read.
std::vector<std::string> refusedIncludes(const LayerTable& table, int& includes) {
    std::vector<std::string> refusals;
    forEachInclude([&](const std::filesystem::path& source, int number, const Include& include) {
        // Counts allowed includes too, and adds to the caller's value without resetting it, so the
        // caller must start from zero.
        ++includes;
        if (const auto why = table.refusal(folderOf(source), include)) {
            refusals.push_back("src/" + relativeName(source) + ":" + std::to_string(number) + ": " + *why);
        }
    });
    return refusals;
}

// The files of src/ and the files each includes; with pairsAsOne a header and its source are one
// node ("game/Game" for Game.h and Game.cpp), so that two classes calling each other loop too.
IncludeGraph sourceIncludeGraph(bool pairsAsOne, int& edges) {
    // The path is taken by value because replace_extension changes it in place. With pairsAsOne
    // both game/Game.h and game/Game.cpp become "game/Game"; otherwise the name keeps its
    // extension.
    const auto node = [pairsAsOne](std::filesystem::path name) {
        return (pairsAsOne ? name.replace_extension() : name).generic_string();
    };
    IncludeGraph graph;
    forEachInclude([&](const std::filesystem::path& source, int, const Include& include) {
        // Quoted names are looked up from src/, the same base relativeName uses, so a file has one
        // spelling whether it includes or is included. Names not found there, such as those of
        // outside libraries, add no edge and do not count.
        if (!include.system && std::filesystem::exists(SOURCES / include.name)) {
            graph.add(node(relativeName(source)), node(include.name));
            ++edges;
        }
    });
    return graph;
}

// Expects a cycle to repeat its first unit at the end, so {a, b, a} reads "a -> b -> a". An empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& units) {
    std::string text;
    for (const auto& unit : units) {
        text += (text.empty() ? "" : " -> ") + unit;
    }
    return text;
}

} // namespace

TEST(Layering, EveryIncludeUnderSrcIsOneTheLayerTableAllows) {
    int includes = 0;
    const auto refusals = refusedIncludes(projectTable(), includes);
    // Without a lower bound, a walk that found no sources would report no refusals and pass.
    EXPECT_GT(includes, 1000) << "the sources were not found under " << SOURCES;
    for (const auto& refusal : refusals) {
        ADD_FAILURE() << refusal
                      << " (the rules: " << TABLE.lexically_relative(LUMADEX_SOURCE_DIR).generic_string()
                      << ")";
    }
}

TEST(Layering, TheTableHasALineForEveryFolderOfSourcesAndNamesOnlyWhatExists) {
    const LayerTable table = projectTable();
    // Only folders that hold a source directly are collected; one that has nothing but subfolders
    // needs no line.
    std::set<std::string> withSources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCES)) {
        if (entry.is_regular_file() && isSource(entry.path())) {
            withSources.insert(folderOf(entry.path()));
        }
    }
    for (const auto& folder : withSources) {
        EXPECT_TRUE(table.folders().contains(folder)) << "src/" << folder << " has no line in " << TABLE;
    }
    // The opposite direction: a folder or header that was renamed or removed must not linger in
    // the table, where its rule would silently match nothing.
    for (const auto& path : table.namedPaths()) {
        EXPECT_TRUE(std::filesystem::exists(SOURCES / path))
            << TABLE << " names src/" << path << ", which does not exist";
    }
}

TEST(Layering, NoFileOfSourcesIncludesItselfThroughOthers) {
    int edges = 0;
    // Headers and sources stay separate nodes here, so Game.cpp including Game.h is a plain edge
    // and only a real loop between files is reported.
    const auto cycles = sourceIncludeGraph(false, edges).cycles();
    EXPECT_GT(edges, 500) << "the sources were not found under " << SOURCES;
    for (const auto& cycle : cycles) {
        ADD_FAILURE() << "include loop: " << joined(cycle);
    }
}

// The engine's and the GL backend's pairs still loop (V3 and M44, CTX and CTXManaged, GlesGpu and
// its buffers); the game and the executables stay free of such loops.
TEST(Layering, NoClassOfTheGameOrTheAppIncludesItselfThroughOthers) {
    int edges = 0;
    for (const auto& cycle : sourceIncludeGraph(true, edges).cycles()) {
        // The first unit of a loop decides whether it fails here, so loops that start in the
        // engine or the GL backend pass.
        if (cycle.front().starts_with("game/") || cycle.front().starts_with("app/")) {
            ADD_FAILURE() << "include loop (a header and its source count as one): " << joined(cycle);
        }
    }
}

TEST(Layering, LoopsAreFoundAndNamedInOrder) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> edges;
        std::vector<std::string> loops; // each joined with " -> "
    };
    // In order: two routes to one node without a loop, a self-edge that is ignored, a plain loop,
    // a loop reached from x, which must not appear in the result, and two separate loops that must
    // both be found.
    const std::vector<Case> cases = {
        {{{"a", "b"}, {"b", "c"}, {"a", "c"}}, {}},
        {{{"a", "a"}}, {}}, // a source including its own header
        {{{"a", "b"}, {"b", "a"}}, {"a -> b -> a"}},
        {{{"x", "a"}, {"a", "b"}, {"b", "c"}, {"c", "a"}}, {"a -> b -> c -> a"}},
        {{{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}}, {"a -> b -> a", "c -> d -> c"}},
    };
    for (const auto& c : cases) {
        IncludeGraph graph;
        for (const auto& [from, to] : c.edges) {
            graph.add(from, to);
        }
        std::vector<std::string> loops;
        for (const auto& cycle : graph.cycles()) {
            loops.push_back(joined(cycle));
        }
        EXPECT_EQ(loops, c.loops) << (c.edges.empty() ? "" : c.edges.front().first);
    }
}

TEST(Layering, VerdictsOnOneInclude) {
    // The folders nest on purpose: engine names engine/math, and engine/math may include just one
    // header of engine. The table names platform for engine but not platform/sdl, so the cases
    // show that a rule for a folder does not reach its subfolders.
    const LayerTable table = tableFromText(R"(
group SDL  SDL.h SDL_*.h
group GL   GLES2/*   # a comment
leaf
engine          leaf engine/math platform
engine/math     engine/Error.h
platform
platform/sdl    platform SDL
)");
    struct Case {
        std::string folder;
        Include include;
        std::string refusal; // empty when allowed, else a part of the reason
    };
    const std::vector<Case> cases = {
        {"engine", {"vector", true}, ""},
        {"engine", {"engine/Context.h", false}, ""},
        {"engine", {"leaf/Text.h", false}, ""},
        {"engine", {"engine/math/V3.h", false}, ""},
        {"engine/math", {"engine/Error.h", false}, ""},
        {"engine/math",
         {"engine/Context.h", false},
         "\"engine/Context.h\" (engine) is not allowed: engine/math may include engine/Error.h"},
        {"platform/sdl", {"SDL.h", true}, ""},
        {"platform/sdl", {"SDL_mixer.h", true}, ""},
        {"engine",
         {"SDL.h", true},
         "<SDL.h> (SDL) is not allowed: engine may include engine/math leaf platform"},
        {"engine", {"GLES2/gl2.h", true}, "<GLES2/gl2.h> (GL) is not allowed"},
        {"engine", {"platform/sdl/SdlHost.h", false}, "(platform/sdl) is not allowed"},
        {"engine", {"dlfcn.h", true}, "<dlfcn.h> is in no group of system headers"},
        {"leaf", {"engine/Context.h", false}, "leaf may include only itself and the standard library"},
        {"leaf", {"Local.h", false}, "\"Local.h\" (no folder) is not allowed"},
        {"tools", {"vector", true}, "tools has no line in the layer table"},
    };
    for (const auto& c : cases) {
        const auto refusal = table.refusal(c.folder, c.include);
        // An empty expectation needs its own branch, since find would locate an empty text in any
        // reason and the case would pass whatever the verdict was.
        if (c.refusal.empty()) {
            EXPECT_FALSE(refusal) << c.folder << " -> " << c.include.name << ": " << refusal.value_or("");
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional and must
            // not run when it is empty.
            ASSERT_TRUE(refusal) << c.folder << " -> " << c.include.name;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
}

TEST(Layering, MalformedTablesAreRefusedWithTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb\na b\n", "line 3: folder a has a second line"},
        {"group SDL\n", "line 1: group SDL names no header"},
        {"group\n", "line 1: a group needs a name"},
        {"a SLD\n", "a names SLD, neither a folder nor a group"},
    };
    for (const auto& [text, message] : cases) {
        try {
            tableFromText(text);
            // Reached only when parse returned normally, as an exception goes straight to the
            // handler.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}
