/*
 * Builds small scenes, renders them off screen and compares the colour at chosen world points with
 * short hex strings, where "#000" means that nothing showed there. Probe takes a new picture at
 * each call, so a probe right after a change tells whether that change reached the drawing, and
 * two equal probes in a row tell whether a kept result is replayed correctly. Other tests count
 * draw calls, texture loads or visibility events, or read the vertices themselves. The last group
 * compares a builder that is kept between frames with a new one.
 */
#include "engine/assets/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_shape.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_clip.h"
#include "support/frames.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr int PICTURE_HEIGHT = 256;

/// The colour at a point of the world, as "#rgb".
std::string Probe(Vec2 worldPoint) {
    // Screen pixels are scaled to the picture's 256 rows. The y axis is turned round in the next
    // line, because the screen counts it from the bottom and the picture from the top.
    const Vec2 pixel = Camera::WorldToScreen(worldPoint) * (PICTURE_HEIGHT / Screen::Height());
    const Color color = Graphics::Capture(PICTURE_HEIGHT).At(pixel.x, PICTURE_HEIGHT - pixel.y);
    // The factor stays just under 16 so that a full channel gives 15, the single digit f; with 16
    // it would give 10 in hex and the string would grow by a digit.
    const auto digit = [](float channel) { return static_cast<int>(channel * 15.99f); };
    return fmt::format("#{:x}{:x}{:x}", digit(color.r), digit(color.g), digit(color.b));
}

// The position is local to the parent, and the side is in the parent's units, which is why squares
// on a canvas are 400 wide where those in the world are 4. Every call makes a sprite of its own,
// so squares of equal colour do not share one.
template <class T = SpriteRenderer>
Ref<T> Square(Color color, float side, Vec2 position = {}, const AnyNode& parent = nullptr) {
    const Ref<T> square = Node::Create("Square", parent)->Add<T>();
    square->SetSprite(Sprite::FromPicture(Picture(4, 4, color)));
    square->SetSize(Vec2(side));
    square->node->SetLocalPosition(position);
    return square;
}

class Dial : public Renderer {
public:
    // No sprite and no tint are involved, so the lit part reads as "#fff".
    void Paint(Painter& painter) override { painter.DrawFilled({}, LocalBounds(), fill); }
    Rect LocalBounds() const override { return {Vec2(-4), Vec2(4)}; }

    Fill fill;
};

// The sprite and both canvas children overlap at the origin, so the probe names whichever is drawn
// last. The order of 99 on the first child has no effect inside the canvas, where the later
// sibling wins. A nested canvas likewise changes nothing by its layer until it overrides sorting.
TEST(Drawing, CanvasesGroupsAndSpritesShareOneSort) {
    const auto sprite = Square(RED, 4);
    const auto canvas = Node::Create("Canvas")->Add<Canvas>();
    const auto first = Square(GREEN, 400, {}, canvas);
    const auto second = Square(BLUE, 400, {}, canvas);
    first->SetSortingOrder(99);
    RunFrames();
    EXPECT_EQ(Probe({0, 0}), "#00f") << "a canvas draws in tree order";

    sprite->SetSortingOrder(1);
    EXPECT_EQ(Probe({0, 0}), "#f00");
    canvas->SetSortingLayer("Unit");
    canvas->SetSortingOrder(-5);
    EXPECT_EQ(Probe({0, 0}), "#00f") << "the layer counts before the order";

    const auto lifted = first->node->Add<Canvas>();
    lifted->SetSortingLayer("UI");
    EXPECT_EQ(Probe({0, 0}), "#00f");
    lifted->SetOverrideSorting(true);
    EXPECT_EQ(Probe({0, 0}), "#0f0");

    sprite->SetSortingLayer("UI");
    EXPECT_EQ(Probe({0, 0}), "#f00");
    // The sprite keeps its "UI" layer, but that now counts only inside the group. The group itself
    // has the default layer and so falls behind the lifted canvas.
    sprite->node->Add<SortingGroup>();
    EXPECT_EQ(Probe({0, 0}), "#0f0") << "a group sorts by its own layer";
}

