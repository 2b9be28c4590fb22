// Every include of the game's code goes to its own layer or a lower one, each top-level folder is
// one range of layers, and neither top-level folders nor packages form an include cycle (outside
// the groups that cmake/layers.txt allows), nor do features outside the knots it lists. Each
// top-level folder lists what it keeps in the engine context.
#include "BuildPaths.h"
#include "base/ContextKinds.h"
#include "board/engine/ContextKinds.h"
#include "boot/ContextKinds.h"
#include "core/ContextKinds.h"
#include "liveops/ContextKinds.h"
#include "platform/system/ContextKinds.h"
#include "services/ContextKinds.h"
#include "ui/ContextKinds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root = fs::path(BRISEVALE_SOURCE_DIR);
    return root;
}

struct LayerTable {
    std::vector<std::pair<std::string, int>> ranks; // folder, rank
    std::vector<std::string> groups;
    std::vector<std::string> featureFolders;  // top-level folders whose sub-folders are features
    std::vector<std::set<std::string>> knots; // features that still include each other in a circle
    std::vector<std::string> errors;

    // The rank of the longest listed folder holding the path.
    std::optional<std::pair<std::string, int>> RankOf(const std::string& path) const {
        std::optional<std::pair<std::string, int>> best;
        for (const auto& [folder, rank] : ranks)
            if ((path == folder || path.starts_with(folder + "/")) &&
                (!best || folder.size() > best->first.size()))
                best = {folder, rank};
        return best;
    }
    std::optional<std::string> GroupOf(const std::string& package) const {
        for (const auto& group : groups)
            if (package == group || package.starts_with(group + "/")) return group;
        return std::nullopt;
    }
    // The feature a file belongs to: the folder right under a feature folder that holds it, with
    // all its sub-folders (codecs/, game/, module/ and the rest).
    std::optional<std::string> FeatureOf(const std::string& file) const {
        for (const auto& top : featureFolders) {
            if (!file.starts_with(top + "/")) continue;
            const auto end = file.find('/', top.size() + 1);
            if (end == std::string::npos) return std::nullopt; // a file of the folder itself
            return file.substr(0, end);
        }
        return std::nullopt;
    }
};

LayerTable ReadTable(const fs::path& file) {
    LayerTable table;
    std::ifstream in(file);
    if (!in) table.errors.push_back("cannot read " + file.string());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string first, second, extra;
        if (!(words >> first) || first.starts_with("#")) continue;
        words >> second >> extra;
        if (first == "group" && !second.empty() && extra.empty()) {
            table.groups.push_back(second);
            continue;
        }
        if (first == "features" && !second.empty() && extra.empty()) {
            table.featureFolders.push_back(second);
            continue;
        }
        if (first == "knot" && !second.empty() && !extra.empty()) {
            std::set<std::string> knot{second, extra};
            for (std::string more; words >> more;)
                knot.insert(more);
            table.knots.push_back(std::move(knot));
            continue;
        }
        if (second.empty() || !extra.empty() || first.find_first_not_of("0123456789") != std::string::npos) {
            table.errors.push_back("cmake/layers.txt:" + std::to_string(number) +
                                   ": expected 'rank folder', 'group folder', 'features folder' or "
                                   "'knot feature feature...'");
            continue;
        }
        table.ranks.emplace_back(second, std::stoi(first));
    }
    return table;
}

struct Include {
    std::string from; // file, relative to the root
    int line = 0;
    std::string target; // file, relative to the root
};

const std::vector<std::string>& CodeFolders() {
    static const std::vector<std::string> folders{
        "platform", "base",    "core",    "foundation", "boot",   "services", "levels", "board",  "game",
        "ui",       "economy", "liveops", "story",      "social", "devtools", "app",    "backend"};
    return folders;
}

// The path of a line's `#include "..."`, if it has one.
std::optional<std::string> QuotedInclude(std::string_view line) {
    auto skipSpace = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipSpace();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    const auto end = line.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, end));
}

