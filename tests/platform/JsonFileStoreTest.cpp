/*
 * Runs a JSON store against real files in a temporary folder. A test changes the record that open
 * hands out, calls flush to write it, and then builds a second store over the same folder, so that
 * what it reads back can only have come from the disk. Between these steps tests damage, replace
 * or block data.json, then check the values, the files moved aside and the debug lines. One test
 * forks saving processes and kills them at random moments to see that a save is either whole or
 * absent.
 */
#include "platform/host/JsonFileStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "platform/PlatformError.h"
#include "platform/headless/RecordingDebugOutput.h"

using platform::JsonFileStore;
using platform::PlatformError;
using platform::RecordingDebugOutput;
using platform::StoreValue;
using testing::HasSubstr;

namespace {

class JsonFileStoreTest : public testing::Test {
protected:
    // A store as a new run of the application sees it.
    JsonFileStore restart() { return JsonFileStore(folder.path(), output); }

    // The unnamed stream is destroyed at the end of the statement, which closes the file before a
    // store opens it. Binary mode keeps each byte as given, and an existing data.json is replaced.
    void writeFile(const std::string& text) {
        std::ofstream(folder.path() / "data.json", std::ios::binary) << text;
    }

    // Matches by prefix because the number at the end varies. Directory order is unspecified, so
    // tests look at element 0 only after asserting that there is exactly one file.
    std::vector<std::filesystem::path> filesAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("data.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder;
    // Shared by every store that restart() makes, so a line count in a test covers all its runs so
    // far, not just the latest one.
    RecordingDebugOutput output;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists inside lists, `levels` deep, around `innermost`; made without recursion.
StoreValue nested(std::size_t levels, const StoreValue& innermost) {
    StoreValue outer = StoreValue::array();
    // Each list gets just one element and is not touched again once `at` has moved into it, so the
    // pointer cannot be left dangling by a list that grows.
    StoreValue* at = &outer;
    // Counts from 1 because `outer` is already the first level: nested(3, x) runs the loop twice
    // and gives [[[x]]].
    for (std::size_t level = 1; level < levels; ++level) {
        at->push_back(StoreValue::array());
        at = &at->back();
    }
    at->push_back(innermost);
    return outer;
}

// The levels of lists down the first elements, and what the innermost one holds.
std::pair<std::size_t, const StoreValue*> innermost(const StoreValue& value) {
    std::size_t levels = 0;
    // The pointer returned leads into `value`, so the caller must keep that value alive. The walk
    // stops at an empty list without counting it; for nested(2, 1) it returns 2 and a pointer to
    // the 1.
    const StoreValue* at = &value;
    while (at->is_array() && !at->empty()) {
        ++levels;
        at = &at->front();
    }
    return {levels, at};
}

} // namespace

// The inner block ends the first store before the second one starts, so both cannot share anything
// but the file.
TEST_F(JsonFileStoreTest, EveryKindOfValueSurvivesARestart) {
    // JSON numbers have no form for NaN or the infinities, so the store has to write them in a way
    // of its own and turn them back into doubles.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    {
        JsonFileStore store = restart();
        StoreValue& data = store.open("data");
        data["settings"] = {{"isSoundOn", true}, {"showRating", false}, {"maxDifficultyMode", 2}};
        data["record"] = {{"prevDeltaTime", nan},
                          {"remainingTimeList", {900.5, 750.0, -0.0}},
                          {"creationTimeStamp", 1.7e12},
                          {"level", 0}};
        data["extremes"] = {infinity, -infinity, std::numeric_limits<double>::denorm_min(), 0.1};
        // The text "NaN" must come back as text and not be taken for the special number stored
        // under "record".
        data["texts"] = {"", "ü ✓ \"quoted\"", "NaN"};
        // These keys look like the store's own "$real" marker for special numbers. Unless such
        // keys are escaped when written, this record would read back as a NaN or count as damage.
        data["dollarKeys"] = {{"$real", "NaN"}, {"$$twice", 1}};
        data["nothing"] = nullptr;
        data["big"] = std::numeric_limits<int64_t>::min();
        ASSERT_TRUE(store.flush("data"));
    }
    JsonFileStore store = restart();
    const StoreValue& data = store.open("data");
    // Comparing the dumped text checks key order and number kind along with the values: a 2 that
    // came back as a double would print as 2.0.
    EXPECT_EQ(data["settings"].dump(), R"({"isSoundOn":true,"showRating":false,"maxDifficultyMode":2})");
    EXPECT_TRUE(data["settings"]["maxDifficultyMode"].is_number_integer());
    EXPECT_TRUE(std::isnan(data["record"]["prevDeltaTime"].get<double>()));
    // 750.0 has no fraction, so it would turn into an integer if it were written as plain 750.
    EXPECT_TRUE(data["record"]["remainingTimeList"][1].is_number_float());
    // -0.0 compares equal to 0.0, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(data["record"]["remainingTimeList"][2].get<double>()));
    EXPECT_EQ(data["record"]["creationTimeStamp"], 1.7e12);
    EXPECT_EQ(data["extremes"][0], infinity);
    EXPECT_EQ(data["extremes"][1], -infinity);
    EXPECT_EQ(data["extremes"][2], std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(data["extremes"][3], 0.1);
    EXPECT_EQ(data["texts"], (StoreValue{"", "ü ✓ \"quoted\"", "NaN"}));
    EXPECT_EQ(data["dollarKeys"].dump(), R"({"$real":"NaN","$$twice":1})");
    EXPECT_TRUE(data["nothing"].is_null());
    EXPECT_EQ(data["big"], std::numeric_limits<int64_t>::min());
    // Keys keep their order, as records are written.
    std::vector<std::string> keys;
    for (const auto& [key, value] : data["record"].items()) {
        keys.push_back(key);
    }
    EXPECT_THAT(keys,
                testing::ElementsAre("prevDeltaTime", "remainingTimeList", "creationTimeStamp", "level"));
    EXPECT_TRUE(output.lines().empty());
}

TEST_F(JsonFileStoreTest, AValueAsDeepAsTheStoreCanReadSurvivesARestart) {
    // The root record is the first level; a NaN is written as a record one level further down.
    const std::size_t lists = JsonFileStore::MAX_DEPTH - 1;
    {
        JsonFileStore store = restart();
        // With the 512 levels named in the flush message as the limit, the root is level 1, the
        // 511 lists reach level 512, and the record standing for the NaN is level 513. That extra
        // level must not make the value count as too deep, neither in flush nor on reading.
        store.open("data")["deep"] = nested(lists, std::numeric_limits<double>::quiet_NaN());
        ASSERT_TRUE(store.flush("data"));
    }
    JsonFileStore store = restart();
    // `inside` points into the record held by `store`, so the store needs a name here; a temporary
    // one would be gone before the checks below.
    const auto [levels, inside] = innermost(store.open("data")["deep"]);
    EXPECT_EQ(levels, lists);
    EXPECT_TRUE(inside->is_number_float() && std::isnan(inside->get<double>()));
    EXPECT_TRUE(filesAside().empty());
}

// The parameter is the number of nested lists put under one key of the root record.
class TooDeepValue : public JsonFileStoreTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(TooDeepValue, IsRefusedAtFlushAndEverythingElseIsSaved) {
    {
        JsonFileStore store = restart();
        StoreValue& data = store.open("data");
        data["score"] = 3;
        data["other"] = "kept";
        // Last: a record that grows copies its values, which takes a stack as deep as they are.
        data["deep"] = nested(GetParam(), 1);
        // flush returns false although the other two values do reach the file: the result tells
        // whether everything was saved, not whether anything was.
        EXPECT_FALSE(store.flush("data"));
        ASSERT_EQ(output.lines().size(), 1u);
        EXPECT_THAT(output.lines()[0], HasSubstr("\"deep\" not saved, nested more than 512 levels deep"));
        EXPECT_EQ(innermost(data["deep"]).first, GetParam()) << "the value stays in memory";
    }
    JsonFileStore store = restart();
    const StoreValue& data = store.open("data");
    EXPECT_TRUE(filesAside().empty());
    // The key "deep" is left out altogether, not stored as null or cut off at the limit.
    EXPECT_EQ(data.dump(), R"({"score":3,"other":"kept"})");
}

// The root record adds a level, so MAX_DEPTH lists are just one too many. 50000 shows that
// refusing a value does not depend on how far beyond the limit it goes.
INSTANTIATE_TEST_SUITE_P(Depths, TooDeepValue, testing::Values(JsonFileStore::MAX_DEPTH, 50000));

TEST_F(JsonFileStoreTest, EncodeAndDecodeAgreeOnTheDepthLimit) {
    // Here the lists are the root themselves, with no record around them, so all MAX_DEPTH levels
    // are available to them.
    const StoreValue deepest = nested(JsonFileStore::MAX_DEPTH, 0);
    EXPECT_EQ(innermost(JsonFileStore::decode(JsonFileStore::encode(deepest))).first,
              JsonFileStore::MAX_DEPTH);
    const StoreValue deeper = nested(JsonFileStore::MAX_DEPTH + 1, 0);
    EXPECT_THROW(JsonFileStore::encode(deeper), PlatformError);
    // dump() bypasses encode, which would already have thrown, so that decode has to find the
    // excess level by itself. The text holds just lists and a 0, which need no special form.
    EXPECT_THROW(JsonFileStore::decode(deeper.dump()), PlatformError);
}

TEST_F(JsonFileStoreTest, ARootThatIsNoRecordIsNotSavedOverTheStore) {
    JsonFileStore store = restart();
    store.open("data")["score"] = 1;
    ASSERT_TRUE(store.flush("data"));
    // open returns a reference to the root itself, so a caller can replace the whole record with
    // something that is not one. flush has to catch this, because a file holding a list would be
    // treated as corrupt at the next start.
    store.open("data") = StoreValue::array({1, 2});
    EXPECT_FALSE(store.flush("data"));
    ASSERT_EQ(output.lines().size(), 1u);
    EXPECT_THAT(output.lines()[0], HasSubstr("holds no record"));
    EXPECT_EQ(restart().open("data")["score"], 1);
}

// `stored` holds the raw bytes put into the record, `readBack` the text expected after a restart;
// `name` becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BrokenText {
    const char* name;
    std::string stored;
    std::string readBack;
};

class NotUtf8 : public JsonFileStoreTest, public testing::WithParamInterface<BrokenText> {};

TEST_P(NotUtf8, IsSavedWithReplacementCharactersAndBlocksNoSave) {
    {
        JsonFileStore store = restart();
        StoreValue& data = store.open("data");
        data["name"] = GetParam().stored;
        data["score"] = 7;
        ASSERT_TRUE(store.flush("data"));
        // The second save shows that the bad text, still in memory, does not stop later changes
        // from being written: the restart must find 8, not 7.
        data["score"] = 8;
        ASSERT_TRUE(store.flush("data"));
    }
    JsonFileStore store = restart();
    const StoreValue& data = store.open("data");
    EXPECT_EQ(data["name"], GetParam().readBack);
    EXPECT_EQ(data["score"], 8);
    EXPECT_TRUE(output.lines().empty());
}

// A cut sequence gives one replacement character however many of its bytes are there, so e2 82
// before z becomes one, while the overlong c0 af gives one for each byte. That literal is split in
// two because a hex escape takes every hex digit after it: written together, the e of "end" would
// join \xaf.
INSTANTIATE_TEST_SUITE_P(Table, NotUtf8,
                         testing::Values(BrokenText{"StrayByte", "ok\xffok", "ok\uFFFDok"},
                                         BrokenText{"CutSequenceAtTheEnd", "caf\xc3", "caf\uFFFD"},
                                         BrokenText{"CutSequenceInside", "a\xe2\x82z", "a\uFFFDz"},
                                         BrokenText{"OverlongSlash",
                                                    "\xc0\xaf"
                                                    "end",
                                                    "\uFFFD\uFFFDend"},
                                         BrokenText{"ValidTextUntouched", "ü ✓", "ü ✓"}),
                         [](const testing::TestParamInfo<BrokenText>& entry) { return entry.param.name; });

TEST_F(JsonFileStoreTest, OpenHandsOutTheSameRecordUntilTheRunEnds) {
    JsonFileStore store = restart();
    // The reference is not kept, so the next line finds the 1 only if open returns the record
    // already in memory rather than reading the file again.
    store.open("data")["a"] = 1;
    EXPECT_EQ(store.open("data")["a"], 1);
    EXPECT_TRUE(restart().open("data").empty()) << "nothing written before flush";
    // A store that has no file opens as an empty record, not as null, so callers can add keys or
    // look for them straight away.
    EXPECT_TRUE(restart().open("other").is_object());
}

TEST_F(JsonFileStoreTest, RejectsNamesThatAreNotPlainWords) {
    JsonFileStore store = restart();
    // The name becomes part of a file name, so separators and dots are refused, which keeps a
    // store from ending up outside its folder or under another file's name.
    for (const char* name : {"", "../data", "a/b", "data.json", "da ta"}) {
        EXPECT_THROW(store.open(name), PlatformError) << name;
    }
}

// `text` is a borrowed pointer, so what it points to must live until the tests have run. That
// holds for literals and for DEEPLY_NESTED, which is a constant at namespace scope. It also ends
// at the first zero byte, so a case cannot contain one.
struct CorruptCase {
    const char* name;
    const char* text;
};

class CorruptStore : public JsonFileStoreTest, public testing::WithParamInterface<CorruptCase> {};

// Far deeper than any settings object: a file like this is damage, not data.
const std::string DEEPLY_NESTED = "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}";

TEST_P(CorruptStore, IsMovedAsideAndOpensEmpty) {
    writeFile(GetParam().text);
    JsonFileStore store = restart();
    EXPECT_TRUE(store.open("data").empty());
    ASSERT_EQ(filesAside().size(), 1u);
    // The bytes must be unchanged, so that whatever can still be rescued from the damaged file is
    // there.
    EXPECT_EQ(readFile(filesAside()[0]), GetParam().text);
    ASSERT_EQ(output.lines().size(), 1u);
    EXPECT_THAT(output.lines()[0], HasSubstr("moved aside"));
    // Moving the file aside frees the name, so the same store can save again at once and the next
    // start reads the new file normally.
    store.open("data")["fresh"] = true;
    ASSERT_TRUE(store.flush("data"));
    EXPECT_EQ(restart().open("data")["fresh"], true);
}

// An empty file counts as damage, unlike a file that does not exist. "[1, 2, 3]" is valid JSON but
// no record. The two dollar cases are valid JSON records too, but hold forms that flush does not
// write: a special number of unknown name, and a key whose leading dollar was not doubled.
INSTANTIATE_TEST_SUITE_P(Table, CorruptStore,
                         testing::Values(CorruptCase{"Truncated", R"({"settings": {"isSoundOn": tr)"},
                                         CorruptCase{"Garbage", "\x01\x02\xff not json"},
                                         CorruptCase{"Empty", ""}, CorruptCase{"NotARecord", "[1, 2, 3]"},
                                         CorruptCase{"UnknownSpecialReal", R"({"a": {"$real": "Big"}})"},
                                         CorruptCase{"UnescapedDollarKey", R"({"$a": 1})"},
                                         CorruptCase{"DeeplyNested", DEEPLY_NESTED.c_str()}),
                         [](const testing::TestParamInfo<CorruptCase>& entry) { return entry.param.name; });

// What stands under the store's name, made in the folder; and how to recognise it moved aside.
struct NotAStoreFileCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; their
    // `auto` parameter takes its type from this signature.
    void (*make)(const std::filesystem::path& file);
    bool (*isIt)(const std::filesystem::path& aside);
    // The words expected in brackets in the debug line, just before "moved aside".
    const char* reason;
};