TEST(Drawing, ARendererComesAndGoesOnANodeThatStays) {
    const auto square = Square(RED, 4);
    const Ref<Node> node = square->node;
    // Something that is not drawn, between the renderer that goes and the one that comes.
    node->Add<Component>();
    EXPECT_EQ(Probe({0, 0}), "#f00");
    DestroyComponentImmediate(square);
    RunFrames();
    EXPECT_EQ(Probe({0, 0}), "#000");
    // No frame is run between adding this renderer and the probe, so it has to be found by the
    // next picture alone.
    const auto cover = node->Add<SpriteRenderer>();
    cover->SetSprite(Sprite::FromPicture(Picture(4, 4, BLUE)));
    cover->SetSize(Vec2(4));
    EXPECT_EQ(Probe({0, 0}), "#00f");
    cover->SetEnabled(false);
    EXPECT_EQ(Probe({0, 0}), "#000");
}

// The changes pile up, and each expected colour depends on all the steps before it. Later siblings
// cover earlier ones: moving blue to index 0 while the parent is off shows nothing, but once the
// parent comes on, red lies on top. Sending red and then blue away and back leaves the order red,
// blue, so blue shows at the end until red is moved to index 1. In the last step red goes under
// the other parent, which comes earlier in the tree, and blue covers it.
TEST(Drawing, WhatChangesUnderANodeThatIsOffShowsWhenItComesOn) {
    const Ref<Node> shown = Node::Create("Shown");
    const Ref<Node> hidden = Node::Create("Hidden");
    hidden->SetActive(false);
    const auto red = Square(RED, 4, {}, hidden);
    const auto blue = Square(BLUE, 4, {}, hidden);
    Ref<SpriteRenderer> green;
    // Each change comes after a picture, so that a change that went uncounted leaves the last walk of the tree in use.
    const std::vector<std::pair<std::function<void()>, std::string>> changes{
        {[] {}, "#000"},
        {[&] { blue->node->SetSiblingIndex(0); }, "#000"},
        {[&] { hidden->SetActive(true); }, "#f00"},
        {[&] { hidden->SetActive(false); }, "#000"},
        {[&] { red->node->SetActive(false); }, "#000"},
        {[&] { hidden->SetActive(true); }, "#00f"},
        {[&] { red->node->SetActive(true); }, "#f00"},
        {[&] { red->node->SetActive(false); }, "#00f"},
        {[&] { red->node->SetActive(true); }, "#f00"},
        {[&] { hidden->SetActive(false); }, "#000"},
        {[&] { red->node->SetParent(shown); }, "#f00"},
        {[&] { red->node->SetParent(hidden); }, "#000"},
        {[&] { blue->node->SetParent(shown); }, "#00f"},
        {[&] { blue->node->SetParent(hidden); }, "#000"},
        {[&] { green = Square(GREEN, 4, {}, hidden); }, "#000"},
        {[&] { hidden->SetActive(true); }, "#0f0"},
        {[&] { hidden->SetActive(false); }, "#000"},
        {[&] { DestroyImmediate(green->node); }, "#000"},
        {[&] { hidden->SetActive(true); }, "#00f"},
        // Among nodes that are on, an order changes the picture without anything being switched.
        {[&] { red->node->SetSiblingIndex(1); }, "#f00"},
        {[&] { red->node->SetParent(shown); }, "#00f"},
    };
    for (std::size_t index = 0; index < changes.size(); ++index) {
        changes[index].first();
        EXPECT_EQ(Probe({0, 0}), changes[index].second) << "after change " << index;
    }
}

// The shadow is first hidden inside the mask and then shown only there, so the same point reads
// differently by mask range and by interaction. With its front at "Particle" the mask no longer
// reaches the shadow's layer, and the shadow is drawn as if there were no mask.
TEST(Drawing, MasksActOnlyWithinTheirRangeAndGroup) {
    const auto shadow = Square(RED, 10);
    shadow->SetSortingLayer("UI");
    shadow->SetSortingOrder(-100);
    shadow->SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    const auto mask = Square<SpriteMask>(GREEN, 2);
    Square<SpriteMask>(GREEN.WithAlpha(0.3f), 2, {3, 0});
    EXPECT_EQ(Probe({0, 0}), "#000");
    EXPECT_EQ(Probe({3, 0}), "#f00") << "the clear parts of a mask do not count";

    mask->SetFrontSortingLayer("Particle");
    EXPECT_EQ(Probe({0, 0}), "#f00");
    mask->SetFrontSortingLayer("UI");
    shadow->SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(Probe({0, 0}), "#f00");
    EXPECT_EQ(Probe({-3, 0}), "#000");

    // The group keeps the mask to itself. The shadow lies outside the group and may show only
    // inside a mask, so it vanishes even at the centre.
    mask->node->Add<SortingGroup>();
    EXPECT_EQ(Probe({0, 0}), "#000");
}

