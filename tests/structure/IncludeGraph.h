#pragma once

// IncludeGraph: which units of src/ include which (a header and its source are one unit, so that
// a class's file pair counts as one node), and the loops among them.

#include <map>
#include <set>
#include <string>
#include <vector>

class IncludeGraph {
public:
    void add(const std::string& from, const std::string& to);

    // One loop for every include that closes one, each as its units in order, the first repeated
    // at the end ("a", "b", "a"); empty when the graph has no loop.
    std::vector<std::vector<std::string>> cycles() const;

private:
    void visit(const std::string& unit, std::vector<std::string>& path, std::set<std::string>& done,
               std::vector<std::vector<std::string>>& cycles) const;

    std::map<std::string, std::set<std::string>> _edges;
};