class NotAStoreFile : public JsonFileStoreTest, public testing::WithParamInterface<NotAStoreFileCase> {};

// None of these may be waited on or read to its end: the store opens empty at once.
TEST_P(NotAStoreFile, IsMovedAsideUnreadAndTheStoreStartsEmpty) {
    const std::filesystem::path file = folder.path() / "data.json";
    GetParam().make(file);
    JsonFileStore store = restart();
    EXPECT_TRUE(store.open("data").empty());
    ASSERT_EQ(filesAside().size(), 1u);
    // Checks the entry itself after the move: the link must still be a link to the device, not a
    // copy of what it leads to, and the folder still a folder.
    EXPECT_TRUE(GetParam().isIt(filesAside()[0]));
    ASSERT_EQ(output.lines().size(), 1u);
    EXPECT_THAT(output.lines()[0], HasSubstr(std::string("(") + GetParam().reason + ") moved aside"));
    store.open("data")["fresh"] = true;
    ASSERT_TRUE(store.flush("data"));
    EXPECT_EQ(restart().open("data")["fresh"], true);
}

// A valid store, one byte over the limit.
void makeOversizedStore(const std::filesystem::path& file) {
    // The text around the padding takes 13 + 2 = 15 bytes. At 16 MiB, or 16777216 bytes, the
    // padding is 16777202 long and the file 16777217. Since it is valid JSON, size is the only
    // ground for refusing it.
    const std::string opening = R"({"padding": ")";
    const std::string closing = R"("})";
    std::ofstream(file, std::ios::binary)
        << opening << std::string(JsonFileStore::MAX_BYTES + 1 - opening.size() - closing.size(), 'x')
        << closing;
}