TEST(Drawing, ClipsCutTurnedSpritesWithoutADrawCall) {
    const auto clip = Node::Create("Clip");
    clip->SetSize({4, 4});
    clip->Add<RectClip>();
    Square(RED, 10, {}, clip)->node->SetLocalRotation(30);
    Square(BLUE, 1, {0, 5});

    EXPECT_EQ(Probe({1.8f, -1.8f}), "#f00");
    EXPECT_EQ(Probe({2.2f, 0}), "#000");
    EXPECT_EQ(Probe({0, -2.2f}), "#000");
    EXPECT_EQ(Probe({0, 5}), "#00f");
    EXPECT_EQ(Graphics::PrepareFrame().drawCalls, 1);
}

TEST(Drawing, FillsShowTheirPart) {
    struct Case {
        Fill fill;
        /// Clockwise from the upper right.
        std::string litQuarters;
    };
    const auto dial = Node::Create("Dial")->Add<Dial>();
    // Each probe lies on a diagonal, 45 degrees into its quarter. A radial fill of 0.7 against the
    // clock from the top sweeps 252 degrees and reaches the corners at 45, 135 and 225 but not the
    // upper right one at 315. A fill of 0.3 clockwise from the left sweeps 108 degrees and lights
    // only the upper left.
    for (const auto& [fill, litQuarters] : std::vector<Case>{
             {{FillMethod::Radial, FillOrigin::Top, 0.25f}, "x..."},
             {{FillMethod::Radial, FillOrigin::Top, 0.7f, false}, ".xxx"},
             {{FillMethod::Radial, FillOrigin::Left, 0.3f}, "...x"},
             {{FillMethod::Radial, FillOrigin::Bottom, 0}, "...."},
             {{FillMethod::Horizontal, FillOrigin::Right, 0.5f}, "xx.."},
             {{FillMethod::Vertical, FillOrigin::Bottom, 0.5f}, ".xx."},
         }) {
        dial->fill = fill;
        std::string lit;
        for (const Vec2 corner : {Vec2(3.5f, 3.5f), Vec2(3.5f, -3.5f), Vec2(-3.5f, -3.5f), Vec2(-3.5f, 3.5f)}) {
            lit += Probe(corner) == "#fff" ? 'x' : '.';
        }
        EXPECT_EQ(lit, litQuarters);
    }
}

TEST(Drawing, MaterialsBlend) {
    Square({0, 0, 0.5f, 1}, 8);
    const auto square = Square(RED, 4);
    // Additive keeps the red and adds the blue behind it: a half is stored as 128 of 255, which
    // Probe reads as 8. Grey gives three equal channels, and a digit of 4 stands for a level
    // between 0.25 and 0.31. Flat drops the sprite's own red and leaves the untinted white.
    for (const auto& [material, expected] : {std::pair{Material::Normal, "#f00"},
                                             {Material::Additive, "#f08"},
                                             {Material::Grey, "#444"},
                                             {Material::Flat, "#fff"}}) {
        square->SetMaterial(material);
        EXPECT_EQ(Probe({0, 0}), expected) << EnumName(material);
    }
}

// The red channel carries the index: index / 15 comes back as that same hex digit, so square 3
// reads "#3f0". A texture bound to the wrong slot would show another square's digit. Ten textures
// do not fit in one call, hence the two.
TEST(Drawing, EachOfManyTexturesKeepsItsPlace) {
    for (int index = 0; index < 10; ++index) {
        Square({index / 15.0f, 1, 0, 1}, 1, {0, index - 5});
    }
    EXPECT_EQ(Graphics::PrepareFrame().drawCalls, 2);

    // As on a graphics card, whatever draws here.
    Graphics::Capture(PICTURE_HEIGHT);
    // The slot count belongs to the current graphics context, which later tests use too, so it is
    // read here and put back at the end.
    const int usualSlots = Gpu::Current()->TextureSlots();
    Gpu::Current()->SetTextureSlots(DrawCall::MAX_TEXTURES);
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(Probe({0, index - 5}), fmt::format("#{}f0", index));
    }
    Gpu::Current()->SetTextureSlots(usualSlots);
}