// Every quoted include of the code folders, read once for all the tests of a run: the tree does
// not change under them, and reading it took most of each test's time.
const std::vector<Include>& ReadIncludes() {
    static const std::vector<Include> includes = [] {
        std::vector<Include> found;
        std::map<std::string, bool> ours; // an include's target: whether it is a file of the tree
        for (const auto& top : CodeFolders()) {
            const fs::path dir = Root() / top;
            if (!fs::exists(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                const auto extension = entry.path().extension();
                if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                const std::string from = fs::relative(file, Root()).generic_string();
                std::ifstream in(file);
                std::string line;
                for (int number = 1; std::getline(in, line); ++number) {
                    const auto target = QuotedInclude(line);
                    if (!target) continue;
                    // Only the code base's own files: quoted system headers are not layered.
                    auto [known, added] = ours.try_emplace(*target, false);
                    if (added) known->second = fs::exists(Root() / *target);
                    if (!known->second) continue;
                    found.push_back({from, number, *target});
                }
            }
        }
        return found;
    }();
    return includes;
}

std::string PackageOf(const std::string& file) {
    return fs::path(file).parent_path().generic_string();
}

TEST(Layers, NoIncludeGoesToAHigherLayer) {
    const LayerTable table = ReadTable(Root() / "cmake" / "layers.txt");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    std::set<std::string> unranked;
    std::vector<std::string> upward;
    for (const Include& include : ReadIncludes()) {
        const auto from = table.RankOf(include.from);
        const auto to = table.RankOf(include.target);
        if (!from) unranked.insert(PackageOf(include.from));
        if (!to) unranked.insert(PackageOf(include.target));
        if (from && to && to->second > from->second)
            upward.push_back(include.from + ":" + std::to_string(include.line) + ": includes \"" +
                             include.target + "\" (" + to->first + ", rank " + std::to_string(to->second) +
                             ") from " + from->first + ", rank " + std::to_string(from->second));
    }
    for (const auto& package : unranked)
        ADD_FAILURE() << package << ": no rank in cmake/layers.txt";
    for (const auto& message : upward)
        ADD_FAILURE() << message;
}

using IncludeGraph = std::map<std::string, std::map<std::string, std::string>>; // from -> to -> first include

// The graph's strongly connected components of more than one node (Tarjan's algorithm).
std::vector<std::vector<std::string>> Cycles(IncludeGraph graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, where] : graph[v]) {
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            cycles.push_back(std::move(component));
        }
    };
    for (const auto& [node, edges] : graph)
        if (!index.contains(node)) visit(node);
    return cycles;
}

// One line per include that closes the cycle, each naming the file and line to change.
std::string DescribeCycle(const std::string& title, const std::vector<std::string>& cycle,
                          const IncludeGraph& graph) {
    std::string message = title;
    const std::set<std::string> members(cycle.begin(), cycle.end());
    for (const auto& from : cycle)
        if (const auto edges = graph.find(from); edges != graph.end())
            for (const auto& [to, where] : edges->second)
                if (members.contains(to)) message += "\n  " + where + ": " + from + " -> " + to;
    return message;
}

std::string TopFolderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

TEST(Layers, PackagesFormNoIncludeCycleOutsideTheirGroups) {
    const LayerTable table = ReadTable(Root() / "cmake" / "layers.txt");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    IncludeGraph graph;
    for (const Include& include : ReadIncludes()) {
        const std::string from = PackageOf(include.from), to = PackageOf(include.target);
        graph[to];
        if (from != to)
            graph[from].try_emplace(to, include.from + ":" + std::to_string(include.line) + ": includes \"" +
                                            include.target + "\"");
    }

    const auto cycles = Cycles(graph);
    for (const auto& cycle : cycles) {
        const auto group = table.GroupOf(cycle.front());
        const bool allowed = group && std::all_of(cycle.begin(), cycle.end(), [&](const std::string& p) {
                                 return table.GroupOf(p) == group;
                             });
        if (!allowed) ADD_FAILURE() << DescribeCycle("include cycle between packages:", cycle, graph);
    }
}

