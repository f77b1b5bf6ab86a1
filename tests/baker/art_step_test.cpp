/*
 * Bakes small SVG files in temporary folders and checks the resulting index, the pages of the
 * atlas and single texels. A test writes its sources, calls Bake, which also reloads the index,
 * and then looks sprites up by folder and name. Some tests edit the sources and bake again into
 * the same folders to see what is renewed and what is left alone. The last test calls the packer
 * directly, without any files.
 */
#include "baker/art/art_step.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "baker/art/packer.h"
#include "baker/art/picture.h"
#include "baker/audio/program.h"
#include "engine/platform/paths.h"

namespace baker {
namespace {

using Json = nlohmann::json;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Texels are read as 0xAARRGGBB, so these are the colours #f5403c and #2e9bff at full opacity.
constexpr uint32_t RED_BASE = 0xfff5403c;
constexpr uint32_t BLUE_BASE = 0xff2e9bff;

// The attributes are pasted into the svg tag as they are, so a caller can add an id or data
// attributes. The fill may be a named colour or a url reference.
std::string Square(std::string_view attributes, std::string_view fill) {
    return fmt::format(R"(<svg width="20" height="20" {}><rect width="20" height="20" fill="{}"/></svg>)", attributes,
                       fill);
}

class ArtBaking : public testing::Test {
protected:
    // Starts from the real definitions so that names such as ink and blue-base resolve. A test may
    // overwrite them in its own folder.
    void SetUp() override { Write("defs.svg", ReadFile(Paths::Assets() / "art/defs.svg")); }

    void Write(const char* name, std::string_view svg) { WriteIfChanged(bakery.assets / "art" / name, svg); }

    void Bake() {
        BakeArt(bakery);
        // PageOf and TexelOf read this copy, so it has to be loaded again after each bake.
        index = Json::parse(ReadFile(bakery.out / "sprites.json"));
    }

    std::string PageOf(const char* name) {
        return index["pages"][index["sprites"].at(name)["page"].get<size_t>()]["file"];
    }

    /// A texel of the page, counted from the sprite's top left corner.
    uint32_t TexelOf(const char* name, glm::ivec2 offset) {
        // at() throws for an unknown sprite, so a misspelt name fails the test at once.
        const Json& sprite = index["sprites"].at(name);
        const std::string page = index["pages"][sprite["page"].get<size_t>()]["file"];
        const std::vector<int> rect = sprite["rect"];
        // The offset may be negative or reach past the sprite's size, which is how the tests look
        // at the padding around it.
        return Picture::Load(bakery.out / page).At(glm::ivec2(rect[0], rect[1]) + offset);
    }