TEST(Drawing, ShapesFillConcaveOutlinesAndStrokeThem) {
    const auto shape = Node::Create("Cup")->Add<SpriteShape>();
    // The second point pulls the top edge down to the origin. At x = -3 the slope is at y = 3, so
    // (-3, 1) is filled, while (0, 3) lies in the notch. The stroke is 1 wide and centred on the
    // outline, covering x from -4.5 to -3.5 at the left edge.
    shape->SetPoints({{{-4, 4}}, {{0, 0}}, {{4, 4}}, {{4, -4}}, {{-4, -4}}});
    shape->SetProfile({.fill = Sprite::FromPicture(Picture(150, 150, BLUE)), .strokes = {{1, RED}}});
    EXPECT_EQ(Probe({0, 3}), "#000");
    EXPECT_EQ(Probe({-3, 1}), "#00f");
    EXPECT_EQ(Probe({-4.3f, 0}), "#f00");
    // The left edge joins the last point to the first, so it is the one that loses its stroke when
    // the shape is open.
    shape->SetOpen(true);
    EXPECT_EQ(Probe({-4.3f, 0}), "#000");
}

TEST(Drawing, AStillShapeIsPaintedAgainWhenItMovesOrChanges) {
    // Between two squares of their own textures, so that its fill begins a call of its own each time.
    Square(GREEN, 1, {0, -7});
    const auto shape = Node::Create("Field")->Add<SpriteShape>();
    shape->SetPoints({{{-4, -4}}, {{-4, 4}}, {{4, 4}}, {{4, -4}}});
    shape->SetProfile({.fill = Sprite::FromPicture(Picture(150, 150, BLUE)), .strokes = {{1, RED}}});
    Square(GREEN, 1, {0, 7});
    // The first pass paints the shape and the second meets it unchanged. The square at y = 7 is
    // drawn after it and would show if the replay upset what follows.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Probe({0, 0}), "#00f");
        EXPECT_EQ(Probe({4, 0}), "#f00");
        EXPECT_EQ(Probe({0, 7}), "#0f0");
    }
    // The left stroke now covers -3.5 to -2.5, so -3.7 is empty, and the right edge is at 5. The
    // tint multiplies: neither the blue fill nor the red stroke has any green, so both turn black.
    shape->node->SetPosition({1, 0});
    EXPECT_EQ(Probe({-3.7f, 0}), "#000");
    EXPECT_EQ(Probe({5, 0}), "#f00");
    shape->SetColor(GREEN);
    EXPECT_EQ(Probe({1, 0}), "#000") << "blue under a green tint";
    EXPECT_EQ(Probe({5, 0}), "#000");
    EXPECT_EQ(Probe({0, 7}), "#0f0");
    shape->SetColor(Color::White());
    EXPECT_EQ(Probe({5, 0}), "#f00");
    // The shape still stands at x = 1, so its new left edge is at -1 and its right one at 3.
    shape->SetPoints({{{-2, -2}}, {{-2, 2}}, {{2, 2}}, {{2, -2}}});
    EXPECT_EQ(Probe({-1, 0}), "#f00");
    EXPECT_EQ(Probe({4, 0}), "#000");
}

TEST(Drawing, AStillPictureIsPaintedAgainWhenItsSpriteSizeOrFillChanges) {
    const auto canvas = Node::Create("Canvas")->Add<Canvas>();
    const auto picture = Node::Create("Picture", canvas)->Add<Image>();
    picture->SetSprite(Sprite::FromPicture(Picture(4, 4, RED)));
    picture->node->SetSize({200, 200});
    EXPECT_EQ(Probe({0, 0}), "#f00");
    // Probed twice without a change, so that the next sprite has to replace a picture that was
    // already kept.
    EXPECT_EQ(Probe({0, 0}), "#f00");
    picture->SetSprite(Sprite::FromPicture(Picture(4, 4, BLUE)));
    EXPECT_EQ(Probe({0, 0}), "#00f");
    picture->node->SetSize({600, 600});
    EXPECT_EQ(Probe({2.5f, 0}), "#00f");
    // Half of the width is left, on the left side: -2 is still covered and 2 is not.
    picture->SetFillAmount(0.5f);
    EXPECT_EQ(Probe({-2, 0}), "#00f");
    EXPECT_EQ(Probe({2, 0}), "#000");
    picture->SetOverrideSprite(Sprite::FromPicture(Picture(4, 4, GREEN)));
    EXPECT_EQ(Probe({-2, 0}), "#0f0");
}