// Each top-level folder is one layer (a ladder of its own ranks at most, as the platform and the
// board have), so the table reads as the tree: no folder's ranks lie among another's.
TEST(Layers, EachTopLevelFolderHoldsOneRangeOfRanks) {
    const LayerTable table = ReadTable(Root() / "cmake" / "layers.txt");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    std::map<std::string, std::pair<int, int>> ranges; // top folder -> lowest, highest rank
    for (const auto& [folder, rank] : table.ranks) {
        auto [it, added] = ranges.try_emplace(TopFolderOf(folder), rank, rank);
        it->second.first = std::min(it->second.first, rank);
        it->second.second = std::max(it->second.second, rank);
    }
    for (const auto& [top, range] : ranges)
        for (const auto& [other, otherRange] : ranges)
            if (top < other && range.first <= otherRange.second && otherRange.first <= range.second)
                ADD_FAILURE() << "cmake/layers.txt: " << top << " (ranks " << range.first << "-"
                              << range.second << ") and " << other << " (ranks " << otherRange.first << "-"
                              << otherRange.second
                              << ") share ranks: give each top-level folder a range of its own";
    for (std::size_t i = 1; i < table.ranks.size(); ++i)
        if (table.ranks[i].second < table.ranks[i - 1].second)
            ADD_FAILURE() << "cmake/layers.txt: " << table.ranks[i].first << " (rank "
                          << table.ranks[i].second << ") is listed after " << table.ranks[i - 1].first
                          << " (rank " << table.ranks[i - 1].second << "): list the layers lowest first";
}

TEST(Layers, TopLevelFoldersFormNoIncludeCycle) {
    IncludeGraph graph;
    for (const Include& include : ReadIncludes()) {
        const std::string from = TopFolderOf(include.from), to = TopFolderOf(include.target);
        graph[to];
        if (from != to)
            graph[from].try_emplace(to, include.from + ":" + std::to_string(include.line) + ": includes \"" +
                                            include.target + "\"");
    }
    for (const auto& cycle : Cycles(graph))
        ADD_FAILURE() << DescribeCycle("include cycle between top-level folders:", cycle, graph);
}

// What the cycles between features break: a circle no knot lists is refused, and so is a knot
// that no longer circles as listed (it grew, shrank or came apart), so the list stays the truth
// and a knot once untied is not tied again unnoticed.
std::vector<std::string> FeatureCycleFaults(const IncludeGraph& graph,
                                            const std::vector<std::set<std::string>>& knots) {
    std::vector<std::string> faults;
    std::vector<bool> found(knots.size(), false);
    for (const auto& cycle : Cycles(graph)) {
        const std::set<std::string> members(cycle.begin(), cycle.end());
        const auto knot = std::find(knots.begin(), knots.end(), members);
        if (knot != knots.end()) {
            found[knot - knots.begin()] = true;
            continue;
        }
        faults.push_back(DescribeCycle("include cycle between features:", cycle, graph));
    }
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (found[i]) continue;
        std::string names;
        for (const auto& feature : knots[i])
            names += " " + feature;
        faults.push_back("cmake/layers.txt: the knot" + names +
                         " does not circle as listed: list the features that still include each other");
    }
    return faults;
}

TEST(Layers, FeaturesFormNoIncludeCycleOutsideTheListedKnots) {
    const LayerTable table = ReadTable(Root() / "cmake" / "layers.txt");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_FALSE(table.featureFolders.empty()) << "cmake/layers.txt names no feature folder";
    // A misspelt line would make no feature at all, and so refuse nothing.
    for (const auto& folder : table.featureFolders)
        EXPECT_TRUE(fs::is_directory(Root() / folder)) << "cmake/layers.txt: no feature folder " << folder;
    IncludeGraph graph;
    for (const Include& include : ReadIncludes()) {
        const auto from = table.FeatureOf(include.from), to = table.FeatureOf(include.target);
        if (!from || !to) continue;
        graph[*to];
        if (*from != *to)
            graph[*from].try_emplace(*to, include.from + ":" + std::to_string(include.line) +
                                              ": includes \"" + include.target + "\"");
    }
    for (const auto& fault : FeatureCycleFaults(graph, table.knots))
        ADD_FAILURE() << fault;
}

