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

// The layers from the bottom up: each may include its own and the ones below it.
const std::vector<std::string> kLayers = {"engine", "game", "content", "app"};

// One include line of a source file: `target` as written between the quotes or brackets.
struct Include {
    std::string layer;   // app, content, game or engine
    std::string folder;  // the folder under the layer ("" for a file at the layer's top)
    std::string file;    // the path from the source root
    std::string target;
    bool angled;
};

// Every include of every source file of the four layers.
std::vector<Include> ReadIncludes() {
    const fs::path root = fs::path(CC_CONTENT_DIR).parent_path();
    std::vector<Include> includes;
    for (const std::string& layer : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const fs::path relative = fs::relative(entry.path(), root / layer);
            const std::string folder = std::distance(relative.begin(), relative.end()) > 1
                                           ? relative.begin()->string()
                                           : "";
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("#include ", 0) != 0) continue;
                std::size_t open = line.find_first_of("\"<");
                std::size_t close = line.find_first_of("\">", open + 1);
                if (open == std::string::npos || close == std::string::npos) continue;
                includes.push_back({layer, folder, (fs::path(layer) / relative).string(),
                                    line.substr(open + 1, close - open - 1), line[open] == '<'});
            }
        }
    }
    return includes;
}

const std::vector<Include>& Includes() {
    static const std::vector<Include> includes = ReadIncludes();
    return includes;
}

// The layer a quoted include names, or "" for any other include.
std::string LayerOf(const Include& include) {
    if (include.angled) return "";
    std::string first = include.target.substr(0, include.target.find('/'));
    for (const std::string& layer : kLayers)
        if (layer == first) return layer;
    return "";
}

int Rank(const std::string& layer) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == layer) return static_cast<int>(i);
    return -1;
}

// Folder of `layer` -> the other folders of the same layer its files include.
Graph FolderIncludes(const std::string& layer) {
    Graph graph;
    for (const Include& include : Includes()) {
        if (include.layer != layer || include.folder.empty()) continue;
        std::set<std::string>& uses = graph[include.folder];
        if (LayerOf(include) != layer) continue;
        std::string rest = include.target.substr(layer.size() + 1);
        if (rest.find('/') == std::string::npos) continue;
        std::string used = rest.substr(0, rest.find('/'));
        if (used != include.folder) uses.insert(used);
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
    const Graph graph = FolderIncludes("engine");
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

// The game's shared types sit under every other game folder.
TEST(IncludeDirectionTest, TheGamesCoreIncludesNoOtherGameFolder) {
    const Graph graph = FolderIncludes("game");
    ASSERT_TRUE(graph.count("core") && graph.count("flow"));
    for (const std::string& used : graph.at("core"))
        ADD_FAILURE() << "game/core includes game/" << used;
}

TEST(IncludeDirectionTest, EveryIncludeFollowsTheLayerOrder) {
    ASSERT_FALSE(Includes().empty());
    for (const Include& include : Includes()) {
        const std::string used = LayerOf(include);
        if (used.empty()) continue;
        EXPECT_LE(Rank(used), Rank(include.layer))
            << include.file << " includes " << include.target;
    }
}

// Only engine/platform meets the window, the GPU, the sound device and the browser; the rest of
// the engine does not even include the platform's own headers, so it builds and runs without them.
TEST(IncludeDirectionTest, OnlyThePlatformFolderIncludesSdlGlAlOrEmscripten) {
    const std::vector<std::string> platformHeaders = {"SDL",  "GL",  "GLES",      "EGL",
                                                      "KHR/", "AL/", "emscripten"};
    int platformIncludes = 0;
    for (const Include& include : Includes()) {
        const bool inPlatform = include.layer == "engine" && include.folder == "platform";
        bool platformHeader = false;
        for (const std::string& prefix : platformHeaders)
            platformHeader =
                platformHeader || (include.angled && include.target.rfind(prefix, 0) == 0);
        if (inPlatform) {
            platformIncludes += platformHeader ? 1 : 0;
            continue;
        }
        EXPECT_FALSE(platformHeader) << include.file << " includes <" << include.target << ">";
        if (include.layer == "engine") {
            EXPECT_NE(include.target.rfind("engine/platform/", 0), 0u)
                << include.file << " includes " << include.target;
        }
    }
    EXPECT_GT(platformIncludes, 0) << "the platform's own includes are seen";
}

}  // namespace