TEST(Drawing, LettersHaveAFaceAndAnOutline) {
    const auto text = Node::Create("Text")->Add<Text>();
    text->SetStyle({.color = GREEN, .outlineWidth = 0.1f, .outlineColor = RED});
    text->SetFontSize(10);
    text->SetText("I");
    EXPECT_EQ(Probe({0, 0}), "#0f0");
    EXPECT_EQ(Probe({0, 4.2f}), "#f00");
    EXPECT_EQ(Probe({0, 5}), "#000");
    text->SetVisibleCount(0);
    EXPECT_EQ(Probe({0, 0}), "#000");
}

TEST(Drawing, AStillTextIsPaintedAgainWhenItsLookOrItsGlyphsChange) {
    const auto text = Node::Create("Text")->Add<Text>();
    text->SetStyle({.color = GREEN, .outlineWidth = 0.1f, .outlineColor = RED});
    text->SetFontSize(10);
    text->SetText("I");
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Probe({0, 4.2f}), "#f00");
    }
    text->SetOutlineColor(BLUE);
    EXPECT_EQ(Probe({0, 4.2f}), "#00f");
    text->SetColor(RED);
    EXPECT_EQ(Probe({0, 0}), "#f00");
    for (TextGlyph& glyph : text->EditGlyphs()) {
        for (Vertex& corner : glyph.quad) {
            corner.position.x += 3;
        }
    }
    EXPECT_EQ(Probe({0, 0}), "#000");
    EXPECT_EQ(Probe({3, 0}), "#f00");
    text->SetVisibleCount(0);
    EXPECT_EQ(Probe({3, 0}), "#000");
    // The glyphs come back where the edit put them, at x = 3: hiding letters and showing them
    // again does not lay the text out anew.
    text->SetVisibleCount(Text::ALL_GLYPHS);
    EXPECT_EQ(Probe({3, 0}), "#f00");
    text->SetText("");
    EXPECT_EQ(Probe({3, 0}), "#000");
    // A text of no letters that show keeps a mesh of nothing, which the second frame replays.
    const auto blank = Node::Create("Blank")->Add<Text>();
    blank->SetFontSize(10);
    blank->SetText(" ");
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(Probe({3, 0}), "#000");
    }
}

// The square reaches down to y = 29. It is out of view with the camera at 0, in view at 20 and out
// again at 18, so the view must reach more than 9 but less than 11 units up. Four camera positions
// give two events, because only a change is reported, and no picture is taken.
TEST(Drawing, VisibilityFollowsTheCameraWithoutDrawing) {
    const auto camera = Node::Create("Camera")->Add<Camera>();
    const auto square = Square(RED, 2, {0, 30});
    std::vector<bool> changes;
    square->OnVisibilityChanged().Subscribe([&](bool isVisible) { changes.push_back(isVisible); });
    for (const float height : {0, 19, 20, 18}) {
        camera->node->SetPosition({0, height});
        RunFrames();
    }
    EXPECT_THAT(changes, testing::ElementsAre(true, false));
}

/// A quad of plain colour whose corners take turns between two colours, and a letter's quad of one colour.
class Corners : public Renderer {
public:
    void Paint(Painter& painter) override {
        Quad plain = MakeQuad(LocalBounds());
        for (std::size_t corner = 0; corner < plain.size(); ++corner) {
            plain[corner].color = corner % 2 == 0 ? RED : GREEN;
        }
        painter.DrawQuad({}, plain);
        painter.DrawDistanceField(field, MakeQuad(LocalBounds(), {{0, 0}, {1, 1}}, BLUE), 0.25f);
    }
    Rect LocalBounds() const override { return {Vec2(-1), Vec2(1)}; }

    Sprite field = Sprite::FromPicture(Picture(4, 4, RED));
};

