/*
 * Lays out short texts at font size 100 and checks what comes out: lines, font size, plain text,
 * glyphs and bounds. `MakeText` builds a node with a text on it, and the tests read the result
 * through `Layout()`, which must reflect the setters called just before, as no frame is run in
 * between. The last test loads its text from prefabs written in the test, and then clones it.
 */
#include "engine/assets/prefab.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "support/inline_assets.h"

#include <gmock/gmock.h>

namespace {

// A size of zero on an axis sets no limit there, so the default box neither wraps nor shrinks the
// text. The font size of 100 is what later checks for shrinking and for relative sizes count from.
Ref<Text> MakeText(std::string_view content, Vec2 size = {}) {
    const Ref<Text> text = Node::Create("Text")->Add<Text>();
    text->node->SetSize(size);
    text->SetFontSize(100);
    text->SetText(content);
    return text;
}

/// The lines, joined by "|".
std::string LinesOf(const Text& text) {
    // Sized by the line count rather than by the glyphs, so that a line without glyphs still
    // shows: "one\n\ntwo" gives "one||two".
    std::vector<std::string> lines(text.Layout().lineCount);
    for (const TextGlyph& glyph : text.Layout().glyphs) {
        lines[glyph.line] += Strings::FromCodePoints({&glyph.character, 1});
    }
    // A wrapped line may keep the space it was broken at, which would make the expected strings
    // hard to read.
    std::ranges::transform(lines, lines.begin(), Strings::TrimEnd);
    return Strings::Join(lines, "|");
}

TEST(Text, WrapsThenShrinksAndNeverOverflows) {
    struct Case {
        const char* content;
        Vec2 box;
        const char* lines;
        bool shrinks;
    };
    // Wrapping comes before shrinking: a box of 450 by 300 takes "one two|three" at full size,
    // while one only 110 high makes the text smaller until it fits on a single line. A hyphen is a
    // place to break. Where there is none, the text is either made smaller, as "Congratulations"
    // is, or split between characters, as the row of zeros is.
    for (const auto& [content, box, lines, shrinks] : std::vector<Case>{
             {"one two three", {}, "one two three", false},
             {"one two three", {450, 300}, "one two|three", false},
             {"one two three", {450, 110}, "one two three", true},
             {"one\n\ntwo", {450, 0}, "one||two", false},
             {"one<br>two", {450, 110}, "one|two", true},
             {"well-known", {400, 300}, "well-|known", false},
             {"Congratulations", {500, 500}, "Congratulations", true},
             {"0000000000", {200, 500}, "000|000|000|0", false},
             {"", {200, 200}, "", false},
         }) {
        SCOPED_TRACE(content);
        const Ref<Text> text = MakeText(content, box);
        EXPECT_EQ(LinesOf(*text), lines);
        // Anything clearly below the 100 that was asked for counts as shrunk.
        EXPECT_EQ(text->Layout().fontSize < 99, shrinks);
        for (const int axis : {0, 1}) {
            // One unit of slack for rounding. An axis of zero has no limit to keep.
            EXPECT_TRUE(box[axis] == 0 || text->Layout().bounds.Size()[axis] <= box[axis] + 1);
        }
    }
}

TEST(Text, FitsExactlyInItsPreferredSize) {
    const Ref<Text> text = MakeText("Collect all the bubbles");
    // The style is set after the font size and must not replace it, as the check for 100 below
    // shows.
    text->SetStyle("title");
    for (const auto& [width, lines] : {std::pair{0.0f, 1}, {700.0f, 2}}) {
        // The box gets exactly the size that was reported, so the slightest rounding between
        // measuring and laying out would wrap the text once more or shrink it. A width of 0 asks
        // for the size without wrapping.
        text->node->SetSize(text->PreferredSize(width));
        EXPECT_EQ(text->Layout().lineCount, lines);
        EXPECT_EQ(text->Layout().fontSize, 100);
    }
}

TEST(Text, TakesOutOnlyWellFormedTags) {
    // A known tag goes even if it is never closed, or closes nothing. One whose value makes no
    // sense stays as text, as does a lone "<".
    for (const auto& [content, plain] : {std::pair{"<b>a</b><i>b</i>", "ab"},
                                         {"<color=red>a</color></color>", "a"},
                                         {"1 < 2 <size=50%>a", "1 < 2 a"},
                                         {"<color=nonsense>a", "<color=nonsense>a"},
                                         {"<size=-1><size=nan>", "<size=-1><size=nan>"},
                                         {"<sprite=none><3 <b", "<sprite=none><3 <b"}}) {
        const Ref<Text> text = MakeText(content);
        EXPECT_EQ(text->Layout().plainText, plain);
        // With rich text off the same content must come back whole, tags included.
        text->SetRichText(false);
        EXPECT_EQ(text->Layout().plainText, content);
    }
}

TEST(Text, TagsNestAndLinksCanBeHit) {
    const Ref<Text> text =
        MakeText("<color=#f00>a<size=50%><color=#00f>b</color>c</size></color><link=\"terms\">d</link>");
    const std::vector<TextGlyph>& glyphs = text->Layout().glyphs;
    // Stops the test here if the count is off, as the lines below index the glyphs directly.
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].color, Color::Parse("#00f"));
    // Closing the inner color brings back the outer one, while the size of 50% still holds: half
    // of 100.
    EXPECT_EQ(glyphs[2].color, Color::Parse("#f00"));
    EXPECT_EQ(glyphs[2].size, 50);
    // Outside all color tags a glyph carries no color of its own.
    EXPECT_EQ(glyphs[3].color, std::nullopt);
    EXPECT_EQ(text->LinkAt(glyphs[3].Cell().Center()), "terms");
    EXPECT_EQ(text->LinkAt(glyphs[0].Cell().Center()), std::nullopt);
}

