/*
 * Packs sprites greedily, tallest first. Pack sets oversized sprites apart and calls FillPage
 * until no other is waiting; a call starts an empty Skyline and takes what it places off the list.
 * The loop ends because a sprite that passes the size test fits on an empty page, so that test and
 * the choice of width have to agree.
 */
#include "baker/art/packer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace baker {

namespace {

constexpr int OWN_PAGE_AREA = 700'000;

/// Fills a page from the top down, keeping for each column of the grid how far it is taken.
class Skyline {
public:
    Skyline(int width, int height) : depths(width / PADDING), height(height) {}

    /// Takes the highest free place of that size, if there is one.
    std::optional<glm::ivec2> Take(glm::ivec2 size) {
        const int columns = size.x / PADDING;
        std::optional<glm::ivec2> best;
        for (int column = 0; column + columns <= std::ssize(depths); ++column) {
            // A place one column further left would be no lower, because the column it adds is no
            // deeper than this one. Only column 0 and steps up in the skyline need a try.
            if (column > 0 && depths[column] >= depths[column - 1]) {
                continue;
            }
            const int depth = *std::max_element(depths.begin() + column, depths.begin() + column + columns);
            if (depth + size.y <= height && (!best || depth < best->y)) {
                best = glm::ivec2(column * PADDING, depth);
            }
        }
        if (best) {
            // Free room below the new sprite is lost, as a column knows only its depth.
            std::fill_n(depths.begin() + best->x / PADDING, columns, best->y + size.y);
        }
        return best;
    }

private:
    std::vector<int> depths;
    int height;
};

bool NeedsOwnPage(glm::ivec2 size, int sharedSide) {
    const glm::ivec2 padded = PaddedSize(size);
    // With a shared side of 512, a width of 504 is padded to 512 and fits, while 505 becomes 516
    // and does not.
    return size.x * size.y > OWN_PAGE_AREA || std::max(padded.x, padded.y) > sharedSide;
}

/// A width that makes the page roughly square.
int ChooseWidth(const std::vector<glm::ivec2>& sizes, const std::vector<size_t>& waiting, int sharedSide) {
    constexpr double SLACK = 1.3;
    double area = 0;
    int widest = 0;
    for (size_t sprite : waiting) {
        const glm::ivec2 padded = PaddedSize(sizes[sprite]);
        area += padded.x * padded.y;
        widest = std::max(widest, padded.x);
    }
    // Four sprites of 64x64 with padding give 145, so 36 columns and two sprites a row. The bounds
    // are in order because wider sprites have pages of their own.
    return std::clamp(static_cast<int>(std::sqrt(area * SLACK)), widest, sharedSide);
}

/// Places as many of the waiting sprites as fit on one page, and leaves the rest waiting.
PageLayout FillPage(const std::vector<glm::ivec2>& sizes, std::vector<size_t>& waiting, int sharedSide) {
    Skyline skyline(ChooseWidth(sizes, waiting, sharedSide), sharedSide);
    PageLayout page{.size = {0, 0}};
    std::vector<size_t> leftOver;
    for (size_t sprite : waiting) {
        const glm::ivec2 padded = PaddedSize(sizes[sprite]);
        if (const auto corner = skyline.Take(padded)) {
            page.placements.push_back({sprite, *corner + PADDING});
            page.size = glm::max(page.size, *corner + padded);
        } else {
            leftOver.push_back(sprite);
        }
    }
    waiting = leftOver;
    return page;
}

} // namespace

glm::ivec2 PaddedSize(glm::ivec2 size) {
    // Rounds up to the grid, then adds a margin on both sides: 30x33 becomes 32x36 and then 40x44.
    return (size + PADDING - 1) / PADDING * PADDING + 2 * PADDING;
}

std::vector<PageLayout> Pack(const std::vector<glm::ivec2>& sizes, int sharedSide) {
    std::vector<PageLayout> pages;
    std::vector<size_t> waiting;
    for (size_t sprite = 0; sprite < sizes.size(); ++sprite) {
        if (NeedsOwnPage(sizes[sprite], sharedSide)) {
            pages.push_back({.size = sizes[sprite], .placements = {{sprite, {0, 0}}}});
        } else {
            waiting.push_back(sprite);
        }
    }
    // Being stable, the sort keeps sprites of equal height in input order, so the same input gives
    // the same pages.
    std::ranges::stable_sort(waiting, std::greater(), [&](size_t sprite) { return sizes[sprite].y; });
    while (!waiting.empty()) {
        pages.push_back(FillPage(sizes, waiting, sharedSide));
    }
    return pages;
}

} // namespace baker