TEST(Drawing, EachVertexCarriesItsColourAndWhatItsQuadIsPaintedWith) {
    const auto corners = Node::Create("Corners")->Add<Corners>();
    corners->SetColor(Color::White().WithAlpha(0.5f));
    corners->SetMaterial(Material::Additive);
    FrameBuilder builder;
    // Passing the node limits the build to its tree, so the vertices are those of this renderer
    // alone.
    builder.Build(Camera::View(), DrawCall::MAX_TEXTURES, corners->node.Get());

    // The colour, then the texture's slot, the shape (plain 1, distance field 3), the material and the threshold.
    using Bytes = std::array<int, 8>;
    std::vector<Bytes> written;
    for (const BatchVertex& vertex : builder.Result().Vertices()) {
        written.push_back({vertex.color[0], vertex.color[1], vertex.color[2], vertex.color[3], vertex.textureSlot,
                           vertex.shape, vertex.material, vertex.threshold});
    }
    // The renderer's tint multiplies each corner's colour, so an alpha of 0.5 becomes 128 while
    // the colours stay whole. The threshold of 0.25 becomes 64, being 63.75 rounded. Only the
    // field has a texture, so it takes slot 0, and the plain quad's slot stays 0 as well.
    const Bytes red{255, 0, 0, 128, 0, 1, 1, 0};
    const Bytes green{0, 255, 0, 128, 0, 1, 1, 0};
    const Bytes letter{0, 0, 255, 128, 0, 3, 1, 64};
    EXPECT_THAT(written, testing::ElementsAre(red, green, red, green, letter, letter, letter, letter));
}

TEST(Drawing, ASpriteDrawnSmallShowsItsOwnPartsInTheirPlaces) {
    // Drawn at a quarter of its size, the sprite is sampled from the card's smaller copies of its page.
    constexpr int SIDE = 64;
    constexpr int SHOWN_PIXELS = SIDE / 4;
    Picture quarters(SIDE, SIDE);
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const bool isTop = row < SIDE / 2;
            const bool isLeft = column < SIDE / 2;
            quarters.Set(column, row, isTop ? (isLeft ? RED : GREEN) : (isLeft ? BLUE : Color::White()));
        }
    }
    const Ref<SpriteRenderer> square = Node::Create("Square")->Add<SpriteRenderer>();
    square->SetSprite(Sprite::FromPicture(quarters));
    // World units for 16 of the picture's 256 rows. The probes then lie 4 pixels from the centre
    // on each axis, in the middle of each 8 pixel quarter, where a neighbour's colour should not
    // reach.
    const float side = Camera::View().Height() / PICTURE_HEIGHT * SHOWN_PIXELS;
    square->SetSize(Vec2(side));
    const float quarter = side / 4;
    EXPECT_THAT((std::array{Probe({-quarter, quarter}), Probe({quarter, quarter}), Probe({-quarter, -quarter}),
                            Probe({quarter, -quarter})}),
                testing::ElementsAre("#f00", "#0f0", "#00f", "#fff"));
}

TEST(Drawing, AScenesPagesGoWithItAndComeBackBeforeTheyAreDrawn) {
    std::map<std::string, int> loads;
    const auto counted = [&](const std::string& name, Vec2 position) {
        const auto texture = std::make_shared<Texture>();
        // Runs whenever the page's pixels are needed and not at hand, so the count tells how often
        // a page was dropped and fetched again. The name is captured by value because the texture
        // keeps this function after the lambda returns.
        texture->load = [&loads, name] {
            ++loads[name];
            return Picture(4, 4, RED);
        };
        const Ref<SpriteRenderer> square = Square(RED, 1, position);
        square->SetSprite(Sprite({.texture = texture, .size = Vec2(4)}));
        square->node->SetActive(false);
        return square;
    };
    const Ref<SpriteRenderer> menu = counted("menu", {-2, 0});
    const Ref<SpriteRenderer> panel = counted("panel", {0, 0});
    const Ref<SpriteRenderer> level = counted("level", {2, 0});
    // One call stands for one frame: a scene name starts a new visit, an empty one goes on with
    // the current visit, and only the listed squares are on.
    const auto show = [&](const std::string& scene, const std::vector<Ref<SpriteRenderer>>& shown) {
        if (!scene.empty()) {
            SceneLoader::OnLoaded(scene);
        }
        for (const Ref<SpriteRenderer>& square : {menu, panel, level}) {
            square->node->SetActive(std::ranges::find(shown, square) != shown.end());
        }
        Graphics::Capture(PICTURE_HEIGHT);
    };

    // The first picture opens the hidden graphics context, which from then on follows the scenes.
    show("", {});
    // The menu opens a panel after its first frame; the level shows neither.
    show("Menu", {menu});
    show("", {menu, panel});
    show("Level", {level});
    EXPECT_THAT(loads,
                testing::ElementsAre(testing::Pair("level", 1), testing::Pair("menu", 1), testing::Pair("panel", 1)));
    // Back on the menu, its first frame brings the panel back before it opens, and the level's page goes.
    show("Menu", {menu});
    EXPECT_EQ(loads["panel"], 2);
    show("", {menu, panel});
    show("", {menu});
    EXPECT_EQ(loads["panel"], 2) << "the panel's page stays for the rest of the visit";
    show("Level", {level});
    EXPECT_EQ(loads["level"], 2);
    // What a first frame drew and the next visit's first frame does not, such as another level's ground, stays away,
    // and so does a panel that the last visit did not open.
    show("Level", {});
    show("Menu", {menu});
    show("Level", {level});
    // The menu is loaded once for each of its three visits. The panel's third load comes from the
    // third visit's first frame, since the second visit had opened it. The level's comes from
    // being drawn again after a visit that did not show it.
    EXPECT_THAT(loads,
                testing::ElementsAre(testing::Pair("level", 3), testing::Pair("menu", 3), testing::Pair("panel", 3)));
    show("Menu", {menu});
    EXPECT_EQ(loads["panel"], 3);

    // What only a photograph drew is not kept for the screen, which may never show it.
    const Ref<SpriteRenderer> photographed = counted("photographed", {0, 2});
    photographed->node->SetActive(true);
    for (int shot = 0; shot < 2; ++shot) {
        Graphics::CaptureTree(*photographed->node, Camera::View(), {8, 8});
    }
    Graphics::Capture(PICTURE_HEIGHT);
    Graphics::Capture(PICTURE_HEIGHT);
    // Each of the two photographs loads the page for itself. The first capture of the screen loads
    // it a third time, and the second capture finds it kept.
    EXPECT_EQ(loads["photographed"], 3);
}