// Opening a fifo for reading normally waits until someone opens it for writing, and /dev/zero
// never comes to an end, so a store that simply opened and read its file would hang in these two
// cases.
INSTANTIATE_TEST_SUITE_P(
    Table, NotAStoreFile,
    testing::Values(
        NotAStoreFileCase{"Folder", [](const auto& file) { std::filesystem::create_directory(file); },
                          [](const auto& aside) { return std::filesystem::is_directory(aside); },
                          "it is a folder"},
        NotAStoreFileCase{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                          [](const auto& aside) { return std::filesystem::is_fifo(aside); },
                          "it is not a regular file"},
        NotAStoreFileCase{
            "LinkToAnEndlessDevice",
            [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
            [](const auto& aside) { return std::filesystem::read_symlink(aside) == "/dev/zero"; },
            "it is not a regular file"},
        NotAStoreFileCase{"OverTheSizeLimit", makeOversizedStore,
                          [](const auto& aside) {
                              // Comparing sizes is enough to recognise the file, and spares
                              // reading 16 MiB back.
                              return std::filesystem::file_size(aside) == JsonFileStore::MAX_BYTES + 1;
                          },
                          "it is larger than 16 MiB"}),
    [](const testing::TestParamInfo<NotAStoreFileCase>& entry) { return entry.param.name; });

TEST_F(JsonFileStoreTest, AStoreAtTheSizeLimitIsRead) {
    const std::string opening = R"({"padding": ")";
    const std::string closing = R"("})";
    // Exactly MAX_BYTES in all, one byte less than makeOversizedStore writes, so the two tests
    // together fix the limit as inclusive.
    const std::string padding(JsonFileStore::MAX_BYTES - opening.size() - closing.size(), 'x');
    writeFile(opening + padding + closing);
    // The unnamed store lives until the end of this statement, which keeps the reference valid
    // while size() is called. get_ref throws if the value is not a string, so a store that opened
    // empty fails here.
    EXPECT_EQ(restart().open("data")["padding"].get_ref<const std::string&>().size(), padding.size());
    EXPECT_TRUE(output.lines().empty());
}