    // Must be declared before the bakery, whose paths it makes. It is also destroyed after it.
    Workbench workbench;
    Bakery bakery{workbench.NewFile(""), workbench.NewFile(""), workbench.NewFile("")};
    Json index;
};

TEST_F(ArtBaking, ASheetYieldsEachSpriteInEachToneWithItsEdgesExtruded) {
    Write("toys/sheet.svg", R"(<svg data-sheet="">
        <defs><rect id="slab-tone" width="40" height="20" fill="tone-base"/></defs>
        <svg id="slab" width="40" height="20" data-tones="red blue" data-scale=".5" data-pivot="0 1" data-border="1 2 3 4">
            <use href="#slab-tone"/>
        </svg>
        <svg id="plain" width="40" height="20"><use href="#slab-blue"/></svg>
    </svg>)");
    Bake();

    const Json& slab = index["sprites"]["toys/slab_red"];
    EXPECT_EQ(slab["size"], Json({40, 20}));
    // A scale of .5 turns 40 by 20 units into 20 by 10 texels on the page, while the size in the
    // index stays 40 by 20.
    EXPECT_EQ(slab["rect"][2], 20);
    EXPECT_EQ(slab["pivot"], Json({0, 1}));
    EXPECT_EQ(slab["border"], Json({1, 2, 3, 4}));
    EXPECT_EQ(TexelOf("toys/slab_red", {-PADDING, -PADDING}), RED_BASE);
    // The sprite's last texel is 19, 9, so this is the outermost corner of the padding, and it
    // must repeat the edge's colour.
    EXPECT_EQ(TexelOf("toys/slab_red", {19 + PADDING, 9 + PADDING}), RED_BASE);
    EXPECT_EQ(TexelOf("toys/slab_blue", {5, 5}), BLUE_BASE);
    // The plain sprite has no tones of its own and uses the blue copy that was made from
    // slab-tone.
    EXPECT_EQ(TexelOf("toys/plain", {5, 5}), BLUE_BASE);
}

TEST_F(ArtBaking, AnEmojiKeepsItsColours) {
    Write("toys/heart.svg", R"(<svg width="100" height="100" font-size="80" text-anchor="middle">
        <text x="50" y="50" dominant-baseline="central">💚</text></svg>)");
    Bake();

    const uint32_t centre = TexelOf("toys/heart", {50, 50});
    // The green part must be strong and the blue part weak. A heart drawn as plain black text
    // would have 0 for both.
    EXPECT_GT(centre >> 8 & 0xff, 0x90u);
    EXPECT_LT(centre & 0xff, 0x70u);
}

TEST_F(ArtBaking, ASecondRunFollowsEditsAndRemovalsAndTouchesNothingElse) {
    Write("edited/square.svg", Square("", "ink"));
    Write("kept/square.svg", Square("", "blue-base"));
    Write("removed/square.svg", Square("", "blue-base"));
    Bake();
    // Taken between the two runs, to show later that the second one did not write this page again.
    const auto keptTime = std::filesystem::last_write_time(bakery.out / "atlas/kept-0.png");

    // Ink gets a new value while blue keeps its base. The definitions have changed as a file, yet
    // only sprites that use ink should look different.
    Write("defs.svg", R"(<svg><colour id="ink" value="#f5403c"/><tone id="blue" base="#2e9bff"/></svg>)");
    std::filesystem::remove_all(bakery.assets / "art/removed");
    Bake();

    EXPECT_EQ(TexelOf("edited/square", {5, 5}), RED_BASE);
    EXPECT_TRUE(std::filesystem::last_write_time(bakery.out / "atlas/kept-0.png") == keptTime);
    EXPECT_FALSE(index["sprites"].contains("removed/square"));
    // The page of a removed folder has to go as well, not just its entry in the index.
    EXPECT_FALSE(std::filesystem::exists(bakery.out / "atlas/removed-0.png"));
}

TEST_F(ArtBaking, ASpriteCanLieOnTheFoldersPagesItNamesAndFollowsItsEdits) {
    const auto writeIcons = [this](const char* badgeFill) {
        Write("icons/sheet.svg",
              fmt::format(R"(<svg data-sheet="">{}{}</svg>)", Square(R"(id="badge" data-page="menu")", badgeFill),
                          Square(R"(id="plain")", "blue-base")));
    };
    Write("menu/tile.svg", Square("", "blue-base"));
    writeIcons("red-base");
    Bake();

    EXPECT_EQ(PageOf("icons/badge"), "atlas/menu-0.png");
    EXPECT_EQ(PageOf("icons/plain"), "atlas/icons-0.png");
    EXPECT_EQ(TexelOf("icons/badge", {5, 5}), RED_BASE);

    // The edit is made in the icons folder but shows on a page of the menu folder, so that page
    // has to be baked again although no file in menu changed.
    writeIcons("blue-base");
    Bake();
    EXPECT_EQ(TexelOf("icons/badge", {5, 5}), BLUE_BASE);
}

TEST_F(ArtBaking, OnlyTheTonesThatItNamesLieOnTheOtherFoldersPages) {
    Write("menu/tile.svg", Square("", "blue-base"));
    Write("icons/sheet.svg", R"(<svg data-sheet="">
        <defs><rect id="chip-tone" width="20" height="20" fill="tone-base"/></defs>
        <svg id="chip" width="20" height="20" data-tones="red blue" data-page="menu" data-page-tones="red">
            <use href="#chip-tone"/>
        </svg>
    </svg>)");
    Bake();

    // Both tones come from one sprite, but data-page-tones names red alone, so blue stays with its
    // own folder.
    EXPECT_EQ(PageOf("icons/chip_red"), "atlas/menu-0.png");
    EXPECT_EQ(PageOf("icons/chip_blue"), "atlas/icons-0.png");
    EXPECT_EQ(TexelOf("icons/chip_red", {5, 5}), RED_BASE);
    EXPECT_EQ(TexelOf("icons/chip_blue", {5, 5}), BLUE_BASE);
}

TEST_F(ArtBaking, MistakesNameTheirFile) {
    // Stays valid throughout. The last case needs it, as its sheet defines a second sprite called
    // toys/other.
    Write("toys/other.svg", Square("", "ink"));
    // Each source holds one mistake, paired with a part of the expected message. Borders of 15 and
    // 15 exceed a side of 20, and a scale of 200 would make that side 4000 texels long.
    const std::pair<std::string, const char*> cases[] = {
        {"<svg>\n<g></svg>", "line 2"},
        {"<svg/>", "needs a width"},
        {Square("", "url(#missing)"), "nothing has the id \"missing\""},
        {Square("", "mauve-dark"), "no colour \"mauve-dark\""},
        {Square("", "url(#ball-tone)"), "needs data-tones"},
        {Square(R"(data-tones="mauve")", "ink"), "no tone \"mauve\""},
        {Square(R"(data-border="1 2")", "ink"), "must be 4"},
        {Square(R"(data-border="15 0 15 0")", "ink"), "larger than the sprite"},
        {Square(R"(data-scale="200")", "ink"), "lower its data-scale"},
        {Square(R"(data-page="nowhere")", "ink"), "pages of nowhere"},
        {Square(R"(data-tones="red" data-page-tones="red")", "ink"), "needs a data-page"},
        {Square(R"(data-tones="red" data-page="menu" data-page-tones="blue")", "ink"), "\"blue\", which is not among"},
        {R"(<svg data-sheet="">)" + Square(R"(id="other")", "ink") + "</svg>", "toys/other is also in"},
    };
    for (const auto& [svg, complaint] : cases) {
        // The same file is overwritten for each case, so no earlier mistake is left to be reported
        // instead.
        Write("toys/bad.svg", svg);
        EXPECT_THAT([&] { Bake(); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("bad.svg"), HasSubstr(complaint))));
    }
}

TEST(Packing, EverySpriteLiesWithinAPageAndClearOfTheOthers) {
    // Two hard cases come first: a strip as wide as a page may ever be, and a large square.
    std::vector<glm::ivec2> sizes = {{MAX_PAGE_SIDE, 3}, {1000, 1000}};
    for (int index = 0; index < 300; ++index) {
        // Gives widths from 1 to 311 and heights from 1 to 283 that vary without a random
        // generator. Index 10 gives 1 + 370 % 311 = 60 by 1 + 910 % 283 = 62.
        sizes.emplace_back(1 + index * 37 % 311, 1 + index * 91 % 283);
    }

    for (const int side : {SHARED_PAGE_SIDE, LARGE_SHARED_PAGE_SIDE}) {
        size_t placed = 0;
        for (const PageLayout& page : Pack(sizes, side)) {
            // A page may grow beyond the shared side only when it holds a single sprite.
            EXPECT_LE(std::max(page.size.x, page.size.y), page.placements.size() > 1 ? side : MAX_PAGE_SIDE);
            placed += page.placements.size();
            for (const auto& [sprite, position] : page.placements) {
                const glm::ivec2 end = position + sizes[sprite];
                ASSERT_TRUE(end.x <= page.size.x && end.y <= page.size.y);
                for (const auto& [other, otherPosition] : page.placements) {
                    // For each axis this is the free space between the two sprites, whichever
                    // comes first, and it is negative where they overlap. A sprite from 0 to 10
                    // and another that starts at 14 have a gap of 4.
                    const glm::ivec2 gap = glm::max(otherPosition - end, position - otherPosition - sizes[other]);
                    // Being apart on one axis is enough, hence the larger gap. It must hold the
                    // padding of both sprites, so that neither one's extruded edge covers the
                    // other's. A sprite is not compared with itself.
                    ASSERT_TRUE(other == sprite || std::max(gap.x, gap.y) >= 2 * PADDING);
                }
            }
        }
        // Catches a sprite that was left out, which the checks for each page would not notice.
        EXPECT_EQ(placed, sizes.size());
    }
}

} // namespace
} // namespace baker