TEST(Sprites, BadNamesAndBytesAreRefused) {
    EXPECT_TRUE(Sprite::Named("pieces/bubble_red"));
    EXPECT_FALSE(Sprite::Named(""));
    // A name that matches no sprite throws, whereas bytes that are no image give an empty sprite,
    // as the checks below show.
    EXPECT_THROW(Sprite::Named("pieces/no_such_piece"), std::runtime_error);
    EXPECT_FALSE(Sprite::FromImage(""));
    EXPECT_FALSE(Sprite::FromImage("<html>Not found</html>"));
}

/// Whether two batches hand the graphics card the same: the vertices to the byte, the indices and the calls.
testing::AssertionResult SameBatches(const Batch& kept, const Batch& fresh) {
    // The sizes are compared first, so that memcmp reads no further than the shorter batch.
    const auto vertices = kept.Vertices();
    if (vertices.size() != fresh.Vertices().size() ||
        std::memcmp(vertices.data(), fresh.Vertices().data(), vertices.size_bytes()) != 0) {
        return testing::AssertionFailure()
               << "the vertices differ (" << vertices.size() << " kept, " << fresh.Vertices().size() << " fresh)";
    }
    if (!std::ranges::equal(kept.Indices(), fresh.Indices())) {
        return testing::AssertionFailure() << "the indices differ";
    }
    // Compares which textures a call binds as well as its index range and stencil state, since
    // equal vertices and indices can still be drawn differently.
    const auto sameCall = [](const DrawCall& one, const DrawCall& other) {
        return one.stencilMode == other.stencilMode && one.stencilValue == other.stencilValue &&
               one.clearsStencil == other.clearsStencil && one.firstIndex == other.firstIndex &&
               one.indexCount == other.indexCount && one.textureCount == other.textureCount &&
               one.textures == other.textures;
    };
    if (!std::ranges::equal(kept.Calls(), fresh.Calls(), sameCall)) {
        return testing::AssertionFailure() << "the calls differ";
    }
    return testing::AssertionSuccess();
}

/// A world with sprites, a clipped and faded canvas, a picture and a text, prepared by a builder that is kept from
/// frame to frame as the game's is.
class KeptFrames : public testing::Test {
protected:
    KeptFrames() {
        canvas = Node::Create("Canvas")->Add<Canvas>();
        fade = canvas->node->Add<CanvasGroup>();
        // Plain colour, which takes no texture slot: what follows it keeps its slots when it goes.
        plain = Node::Create("Plain", canvas)->Add<Image>();
        plain->node->SetSize({50, 50});
        clip = Node::Create("Clip", canvas);
        clip->SetSize({500, 300});
        clip->Add<RectClip>();
        picture = Node::Create("Picture", clip)->Add<Image>();
        picture->SetSprite(Sprite::FromPicture(Picture(4, 4, RED)));
        picture->node->SetSize({200, 200});
        text = Node::Create("Text", clip)->Add<Text>();
        text->SetFontSize(40);
        text->SetText("Kept");
        back = Square(GREEN, 6);
        front = Square(BLUE, 2, {1, 0});
        child = Square(RED, 1, {0, 1}, front);
        RunFrames();
    }