TEST_F(JsonFileStoreTest, AStoreTooLargeToBeReadBackIsNotSaved) {
    JsonFileStore store = restart();
    store.open("data")["score"] = 1;
    ASSERT_TRUE(store.flush("data"));
    // The padding alone fills the limit; the key, the quotes and the score then take the file past
    // it.
    store.open("data")["padding"] = std::string(JsonFileStore::MAX_BYTES, 'x');
    EXPECT_FALSE(store.flush("data"));
    ASSERT_EQ(output.lines().size(), 1u);
    EXPECT_THAT(output.lines()[0], HasSubstr("the file would be larger than 16 MiB"));
    // The refused save must leave the earlier file as it was, without the padding and without
    // being cut short.
    EXPECT_EQ(restart().open("data").dump(), R"({"score":1})");
    EXPECT_TRUE(filesAside().empty());
}

TEST_F(JsonFileStoreTest, EarlierFilesAsideAreKept) {
    writeFile("first broken");
    restart().open("data");
    // The first broken file has been moved, so data.json is free again. The second one must get a
    // name of its own instead of replacing the first.
    writeFile("second broken");
    restart().open("data");
    ASSERT_EQ(filesAside().size(), 2u);
}

TEST_F(JsonFileStoreTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // Every name aside is taken.
    for (int n = 1; n <= JsonFileStore::MAX_FILES_ASIDE; ++n) {
        std::ofstream(folder.path() / ("data.json.corrupt-" + std::to_string(n))) << n;
    }
    writeFile("unreadable");
    JsonFileStore store = restart();
    store.open("data")["score"] = 3;
    // The refusal lasts as long as the store does: a second flush fails as well, and neither adds
    // a line to the one that open reported.
    EXPECT_FALSE(store.flush("data"));
    EXPECT_FALSE(store.flush("data"));
    EXPECT_EQ(readFile(folder.path() / "data.json"), "unreadable");
    ASSERT_EQ(output.lines().size(), 1u) << "said once, at the start";
    EXPECT_THAT(output.lines()[0],
                HasSubstr("not moved aside, as the names data.json.corrupt-1 to -999 are all taken;"
                          " opening it empty, and not saving over it"));
    // Running out of names is not a failed system call, so the line must not end in the system's
    // text for error code 0, which is "Success" on Linux.
    EXPECT_THAT(output.lines()[0], testing::Not(HasSubstr("Success")));
}