TEST(Layers, AFeatureCycleIsRefusedUnlessItIsAListedKnot) {
    auto graphOf = [](const std::vector<std::pair<std::string, std::string>>& edges) {
        IncludeGraph graph;
        for (const auto& [from, to] : edges) {
            graph[to];
            graph[from].try_emplace(to, from + ".h:1");
        }
        return graph;
    };
    const IncludeGraph pair = graphOf({{"a/shop", "a/items"}, {"a/items", "a/shop"}, {"a/ads", "a/shop"}});
    const auto refused = FeatureCycleFaults(pair, {});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused.front().find("a/items -> a/shop"), std::string::npos) << refused.front();
    EXPECT_NE(refused.front().find("a/shop -> a/items"), std::string::npos) << refused.front();
    EXPECT_EQ(refused.front().find("a/ads"), std::string::npos) << refused.front();

    const std::set<std::string> knot{"a/items", "a/shop"};
    EXPECT_EQ(FeatureCycleFaults(pair, {knot}), std::vector<std::string>{});

    // The listed knot gained a member, and another circle formed beside it.
    const IncludeGraph grown = graphOf({{"a/shop", "a/items"},
                                        {"a/items", "a/ads"},
                                        {"a/ads", "a/shop"},
                                        {"a/bots", "a/events"},
                                        {"a/events", "a/bots"}});
    const auto faults = FeatureCycleFaults(grown, {knot});
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("a/ads -> a/shop"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("a/bots -> a/events"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("the knot a/items a/shop does not circle"), std::string::npos) << faults[2];

    // Untied: the knot's line must go.
    const auto untied = FeatureCycleFaults(graphOf({{"a/shop", "a/items"}}), {knot});
    ASSERT_EQ(untied.size(), 1u);
    EXPECT_NE(untied.front().find("does not circle"), std::string::npos) << untied.front();
}

TEST(Layers, AFileBelongsToTheFeatureFolderThatHoldsIt) {
    LayerTable table;
    table.featureFolders = {"liveops", "game"};
    EXPECT_EQ(table.FeatureOf("liveops/level_rush/codecs/LevelRushCodecs.cpp"), "liveops/level_rush");
    EXPECT_EQ(table.FeatureOf("liveops/level_rush/LevelRush.h"), "liveops/level_rush");
    EXPECT_EQ(table.FeatureOf("game/ads/rewarded/RewardedAdsClient.h"), "game/ads");
    EXPECT_EQ(table.FeatureOf("liveops/README.md"), std::nullopt);
    EXPECT_EQ(table.FeatureOf("board/rules/rock/RockTypes.h"), std::nullopt);
    EXPECT_EQ(table.FeatureOf("liveopsextra/x/y.h"), std::nullopt);
}

// A namespace alias at namespace scope in a header reaches every file that includes it, and those
// files then lean on a name they never declared: a header writes names out, and an alias lives in
// a .cpp or a function. Lines at the start of a line are at namespace scope in our formatting.
bool IsNamespaceScopeAlias(std::string_view line) {
    if (!line.starts_with("namespace ")) return false;
    const auto equals = line.find('=');
    const auto brace = line.find('{');
    return equals != std::string_view::npos && (brace == std::string_view::npos || brace > equals);
}

TEST(Layers, NoHeaderDeclaresANamespaceAliasAtNamespaceScope) {
    EXPECT_TRUE(IsNamespaceScopeAlias("namespace FM = KorvaneModules::FeatureManager;"));
    EXPECT_FALSE(IsNamespaceScopeAlias("    namespace FM = KorvaneModules::FeatureManager;"));
    EXPECT_FALSE(IsNamespaceScopeAlias("namespace Client::Offers {"));
    EXPECT_FALSE(IsNamespaceScopeAlias("namespace {"));

    std::vector<std::string> found;
    std::vector<std::string> folders = CodeFolders();
    folders.push_back("bench");
    folders.push_back("tests");
    for (const auto& top : folders) {
        const fs::path dir = Root() / top;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (IsNamespaceScopeAlias(line))
                    found.push_back(fs::relative(entry.path(), Root()).generic_string() + ":" +
                                    std::to_string(number) + ": " + line);
        }
    }
    std::sort(found.begin(), found.end());
    for (const auto& alias : found)
        ADD_FAILURE() << alias;
}

// A kind of state a file keeps in the engine context, as its call names it.
struct KeptKind {
    std::string type;
    System::ContextKind::Kept kept;
    bool operator==(const KeptKind&) const = default;
};

