/*
 * Reads a text table of what each folder may include and judges single includes against it.
 * Parsing fills two maps, one from group names to patterns of system headers and one from folders
 * to their allowed entries, and throws on a malformed table. A query then looks up the including
 * folder and compares the include with its entries. The answer is empty when the include is
 * allowed, otherwise a message that ends with the folder's rule.
 */
#include "LayerTable.h"

#include <sstream>
#include <stdexcept>

namespace {

// A pattern holds at most one '*', which stands for any text.
bool matches(const std::string& pattern, const std::string& name) {
    const auto star = pattern.find('*');
    if (star == std::string::npos) {
        return pattern == name;
    }
    const std::string prefix = pattern.substr(0, star);
    const std::string suffix = pattern.substr(star + 1);
    // The length check keeps the two ends from sharing characters: "ab*ba" must not match "aba",
    // which starts with "ab" and also ends with "ba".
    return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

std::string folderOf(const std::string& header) {
    const auto slash = header.rfind('/');
    return slash == std::string::npos ? std::string() : header.substr(0, slash);
}

// <vector>, <cstdint>: the standard library's headers have neither a dot nor a folder.
bool isStandardHeader(const std::string& name) { return name.find_first_of("./") == std::string::npos; }

} // namespace

LayerTable LayerTable::parse(std::istream& text) {
    LayerTable table;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        // Text from '#' on is dropped; without one, find gives npos and the whole line stays. A
        // line left with no word is skipped but still counted, so the numbers in errors fit the
        // text.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string head;
        if (!(words >> head)) {
            continue;
        }
        // Throws and so never returns: the code after each call relies on the condition being
        // ruled out.
        const auto fail = [number](const std::string& why) {
            throw std::runtime_error("layer table line " + std::to_string(number) + ": " + why);
        };
        if (head == "group") {
            std::string name;
            std::string pattern;
            if (!(words >> name)) {
                fail("a group needs a name");
            }
            // A second line for the same group adds to its patterns, unlike a second line for a
            // folder, which is an error.
            auto& patterns = table._groups[name];
            while (words >> pattern) {
                patterns.push_back(pattern);
            }
            if (patterns.empty()) {
                fail("group " + name + " names no header");
            }
            continue;
        }
        if (table._allowed.contains(head)) {
            fail("folder " + head + " has a second line");
        }
        // Creates the entry even when no words follow, so a folder alone on its line is known and
        // may include just itself and the standard library.
        auto& allowed = table._allowed[head];
        std::string entry;
        while (words >> entry) {
            allowed.insert(entry);
        }
    }
    // Done after the last line is read, so that an entry may name a folder or group that comes
    // further down. Entries with a slash are not checked here.
    for (const auto& [folder, allowed] : table._allowed) {
        for (const auto& entry : allowed) {
            if (entry.find('/') == std::string::npos && !table._allowed.contains(entry) &&
                !table._groups.contains(entry)) {
                throw std::runtime_error("layer table: " + folder + " names " + entry +
                                         ", neither a folder nor a group");
            }
        }
    }
    return table;
}

std::set<std::string> LayerTable::folders() const {
    std::set<std::string> folders;
    for (const auto& [folder, allowed] : _allowed) {
        folders.insert(folder);
    }
    return folders;
}

std::set<std::string> LayerTable::namedPaths() const {
    std::set<std::string> paths;
    for (const auto& [folder, allowed] : _allowed) {
        paths.insert(folder);
        for (const auto& entry : allowed) {
            // Group names are not paths, so they are left out; single headers named in a line stay
            // in.
            if (!_groups.contains(entry)) {
                paths.insert(entry);
            }
        }
    }
    return paths;
}

std::optional<std::string> LayerTable::refusal(const std::string& folder, const Include& include) const {
    // The folder needs a line of its own before anything is allowed, even a standard header.
    const auto allowed = _allowed.find(folder);
    if (allowed == _allowed.end()) {
        return folder + " has no line in the layer table";
    }
    const auto may = [&](const std::string& entry) { return allowed->second.contains(entry); };
    if (include.system) {
        if (isStandardHeader(include.name)) {
            return std::nullopt;
        }
        const auto group = systemGroupOf(include.name);
        if (!group) {
            return "<" + include.name + "> is in no group of system headers";
        }
        if (may(*group)) {
            return std::nullopt;
        }
        return "<" + include.name + "> (" + *group + ") is not allowed: " + rule(folder);
    }
    const std::string target = folderOf(include.name);
    // Names are compared whole: "a/b/C.h" passes from a/b itself or with the entry "a/b" or
    // "a/b/C.h", but the entry "a" does not cover it.
    if (target == folder || may(target) || may(include.name)) {
        return std::nullopt;
    }
    return "\"" + include.name + "\" (" + (target.empty() ? "no folder" : target) +
           ") is not allowed: " + rule(folder);
}

std::optional<std::string> LayerTable::systemGroupOf(const std::string& header) const {
    for (const auto& [group, patterns] : _groups) {
        for (const auto& pattern : patterns) {
            // The first match decides, so a header that fits two groups is judged by one of them
            // alone.
            if (matches(pattern, header)) {
                return group;
            }
        }
    }
    return std::nullopt;
}

std::string LayerTable::rule(const std::string& folder) const {
    std::string text = folder + " may include";
    // at() throws for an unknown folder; refusal calls this only after finding the folder's line.
    const auto& allowed = _allowed.at(folder);
    if (allowed.empty()) {
        return text + " only itself and the standard library";
    }
    for (const auto& entry : allowed) {
        text += " " + entry;
    }
    return text;
}
