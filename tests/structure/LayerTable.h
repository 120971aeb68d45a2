#pragma once

// LayerTable: what the files of each folder of src/ may include (the format of layers.txt), and
// the verdict on one include.

#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Include {
    std::string name; // as written, without the quotes or brackets
    bool system;      // <name> rather than "name"
};

class LayerTable {
public:
    // Raises std::runtime_error naming the line of a malformed table.
    static LayerTable parse(std::istream& text);

    // The folders that have a line, and every folder or header their lines name.
    std::set<std::string> folders() const;
    std::set<std::string> namedPaths() const;

    // Why the files of `folder` may not include `include`; nothing when they may.
    std::optional<std::string> refusal(const std::string& folder, const Include& include) const;

private:
    std::optional<std::string> systemGroupOf(const std::string& header) const;
    std::string rule(const std::string& folder) const;

    std::map<std::string, std::vector<std::string>> _groups;
    std::map<std::string, std::set<std::string>> _allowed;
};