// The names a save's temporary file may have.
std::vector<std::string> temporaries(const std::filesystem::path& folder) {
    // The prefix is wider than the names the store clears away, so this also finds names that only
    // resemble a save's temporary file.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("data.json.tmp")) {
            found.push_back(entry.path().filename().string());
        }
    }
    return found;
}

TEST_F(JsonFileStoreTest, WhatStandsWhereATemporaryFileWentBlocksNoSave) {
    const std::filesystem::path inTheWay = folder.path() / "data.json.tmp";
    // A folder with a file in it can be neither opened for writing nor replaced by renaming a file
    // onto it, so a save that insisted on this name would fail.
    std::filesystem::create_directory(inTheWay);
    std::ofstream(inTheWay / "kept.txt") << "kept";
    JsonFileStore store = restart();
    store.open("data")["score"] = 1;
    ASSERT_TRUE(store.flush("data"));
    store.open("data")["score"] = 2;
    ASSERT_TRUE(store.flush("data"));
    EXPECT_TRUE(output.lines().empty());
    EXPECT_EQ(restart().open("data")["score"], 2);
    EXPECT_EQ(readFile(inTheWay / "kept.txt"), "kept") << "nothing of it is lost";
    // Only the folder that was in the way is left, so both saves have also cleaned up whatever
    // temporary files they used.
    EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>{"data.json.tmp"});
}

