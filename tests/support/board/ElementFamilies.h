#pragma once

// The board's element families: the piece types a level can hold, grouped by the rule they teach,
// in the order the road meets them. A piece type of the game's definitions must stand in one
// family or among the pieces made only in play.

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

struct ElementFamily {
    std::string name;
    std::vector<std::string> pieceIds;
};

inline const std::vector<ElementFamily>& ElementFamilies() {
    static const std::vector<ElementFamily> families{
        {"colour pieces", {"n"}},
        {"crates", {"Box", "Box2"}},
        {"bubbles", {"c"}},
        {"rockets", {"h"}},
        {"bombs", {"b"}},
        {"prisms", {"m"}},
        {"propellers", {"p"}},
        {"acorns", {"Acorn", "MegaAcorn"}},
        {"pebbles", {"gb1"}},
        {"coins", {"coin"}},
        {"power crates", {"PowerCrate"}},
        {"colour blockers", {"cpb", "clb"}},
        {"cages", {"cg"}},
        {"soil", {"csb"}},
        {"explosive blockers", {"exb", "exs"}},
        {"bubble makers", {"lbd", "BubbleBlower", "SoapBucket", "BubbleDispenser"}},
        {"big blocks", {"BigBlock", "Wall"}},
        {"jam jars", {"JamJar"}},
        {"falling blockers", {"pch", "rck", "fwb", "gb2", "gb3", "gb4", "hgb"}},
        {"vases", {"Vase"}},
        {"diamonds", {"Diamond"}},
        {"ice blocks", {"IceBlock"}},
        {"colour blockers that fall", {"gbc", "cgb"}},
        {"mailboxes", {"Mailbox"}},
        {"bells", {"Bell"}},
        {"compartments", {"Compartment"}},
        {"hidden chests", {"HiddenChest"}},
        {"covers", {"ovl"}},
        {"watering cans", {"wc"}},
        {"compasses", {"comp"}},
        {"lanterns", {"Lantern"}},
        {"birds", {"Bird", "BirdNet"}},
        {"windows", {"Window"}},
        {"item containers", {"Crate", "Tulip", "Wheat"}},
        {"coolers and popsicles", {"Cooler", "pop"}},
        {"multi-colour blockers", {"mcb", "mmcb"}},
        {"hedges", {"Hedge", "FallingHedge", "Frost"}},
        {"launchers", {"Launcher", "TopLauncher", "fbd"}},
        {"pendants", {"Pendant"}},
        {"owl nests", {"on"}},
        {"mud", {"mbx", "mud"}},
        {"spreading blockers", {"sbl", "sbk"}},
        {"furnaces", {"Furnace"}},
        {"frogs", {"frg", "fbe", "fbl"}},
        {"retractable blockers", {"Vine", "Hose", "Awning", "MetalTube"}},
        {"chains", {"cb"}},
        {"folding blocks", {"FoldingBlock"}},
        {"turned blocks", {"rtb"}},
        {"space rockets", {"srk"}},
        {"gatherers", {"gth", "gthc", "gbl", "srg"}},
    };
    return families;
}

// Made only in play, by the element beside each; the old id of the bubble stands in old level
// data only.
inline const std::map<std::string, std::string>& PiecesMadeInPlay() {
    static const std::map<std::string, std::string> made{{"PropellerSeeker", "p"},
                                                         {"Fireball", "Furnace"},
                                                         {"PendantGem", "Pendant"},
                                                         {"o", "on"},
                                                         {"Bubble", "c"}};
    return made;
}

} // namespace TestSupport