bool IsNamePart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every `Context::Get<T>`, `Context::Find<T>` and `RunState::Get<T>` of a file's text, in order,
// outside line comments; T as written, spaces at its ends dropped.
std::vector<KeptKind> KindsKeptIn(std::string_view text) {
    static constexpr std::pair<std::string_view, System::ContextKind::Kept> calls[] = {
        {"Context::Get<", System::ContextKind::Kept::Context},
        {"Context::Find<", System::ContextKind::Kept::Context},
        {"RunState::Get<", System::ContextKind::Kept::Run}};
    std::vector<KeptKind> found;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        line = line.substr(0, line.find("//"));
        if (line.find("Context::") == std::string_view::npos &&
            line.find("RunState::") == std::string_view::npos)
            continue;
        for (std::size_t at = 0; at < line.size(); ++at) {
            for (const auto& [call, kept] : calls) {
                if (line.substr(at, call.size()) != call || (at > 0 && IsNamePart(line[at - 1]))) continue;
                std::size_t close = at + call.size();
                for (int depth = 1; close < line.size(); ++close) {
                    if (line[close] == '<') ++depth;
                    if (line[close] == '>' && --depth == 0) break;
                }
                std::string_view type = line.substr(at + call.size(), close - at - call.size());
                while (!type.empty() && type.front() == ' ')
                    type.remove_prefix(1);
                while (!type.empty() && type.back() == ' ')
                    type.remove_suffix(1);
                found.push_back({std::string(type), kept});
            }
        }
    }
    return found;
}

TEST(Layers, AContextKindIsReadFromTheCallThatKeepsIt) {
    using Kept = System::ContextKind::Kept;
    const struct {
        std::string_view text;
        std::vector<KeptKind> kinds;
    } cases[] = {
        {"return System::Context::Get<State>();", {{"State", Kept::Context}}},
        {"if (auto* held = System::Context::Find< Held >()) {", {{"Held", Kept::Context}}},
        {"return Engine::RunState::Get<RunSnapshot>().rect;", {{"RunSnapshot", Kept::Run}}},
        {"auto& all = System::Context::Get<Table<Key, std::vector<int>>>();",
         {{"Table<Key, std::vector<int>>", Kept::Context}}},
        {"a = Context::Get<A>(); b = RunState::Get<B>();\nc = Context::Find<C>();",
         {{"A", Kept::Context}, {"B", Kept::Run}, {"C", Kept::Context}}},
        // Said in a comment, or another class's call of the same name: no kind kept.
        {"x(); // as System::Context::Get<State>() does", {}},
        {"return ScreenContext::Get<Layout>();", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindsKeptIn(c.text), c.kinds) << c.text;
}

// Each top-level folder that keeps state in the engine context lists every kind in one header, so
// a reader finds what a fresh context starts without, and a kind is not added unseen: a kind its
// folder's header does not list is refused, and so is a listed kind no file keeps any more.
TEST(Layers, EveryContextKindIsListedInItsFoldersHeader) {
    const struct {
        std::string_view top, header;
        std::span<const System::ContextKind> kinds;
    } lists[] = {
        {"platform", "platform/system/ContextKinds.h", ContextKinds::Platform},
        {"base", "base/ContextKinds.h", ContextKinds::Base},
        {"core", "core/ContextKinds.h", ContextKinds::Core},
        {"boot", "boot/ContextKinds.h", ContextKinds::Boot},
        {"services", "services/ContextKinds.h", ContextKinds::Services},
        {"board", "board/engine/ContextKinds.h", ContextKinds::Board},
        {"ui", "ui/ContextKinds.h", ContextKinds::UI},
        {"liveops", "liveops/ContextKinds.h", ContextKinds::LiveOps},
    };
    using Key = std::pair<std::string, std::string>; // file, type
    std::map<Key, System::ContextKind::Kept> kept;
    for (const auto& top : CodeFolders()) {
        const fs::path dir = Root() / top;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string file = fs::relative(entry.path(), Root()).generic_string();
            for (const auto& kind : KindsKeptIn(text.str()))
                kept.emplace(Key{file, kind.type}, kind.kept);
        }
    }
    ASSERT_FALSE(kept.empty()) << "no file keeps a kind in the engine context: the search is broken";

    std::map<Key, std::string> listed; // -> the header that lists it
    for (const auto& list : lists) {
        for (const auto& kind : list.kinds) {
            const Key key{std::string(kind.file), std::string(kind.type)};
            if (TopFolderOf(key.first) != list.top)
                ADD_FAILURE() << list.header << ": lists " << kind.type << " of " << kind.file
                              << ", a file of another folder: list it in that folder's header";
            if (!listed.emplace(key, list.header).second)
                ADD_FAILURE() << list.header << ": lists " << kind.type << " of " << kind.file << " twice";
            const auto found = kept.find(key);
            if (found == kept.end())
                ADD_FAILURE() << list.header << ": lists " << kind.type << " of " << kind.file
                              << ", which that file does not keep in the engine context";
            else if (found->second != kind.kept)
                ADD_FAILURE() << list.header << ": " << kind.type << " of " << kind.file << " is kept "
                              << (found->second == System::ContextKind::Kept::Run ? "for the run"
                                                                                  : "in the context")
                              << ", not as listed";
            if (kind.holds.empty()) ADD_FAILURE() << list.header << ": say what " << kind.type << " holds";
        }
    }
    for (const auto& [key, how] : kept) {
        if (listed.contains(key)) continue;
        const std::string top = TopFolderOf(key.first);
        const auto list =
            std::find_if(std::begin(lists), std::end(lists), [&](const auto& l) { return l.top == top; });
        ADD_FAILURE() << key.first << ": keeps " << key.second << " in the engine context, and "
                      << (list != std::end(lists) ? std::string(list->header) + " does not list it"
                                                  : "no header lists " + top +
                                                        "'s kinds: make one (ContextKinds.h in its lowest "
                                                        "ranked folder) and name it in this test");
    }
}