TEST_F(JsonFileStoreTest, AFailedWriteKeepsTheValuesAndTheNextSaveWritesThem) {
    const std::filesystem::path storeFolder = folder.path() / "store";
    const std::filesystem::path away = folder.path() / "away";
    JsonFileStore store(storeFolder, output);
    store.open("data")["score"] = 1;
    ASSERT_TRUE(store.flush("data"));
    // A file where the store's folder was: the write cannot even start.
    std::filesystem::rename(storeFolder, away);
    std::ofstream(storeFolder) << "a file";
    store.open("data")["score"] = 2;
    EXPECT_FALSE(store.flush("data"));
    ASSERT_EQ(output.lines().size(), 1u);
    EXPECT_THAT(output.lines()[0], HasSubstr("write failed"));
    EXPECT_EQ(store.open("data")["score"], 2);
    // The renamed folder is a complete store by itself, so opening it shows what the last good
    // save left there.
    EXPECT_EQ(JsonFileStore(away, output).open("data")["score"], 1) << "the old store is untouched";

    std::filesystem::remove(storeFolder);
    std::filesystem::rename(away, storeFolder);
    // Nothing was changed since the failed flush, so this one writes the 2 only if the store still
    // regards the record as unsaved.
    EXPECT_TRUE(store.flush("data"));
    EXPECT_EQ(JsonFileStore(storeFolder, output).open("data")["score"], 2);
}