    /// Prepares a frame, makes the change and prepares the next one with the same builder, which must show it as a
    /// builder of its own does.
    testing::AssertionResult ShowsInTheNextFrame(const std::function<void()>& change) {
        // This build fills the kept builder with the state before the change. Nothing runs between
        // the later kept build and the fresh one, so both see the same world, and a difference can
        // only come from what the kept builder carried over.
        kept.Build(Camera::View(), DrawCall::MAX_TEXTURES);
        change();
        RunFrames();
        kept.Build(Camera::View(), DrawCall::MAX_TEXTURES);
        FrameBuilder fresh;
        fresh.Build(Camera::View(), DrawCall::MAX_TEXTURES);
        return SameBatches(kept.Result(), fresh.Result());
    }

    FrameBuilder kept;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> fade;
    Ref<Image> plain;
    Ref<Node> clip;
    Ref<Image> picture;
    Ref<Text> text;
    Ref<SpriteRenderer> back;
    Ref<SpriteRenderer> front;
    Ref<SpriteRenderer> child;
};

// All changes run on one world and one builder, so their order matters: the sprite moved under
// another parent loses its renderer later, and the sorting set midway holds to the end.
TEST_F(KeptFrames, EachChangeShowsInTheNextFrame) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        // Twice, so that the picture and the text are kept.
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"a sprite moves", [&] { front->node->SetPosition({-1, 0}); }},
        {"a node gets another parent", [&] { child->node->SetParent(back->node); }},
        {"a node goes first among its siblings", [&] { front->node->SetAsFirstSibling(); }},
        {"a node is hidden", [&] { front->node->SetActive(false); }},
        {"it shows again", [&] { front->node->SetActive(true); }},
        {"a renderer is disabled", [&] { back->SetEnabled(false); }},
        {"it is enabled again", [&] { back->SetEnabled(true); }},
        {"a renderer comes", [&] { Square(GREEN, 1, {-2, -2}, back); }},
        {"a renderer goes", [&] { DestroyComponentImmediate(child); }},
        {"a node goes", [&] { DestroyImmediate(back->node->Child(0)); }},
        {"the order changes", [&] { back->SetSortingOrder(5); }},
        {"the layer changes", [&] { front->SetSortingLayer("UI"); }},
        // From here on, what the sprites paint comes before what the canvas keeps.
        {"the canvas is sorted after the sprites", [&] { canvas->SetSortingOrder(10); }},
        {"a sprite changes", [&] { back->SetSprite(Sprite::FromPicture(Picture(4, 4, BLUE))); }},
        {"a colour changes", [&] { front->SetColor(GREEN); }},
        {"the canvas fades", [&] { fade->SetAlpha(0.5f); }},
        {"the clip moves", [&] { clip->SetLocalPosition({100, 40}); }},
        {"the clip goes", [&] { clip->Get<RectClip>()->SetEnabled(false); }},
        {"a picture's colour changes", [&] { picture->SetColor(BLUE); }},
        {"a picture grows", [&] { picture->node->SetSize({300, 120}); }},
        {"a text is rewritten", [&] { text->SetText("Kept anew"); }},
        {"a text moves", [&] { text->node->SetLocalPosition({0, -80}); }},
        {"fewer vertices come before what is kept", [&] { plain->SetEnabled(false); }},
        {"a sprite comes after it", [&] { Square(RED, 1, {2, 2})->SetSortingOrder(20); }},
        {"a text is hidden, and what follows it takes its place", [&] { text->SetEnabled(false); }},
        {"the text shows again", [&] { text->SetEnabled(true); }},
    };
    // A failed expectation does not stop the loop, so each later change is still tried and named.
    for (const auto& [name, change] : changes) {
        EXPECT_TRUE(ShowsInTheNextFrame(change)) << "after " << name;
    }
}

} // namespace