// A type a Forward.h declares is named elsewhere through that header, not declared again by hand:
// a hand declaration goes stale when the type moves, is renamed or becomes a template.
struct HandDeclaration {
    std::string name; // qualified: Engine::UI::Canvas
    int line = 0;
    bool operator==(const HandDeclaration&) const = default;
};

// The `class X;` and `struct X;` declared at namespace scope in a file, each with its namespaces.
std::vector<HandDeclaration> HandDeclarations(std::string_view text) {
    std::vector<HandDeclaration> found;
    // One frame per open brace: the namespace it opened, or empty for any other block.
    std::vector<std::optional<std::string>> frames;
    std::vector<std::string> tokens; // the last few tokens of the statement being read
    std::string pendingNamespace;
    bool readingNamespace = false;
    int line = 1;
    auto atNamespaceScope = [&] {
        return std::all_of(frames.begin(), frames.end(), [](const auto& f) { return f.has_value(); });
    };
    auto qualified = [&](const std::string& name) {
        std::string prefix;
        for (const auto& frame : frames)
            if (!frame->empty()) prefix += *frame + "::";
        return prefix + name;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (text.substr(i, 2) == "//") {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.substr(i, 2) == "/*") {
            const auto end = text.find("*/", i + 2);
            const auto stop = end == std::string_view::npos ? text.size() : end + 2;
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
            i = stop;
        } else if (c == '"' && i > 0 && text[i - 1] == 'R') { // R"x( ... )x"
            const auto open = text.find('(', i);
            const std::string close =
                ")" + std::string(text.substr(i + 1, open == std::string_view::npos ? 0 : open - i - 1)) +
                "\"";
            const auto end = open == std::string_view::npos ? open : text.find(close, open);
            const auto stop = end == std::string_view::npos ? text.size() : end + close.size();
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
            i = stop;
            tokens.clear();
        } else if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
                if (text[i] == '\\') ++i;
            if (i < text.size() && text[i] == c) ++i;
            tokens.clear();
        } else if (c == '#') { // a preprocessor line says nothing of scope
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (IsNamePart(c)) {
            std::size_t end = i;
            while (end < text.size() && (IsNamePart(text[end]) || text.substr(end, 2) == "::"))
                end += text.substr(end, 2) == "::" ? 2 : 1;
            const std::string word(text.substr(i, end - i));
            if (readingNamespace) pendingNamespace = word;
            readingNamespace = word == "namespace";
            if (readingNamespace) pendingNamespace.clear();
            tokens.push_back(word);
            i = end;
        } else if (c == '{') {
            const bool isNamespace =
                !tokens.empty() && (tokens.back() == "namespace" ||
                                    (tokens.size() >= 2 && tokens[tokens.size() - 2] == "namespace"));
            if (isNamespace && tokens.back() == "namespace")
                frames.emplace_back(std::string());
            else if (isNamespace)
                frames.emplace_back(pendingNamespace);
            else
                frames.emplace_back(std::nullopt);
            readingNamespace = false;
            tokens.clear();
            ++i;
        } else if (c == '}') {
            if (!frames.empty()) frames.pop_back();
            tokens.clear();
            ++i;
        } else if (c == ';') {
            const auto n = tokens.size();
            if (n >= 2 && (tokens[n - 2] == "class" || tokens[n - 2] == "struct") && atNamespaceScope() &&
                (n < 3 || (tokens[n - 3] != "enum" && tokens[n - 3] != "friend")))
                found.push_back({qualified(tokens[n - 1]), line});
            tokens.clear();
            readingNamespace = false;
            ++i;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) tokens.clear();
            ++i;
        }
    }
    return found;
}