// How many times the kill test kills a saving process: LUMADEX_STORE_KILLS, by default a count
// that keeps the test short (the README gives the long run).
int killRounds() {
    const char* count = std::getenv("LUMADEX_STORE_KILLS");
    // atoi gives 0 for text that is not a number, and max raises that and negative counts to 1:
    // unset means 150 rounds, "abc" means 1, "5000" means 5000.
    return count != nullptr ? std::max(1, std::atoi(count)) : 150;
}

// Saves ever-changing stores as fast as it can, going on from the stored generation, and writes
// each generation whose flush reported success to `reports`. Never returns.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int reports, const std::string& padding) {
    RecordingDebugOutput quiet;
    JsonFileStore store(folder, quiet);
    StoreValue& data = store.open("data");
    // An empty store gives -1 + 1 = 0 as its first generation; one that holds 41 goes on with 42,
    // so numbers rise across children too.
    for (int64_t generation = data.value("generation", int64_t{-1}) + 1;; ++generation) {
        data["generation"] = generation;
        data["padding"] = padding;
        // Tied to the generation, so a file mixing parts of two saves can be told from a whole
        // one.
        data["check"] = generation * 7;
        // The report goes out only after flush has returned true. A kill between the two leaves
        // the file one generation ahead of the last report, which the test has to allow for.
        if (store.flush("data") && ::write(reports, &generation, sizeof generation) != sizeof generation) {
            // _exit skips the destructors and exit handlers the child inherited by fork, which
            // belong to the parent's test run.
            _exit(1);
        }
    }
}

// The last generation a killed child reported through `reports`, or `before` when it reported none.
int64_t lastReported(int reports, int64_t before) {
    int64_t generation = 0;
    int64_t last = before;
    // The loop ends when read returns 0, which needs every write end closed. The caller must
    // therefore close its own and end the child first, or this would block.
    while (::read(reports, &generation, sizeof generation) == sizeof generation) {
        last = generation;
    }
    return last;
}