TEST(Text, AGleamCrossesOnlyTheLettersThatShow) {
    const Ref<Text> text = MakeText("<color=#FFFFFF00>Unlock the </color>Gold<color=#FFFFFF00> today</color>");
    const std::vector<TextGlyph>& glyphs = text->Layout().glyphs;
    // "Unlock the " takes the glyphs 0 to 10, spaces included, so "Gold" is 11 to 14.
    const Rect gold = glyphs[11].Cell().Union(glyphs[14].Cell());
    EXPECT_EQ(text->ShineBounds(), gold);
    // The plain bounds still count the letters that are fully transparent.
    EXPECT_GT(text->Bounds().Size().x, 2 * gold.Size().x);
    text->SetText("<color=#FFFFFF00>nothing shows</color>");
    EXPECT_EQ(text->ShineBounds(), text->Bounds()) << "without letters to cross, the whole text";
}

TEST(Text, AJoinedEmojiIsOneGlyph) {
    // Five code points, of which the middle three form one emoji held together by a joiner. The
    // "b" is not read as part of the escape before it, since \U takes exactly eight digits.
    EXPECT_EQ(MakeText("a\U0001F469\u200D\U0001F680b")->GlyphCount(), 3);
}

TEST(Text, FieldsReplaceWhatTheStyleGivesAlsoInAClone) {
    // The style is named in the outer prefab, the color and size in the one it uses. The fields
    // must win even so, whichever is applied first.
    const InlineAssets assets{{"prefabs/text_test/base.yaml", "{text: Hi, color: '#f00', fontSize: 20}"},
                              {"prefabs/text_test/styled.yaml", "{use: text_test/base, style: title}"}};
    const Ref<Text> original = Instantiate<Text>("text_test/styled");
    // The clone has to know which values were set as fields, or the style would take them over
    // again.
    for (const Ref<Text>& text : {original, Instantiate<Text>(original)}) {
        EXPECT_EQ(text->Style().name, "title");
        EXPECT_EQ(text->GetColor(), Color::Parse("#f00"));
        EXPECT_EQ(text->FontSize(), 20);
    }
}

} // namespace
