#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Engine folder -> the other engine folders its files include.
Graph FolderIncludes(const fs::path& engine) {
    const std::string prefix = "#include \"engine/";
    Graph graph;
    for (const auto& folder : fs::directory_iterator(engine)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        std::set<std::string>& uses = graph[name];
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path());
            for (std::string line; std::getline(in, line);) {
                if (line.rfind(prefix, 0) != 0) continue;
                std::string used =
                    line.substr(prefix.size(), line.find('/', prefix.size()) - prefix.size());
                if (used != name) uses.insert(used);
            }
        }
    }
    return graph;
}

// The path of folders from `from` back to `target`, if the includes lead there.
bool Reaches(const Graph& graph, const std::string& from, const std::string& target,
             std::set<std::string>& seen, std::vector<std::string>& path) {
    auto it = graph.find(from);
    if (it == graph.end()) return false;
    for (const std::string& next : it->second) {
        path.push_back(next);
        if (next == target) return true;
        if (seen.insert(next).second && Reaches(graph, next, target, seen, path)) return true;
        path.pop_back();
    }
    return false;
}

TEST(IncludeDirectionTest, NoEngineFolderIncludesOneThatIncludesItBack) {
    const Graph graph = FolderIncludes(fs::path(CC_CONTENT_DIR).parent_path() / "engine");
    ASSERT_TRUE(graph.count("scene") && graph.count("routine"));
    for (const auto& [folder, uses] : graph) {
        std::set<std::string> seen;
        std::vector<std::string> path{folder};
        if (!Reaches(graph, folder, folder, seen, path)) continue;
        std::string cycle;
        for (const std::string& step : path)
            cycle += (cycle.empty() ? "" : " -> ") + step;
        ADD_FAILURE() << cycle;
    }
}

}  // namespace