TEST_F(JsonFileStoreTest, AProcessKilledWhileSavingLeavesTheLastReportedSaveOrTheNextOne) {
    // The fixed seed repeats the same waiting times in each run, though the point a child has
    // reached by then still varies with the machine.
    std::mt19937 random(12345);
    const std::string padding(20000, 'x');
    int64_t stored = -1; // the generation the last restart read back
    int roundsWithATemporary = 0;
    const int rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in this branch for good, so it never runs the checks below or the tests
        // that follow.
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(folder.path(), pipeEnds[1], padding);
        }
        ::close(pipeEnds[1]);
        // Waits 0 to 20 milliseconds, so that some kills come before the first save and others in
        // the middle of one.
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up.
        kill(child, SIGKILL);
        // Once this returns the child is gone, so nothing writes to the folder or the pipe while
        // they are examined.
        waitpid(child, nullptr, 0);
        const int64_t reported = lastReported(pipeEnds[0], stored);
        ::close(pipeEnds[0]);
        // Counted before the restart, because starting the store removes these files.
        roundsWithATemporary += temporaries(folder.path()).empty() ? 0 : 1;

        JsonFileStore store = restart();
        const StoreValue& data = store.open("data");
        ASSERT_TRUE(filesAside().empty()) << "round " << round;
        EXPECT_TRUE(temporaries(folder.path()).empty()) << "round " << round << ": a temporary file is left";
        stored = data.value("generation", int64_t{-1});
        // If 41 was the last report, 41 or 42 may be stored. Less would mean a save was lost after
        // flush had reported success; more would mean that a success went unreported.
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "round " << round << ": generation " << stored << " read back, " << reported
            << " last reported";
        // A child killed before its first save leaves an empty record, which has no "check" or
        // "padding" to compare.
        if (stored >= 0) {
            ASSERT_EQ(data["check"], stored * 7) << "round " << round;
            ASSERT_EQ(data["padding"], padding) << "round " << round;
        }
    }
    EXPECT_GT(stored, 0) << "the children never got to save";
    // Goes into the test report to show how many kills landed inside a save. It is not checked, as
    // it depends on timing.
    RecordProperty("roundsWithATemporary", roundsWithATemporary);
}

TEST_F(JsonFileStoreTest, TemporaryFilesLeftByInterruptedSavesGoAtTheNextStart) {
    writeFile(R"({"score": 3})");
    for (const char* name : {"data.json.tmp", "data.json.tmp-a1B2c3"}) {
        // Cut off halfway and holding a newer score, so reading 3 below shows that the store took
        // nothing from an unfinished save.
        std::ofstream(folder.path() / name, std::ios::binary) << R"({"score": 4, "half)";
    }
    // Not a save's: another store's, and a longer name.
    for (const char* name : {"other.json.tmp-a1B2c3", "data.json.tmp-a1B2c3d"}) {
        std::ofstream(folder.path() / name) << "kept";
    }
    JsonFileStore store = restart();
    EXPECT_EQ(store.open("data")["score"], 3);
    EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>{"data.json.tmp-a1B2c3d"});
    // temporaries() lists only names beginning with data.json.tmp, so the other store's file needs
    // a check of its own.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "other.json.tmp-a1B2c3"));
    EXPECT_TRUE(output.lines().empty());
}

TEST_F(JsonFileStoreTest, AStoreFileIsReadableAndWritableByTheUserOnly) {
    // With the mask cleared, the file's permissions are those the store asks for, not ones the
    // environment happened to narrow. The mask belongs to the whole process and a failed ASSERT
    // leaves the test at once, so the result of flush is kept and checked only after the mask is
    // restored.
    const mode_t before = ::umask(0);
    JsonFileStore store = restart();
    store.open("data")["score"] = 1;
    const bool saved = store.flush("data");
    ::umask(before);
    ASSERT_TRUE(saved);
    const auto permissions = std::filesystem::status(folder.path() / "data.json").permissions();
    EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