TEST(Layers, AHandDeclarationIsReadWithItsNamespaces) {
    const std::string_view text = R"(#include "x.h"
namespace Engine {
class GameObject; // a hand declaration
} // namespace Engine
namespace Engine::UI { class Canvas; }
namespace KorvaneModules::Teams {
enum class Side;
struct Row { friend class Table; };
class Shop;
void Take(class Shelf* shelf);
namespace {
struct Local;
}
} // namespace KorvaneModules::Teams
const char* text = "class Quoted;";
class Global;
)";
    const std::vector<HandDeclaration> expected{{"Engine::GameObject", 3},
                                                {"Engine::UI::Canvas", 5},
                                                {"KorvaneModules::Teams::Shop", 9},
                                                {"KorvaneModules::Teams::Local", 12},
                                                {"Global", 16}};
    EXPECT_EQ(HandDeclarations(text), expected);
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Layers, NoFileDeclaresByHandATypeAForwardHeaderDeclares) {
    // Each Forward.h's types, with its folder: that folder's own files may declare each other's
    // types, as the header itself does.
    std::map<std::string, std::string> forwardFolderOf;
    std::vector<fs::path> files;
    std::vector<std::string> folders = CodeFolders();
    folders.push_back("bench");
    folders.push_back("tests");
    for (const auto& top : folders) {
        const fs::path dir = Root() / top;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            files.push_back(entry.path());
            if (entry.path().filename() != "Forward.h") continue;
            const std::string folder = fs::relative(entry.path().parent_path(), Root()).generic_string();
            for (const auto& declaration : HandDeclarations(ReadWhole(entry.path())))
                forwardFolderOf[declaration.name] = folder;
        }
    }
    ASSERT_TRUE(forwardFolderOf.contains("Engine::GameObject")) << "the engine core's Forward.h was not read";
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string path = fs::relative(file, Root()).generic_string();
        const std::string folder = fs::path(path).parent_path().generic_string();
        for (const auto& declaration : HandDeclarations(ReadWhole(file))) {
            const auto forward = forwardFolderOf.find(declaration.name);
            if (forward == forwardFolderOf.end() || forward->second == folder) continue;
            ADD_FAILURE() << path << ":" << declaration.line << ": " << declaration.name << " is declared by "
                          << forward->second
                          << "/Forward.h: include it instead of declaring the type by hand";
        }
    }
}

// The folders of tests/ that mirror no code folder, each for a reason the house rules give: the
// shared helpers, data and tree-wide checks, and the suites that cross many packages.
const std::vector<std::string>& TestFoldersOfTheirOwn() {
    static const std::vector<std::string> folders{"support",    "fixtures",     "layers",
                                                  "scripts",    "app/journeys", "board/integration",
                                                  "ui/support", "ui/screens",   "ui/gallery"};
    return folders;
}

struct CodeTree {
    std::set<std::string> folders; // every folder of the code, relative to the root
    std::map<std::string, std::set<std::string>>
        byStem; // a code file's name without extension -> its folders
};

struct TestFile {
    std::string path;                  // relative to tests/
    std::vector<std::string> includes; // its quoted includes
};

