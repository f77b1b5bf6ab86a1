/*
 * Composes an image from already baked pages: sprites picked by a name prefix become cells, which
 * are laid out in rows, labelled and then painted. Layout has to come first, because it sets the
 * corners that labels and pictures are placed by and yields the height of the canvas. The label
 * pass renders that canvas from SVG, backgrounds included, and the sprites are drawn over it.
 * Corners are in sheet pixels with y growing downwards, sprite sizes and borders in units, and
 * areas of a page in texels.
 */
#include "baker/art/contact_sheet.h"

#include <array>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "baker/art/picture.h"
#include "baker/art/xml.h"

namespace baker {

namespace {

constexpr int SHEET_WIDTH = 1800;
constexpr int GAP = 16;
constexpr int LABEL_HEIGHT = 50;
constexpr double LETTER_WIDTH = 8.6;
constexpr double LARGEST_SIDE = 560;
constexpr double THUMBNAIL_SIDE = 45;
constexpr glm::dvec2 STRETCH(140, 40);

// FindCells fills in everything but the corner, which Arrange sets, so LabelCorner means nothing
// before that.
struct Cell {
    std::string label;
    std::string page;
    Box texels;
    glm::dvec2 units;
    /// Left, bottom, right, top.
    std::array<double, 4> border;
    glm::dvec2 corner;

    // An axis grows only if it has a border: with a left border alone, a sprite gains 140 units in
    // width and none in height.
    glm::dvec2 Stretch() const { return STRETCH * glm::dvec2(border[0] + border[2] > 0, border[1] + border[3] > 0); }
    glm::dvec2 Shown() const { return (units + Stretch()) * Zoom(); }
    // The limit applies to the size before stretching, and nothing is enlarged: 700x350 units are
    // shown at 0.8 as 560x280, while 100x50 stay as they are.
    double Zoom() const { return std::min(1.0, LARGEST_SIDE / std::max(units.x, units.y)); }
    glm::dvec2 LabelCorner() const { return corner + glm::dvec2(0, Shown().y + 2); }
};

std::vector<Cell> FindCells(const Path& baked, std::string_view prefix) {
    const auto index = nlohmann::json::parse(ReadFile(baked / "sprites.json"));
    std::vector<Cell> cells;
    for (const auto& [name, sprite] : index["sprites"].items()) {
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::vector<double> rect = sprite["rect"];
        const std::vector<double> size = sprite["size"];
        // The label drops the folders of the prefix: for "pieces/re", "pieces/red" becomes "red".
        // Without a slash, npos + 1 wraps to 0 and the name stays whole.
        cells.push_back({.label = name.substr(prefix.rfind('/') + 1),
                         .page = index["pages"][sprite["page"].get<size_t>()]["file"],
                         .texels = {{rect[0], rect[1]}, {rect[2], rect[3]}},
                         .units = {size[0], size[1]},
                         .border = sprite["border"]});
    }
    return cells;
}

/// Lays the cells out in rows and returns the height of the sheet.
int Arrange(std::vector<Cell>& cells) {
    // The size is written below the name, so a short name still reserves 7 letters, as many as
    // "140x120" has.
    constexpr size_t SIZE_LETTERS = 7;
    glm::dvec2 corner(GAP, GAP);
    double bottom = 0;
    for (Cell& cell : cells) {
        const double labelWidth = THUMBNAIL_SIDE + std::max(cell.label.size(), SIZE_LETTERS) * LETTER_WIDTH;
        const double width = std::max(cell.Shown().x, labelWidth);
        if (corner.x + width > SHEET_WIDTH) {
            // The gap below the tallest cell so far is already part of `bottom`.
            corner = {GAP, bottom};
        }
        cell.corner = glm::round(corner);
        corner.x += width + GAP;
        bottom = std::max(bottom, corner.y + cell.Shown().y + LABEL_HEIGHT + GAP);
    }
    return static_cast<int>(bottom);
}

Picture DrawLabels(const std::vector<Cell>& cells, glm::ivec2 size) {
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" fill="#fff" )"
                                  R"(font-family="'M PLUS 2'" font-size="14">)"
                                  R"(<rect width="100%" height="100%" fill="#454a68"/>)",
                                  size.x, size.y);
    for (const Cell& cell : cells) {
        svg += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="#565c80"/>)", cell.corner.x,
                           cell.corner.y, cell.Shown().x, cell.Shown().y);
        svg += fmt::format(R"(<g transform="translate({} {}) "><text y="18">{}</text>)"
                           R"(<text y="38" opacity=".6">{}x{}</text></g>)",
                           cell.LabelCorner().x + THUMBNAIL_SIDE + 4, cell.LabelCorner().y,
                           Element{.text = cell.label}.ToXml(), cell.units.x, cell.units.y);
    }
    return Picture::FromSvg(svg + "</svg>", size);
}

/// One of the nine slices of a sprite that is drawn at `size` units.
Box Slice(const Cell& cell, glm::dvec2 size, int column, int row) {
    const auto [left, bottom, right, top] = cell.border;
    // The border lists bottom before top, while rows count from the top. Borders of 10, 20, 30, 40
    // on a size of 100x100 cut at 0, 10, 70, 100 across and at 0, 40, 80, 100 down.
    const std::array<glm::dvec2, 4> cuts = {{{0, 0}, {left, top}, size - glm::dvec2(right, bottom), size}};
    const glm::dvec2 corner(cuts[column].x, cuts[row].y);
    return {corner, glm::dvec2(cuts[column + 1].x, cuts[row + 1].y) - corner};
}

void DrawSliced(Picture& sheet, const Picture& page, const Cell& cell) {
    const glm::dvec2 texelsPerUnit = cell.texels.size / cell.units;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Box from = Slice(cell, cell.units, column, row);
            const Box to = Slice(cell, cell.units + cell.Stretch(), column, row);
            // Without borders the outer slices are empty and the middle one is the whole sprite,
            // so plain sprites need no case of their own.
            if (from.size.x > 0 && from.size.y > 0) {
                sheet.DrawPart(page, {cell.texels.corner + from.corner * texelsPerUnit, from.size * texelsPerUnit},
                               {cell.corner + to.corner * cell.Zoom(), to.size * cell.Zoom()});
            }
        }
    }
}

} // namespace

void DrawContactSheet(const Path& baked, std::string_view prefix, const Path& png) {
    std::vector<Cell> cells = FindCells(baked, prefix);
    if (cells.empty()) {
        throw std::runtime_error(fmt::format("no sprite's name starts with \"{}\"", prefix));
    }
    const int height = Arrange(cells);
    Picture sheet = DrawLabels(cells, {SHEET_WIDTH, height});

    std::map<std::string, Picture> pages;
    for (const Cell& cell : cells) {
        if (!pages.contains(cell.page)) {
            pages.emplace(cell.page, Picture::Load(baked / cell.page));
        }
        const Picture& page = pages.at(cell.page);
        // The longer side becomes 45 and the shape is kept: 90x30 units give 45x15.
        const glm::dvec2 thumbnail = cell.units * THUMBNAIL_SIDE / std::max(cell.units.x, cell.units.y);
        DrawSliced(sheet, page, cell);
        sheet.DrawPart(page, cell.texels, {cell.LabelCorner(), thumbnail});
    }
    sheet.Save(png);
}

} // namespace baker
