/*
 * Gathers include edges between units, then finds loops by depth-first walks that start at each
 * unit with an edge and share one path and one set of finished units.
 */
#include "IncludeGraph.h"

#include <algorithm>

void IncludeGraph::add(const std::string& from, const std::string& to) {
    // Without this check, a source that includes its own header would count as a loop of one unit.
    if (from != to) {
        _edges[from].insert(to);
    }
}

std::vector<std::vector<std::string>> IncludeGraph::cycles() const {
    std::vector<std::vector<std::string>> cycles;
    std::set<std::string> done;
    std::vector<std::string> path;
    for (const auto& [unit, targets] : _edges) {
        visit(unit, path, done, cycles);
    }
    return cycles;
}

// Depth first: an include of a unit still on the path closes the loop from that unit on.
void IncludeGraph::visit(const std::string& unit, std::vector<std::string>& path, std::set<std::string>& done,
                         std::vector<std::vector<std::string>>& cycles) const {
    if (done.contains(unit)) {
        return;
    }
    const auto onPath = std::find(path.begin(), path.end(), unit);
    if (onPath != path.end()) {
        std::vector<std::string> cycle(onPath, path.end());
        // With the path x, a, b and the unit a, this gives a, b, a; x only leads into the loop and
        // is left out.
        cycle.push_back(unit);
        cycles.push_back(cycle);
        return;
    }
    path.push_back(unit);
    if (const auto targets = _edges.find(unit); targets != _edges.end()) {
        for (const auto& target : targets->second) {
            visit(target, path, done, cycles);
        }
    }
    path.pop_back();
    // Marked only once its targets are walked: if marked on entry, the check at the top would
    // return before the path is searched, and no loop would be found.
    done.insert(unit);
}