// What breaks the mirror among test files: a file in a folder that mirrors no code folder, and a
// test named after a code file it includes (FooTest.cpp including x/Foo.h) away from that file's
// folder's mirror. A test named after a file elsewhere that it does not include tests something
// else of the same name, and stays. A folder of its own, and all under it, is let be.
std::vector<std::string> MirrorFaults(const CodeTree& code, const std::vector<TestFile>& testFiles,
                                      const std::vector<std::string>& ownFolders) {
    std::vector<std::string> faults;
    for (const auto& file : testFiles) {
        const std::string folder = fs::path(file.path).parent_path().generic_string();
        const bool own = std::any_of(ownFolders.begin(), ownFolders.end(), [&](const std::string& f) {
            return folder == f || folder.starts_with(f + "/");
        });
        if (own) continue;
        if (!code.folders.contains(folder)) {
            faults.push_back("tests/" + file.path + ": tests/" + folder +
                             " mirrors no code folder: move it to the mirror of its code's folder");
            continue;
        }
        const std::string name = fs::path(file.path).stem().string();
        if (!name.ends_with("Test")) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const auto homes = code.byStem.find(stem);
        if (homes == code.byStem.end() || homes->second.contains(folder)) continue;
        for (const auto& home : homes->second) {
            const bool includes = std::find(file.includes.begin(), file.includes.end(),
                                            home + "/" + stem + ".h") != file.includes.end();
            if (includes)
                faults.push_back("tests/" + file.path + ": tests " + stem + " of " + home +
                                 ": move it to tests/" + home);
        }
    }
    return faults;
}

TEST(Layers, ATestFileAwayFromItsCodesMirrorIsFound) {
    CodeTree code;
    code.folders = {"ui",          "ui/keyboard",   "ui/input_fields",   "app",
                    "app/startup", "game/tutorial", "devtools/front_end"};
    code.byStem = {{"KeyboardHandler", {"ui/keyboard"}},
                   {"InputField", {"ui/input_fields"}},
                   {"Startup", {"app/startup"}},
                   {"TutorialVisuals", {"devtools/front_end"}}};
    const std::vector<TestFile> files{
        {"ui/keyboard/KeyboardHandlerTest.cpp", {"ui/keyboard/KeyboardHandler.h"}},     // at home
        {"ui/input_fields/KeyboardHandlerTest.cpp", {"ui/keyboard/KeyboardHandler.h"}}, // away from its code
        {"ui/input_fields/InputFieldFakes.h", {}},                                      // a helper
        {"game/tutorial/TutorialVisualsTest.cpp", {"game/tutorial/Bubble.h"}}, // another thing of that name
        {"ui/widgets/WidgetTest.cpp", {}},                                     // a folder with no code
        {"app/journeys/StartupTest.cpp", {"app/startup/Startup.h"}},           // a suite of its own
        {"app/journeys/steps/Steps.h", {}},
        {"app/StartupJourneyTest.cpp", {}}, // named after no code file
    };
    const std::vector<std::string> expected{
        "tests/ui/input_fields/KeyboardHandlerTest.cpp: tests KeyboardHandler of ui/keyboard: move it to "
        "tests/ui/keyboard",
        "tests/ui/widgets/WidgetTest.cpp: tests/ui/widgets mirrors no code folder: move it to the mirror of "
        "its "
        "code's folder"};
    EXPECT_EQ(MirrorFaults(code, files, {"app/journeys"}), expected);
}

// tests/ mirrors the tree: a test sits in the mirror of the folder of the code it tests, so that its
// code's owner finds it, and moves with it.
TEST(Layers, TheTestTreeMirrorsTheCode) {
    CodeTree code;
    for (const auto& top : CodeFolders()) {
        const fs::path dir = Root() / top;
        if (!fs::exists(dir)) continue;
        code.folders.insert(top);
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string path = fs::relative(entry.path(), Root()).generic_string();
            if (entry.is_directory()) code.folders.insert(path);
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                code.byStem[entry.path().stem().string()].insert(
                    fs::path(path).parent_path().generic_string());
        }
    }
    for (const auto& folder : TestFoldersOfTheirOwn())
        EXPECT_TRUE(fs::is_directory(Root() / "tests" / folder))
            << "tests/" << folder
            << " is named as a folder of its own and does not exist: drop it from the list";
    std::vector<TestFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "tests")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        TestFile file{fs::relative(entry.path(), Root() / "tests").generic_string(), {}};
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (const auto target = QuotedInclude(line)) file.includes.push_back(*target);
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const TestFile& a, const TestFile& b) { return a.path < b.path; });
    ASSERT_FALSE(files.empty());
    for (const auto& fault : MirrorFaults(code, files, TestFoldersOfTheirOwn()))
        ADD_FAILURE() << fault;
}

} // namespace
