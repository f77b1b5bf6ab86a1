/*
 * Turns the SVG text of an art file into sprite records, one for each tone of each drawing. The
 * definitions of the root are added first, so that they are there when the drawings are resolved.
 * Each drawing is then measured and checked by its attributes, rewritten to fill a whole number of
 * texels, and resolved, lettered and serialised once for each tone. An error in a drawing is
 * passed on with its line and sprite name.
 */
#include "baker/art/sprite_source.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "baker/art/lettering.h"
#include "baker/art/packer.h"

namespace baker {

namespace {

/// Pictures of more square units than this are backdrops, which are soft anyway and would cost much memory.
constexpr double BACKDROP_AREA = 1'000'000;
// Applies to each side, so a backdrop of 2000 x 1000 units becomes 1250 x 625 texels, about 39% of
// the full number.
constexpr double BACKDROP_SCALE = 0.625;

/// The numbers of an attribute, which must be as many as those of `fallback`.
std::vector<double> Numbers(const Element& element, const std::string& key, const std::vector<double>& fallback) {
    // Only a missing attribute takes the fallback. One that is present but empty fails below.
    if (!element.attributes.contains(key)) {
        return fallback;
    }
    std::istringstream stream(element.Attribute(key));
    std::vector<double> numbers(fallback.size());
    for (double& number : numbers) {
        stream >> number;
    }
    // Too few numbers make the stream fail, and anything left over can be read as `rest`. So "0.5"
    // and "0.5 0.5 1" are both refused as a pivot, and so is "10px" as a width.
    if (std::string rest; stream.fail() || stream >> rest) {
        throw std::runtime_error(fmt::format("{} must be {} number(s)", key, fallback.size()));
    }
    return numbers;
}

std::vector<std::string> Words(const Element& element, const std::string& key) {
    std::istringstream stream(element.Attribute(key));
    return {std::istream_iterator<std::string>(stream), {}};
}

std::vector<std::string> Tones(const Element& element) {
    const std::vector<std::string> tones = Words(element, "data-tones");
    // A single empty tone makes the loop in AppendSprites run once and leaves the sprite's name
    // without a suffix.
    return tones.empty() ? std::vector<std::string>{""} : tones;
}

/// The folder whose pages take each tone: `data-page` for those of `data-page-tones`, or for all when it has none.
std::vector<std::string> PagesOfTones(const Element& element, const std::vector<std::string>& tones) {
    const std::string page = element.Attribute("data-page");
    const std::vector<std::string> chosen = Words(element, "data-page-tones");
    if (!chosen.empty() && page.empty()) {
        throw std::runtime_error("data-page-tones needs a data-page");
    }
    for (const std::string& tone : chosen) {
        // Catches a misspelt tone, which would otherwise match nothing and leave its sprite on its
        // own folder's page.
        if (std::ranges::find(tones, tone) == tones.end()) {
            throw std::runtime_error(fmt::format("data-page-tones names \"{}\", which is not among its tones", tone));
        }
    }
    std::vector<std::string> pages;
    for (const std::string& tone : tones) {
        // The result runs parallel to `tones`. With tones "red blue", page "shop" and page tones
        // "red" it is "shop" and "".
        pages.push_back(chosen.empty() || std::ranges::find(chosen, tone) != chosen.end() ? page : "");
    }
    return pages;
}

SpriteSource Measure(const Element& element) {
    const auto viewBox = Numbers(element, "viewBox", {0, 0, 0, 0});
    // Width and height fall back to those of the viewBox. If both are missing the size is 0, which
    // is refused below.
    const glm::dvec2 size(Numbers(element, "width", {viewBox[2]})[0], Numbers(element, "height", {viewBox[3]})[0]);
    const double scale = Numbers(element, "data-scale", {size.x * size.y > BACKDROP_AREA ? BACKDROP_SCALE : 1})[0];
    const auto pivot = Numbers(element, "data-pivot", {0.5, 0.5});
    const auto border = Numbers(element, "data-border", {0, 0, 0, 0});
    // A drawing of 101 x 33 units at scale 0.625 measures 63.125 x 20.625 and gets 63 x 21 texels.
    const glm::dvec2 texels = glm::round(size * scale);

    // The scale is tested too, because a negative size times a negative scale would give positive
    // texels.
    if (std::min(texels.x, texels.y) < 1 || scale <= 0) {
        throw std::runtime_error("a sprite needs a width and a height");
    }
    if (std::max(texels.x, texels.y) > MAX_PAGE_SIDE) {
        throw std::runtime_error(fmt::format("larger than {} texels: lower its data-scale", MAX_PAGE_SIDE));
    }
    // The border is in canvas units, so it is compared with the size and not with the texels: left
    // plus right with the width, bottom plus top with the height.
    if (border[0] + border[2] > size.x || border[1] + border[3] > size.y) {
        throw std::runtime_error("data-border is larger than the sprite");
    }
    return {.size = size,
            .texels = texels,
            .pivot = {pivot[0], pivot[1]},
            .border = {border[0], border[1], border[2], border[3]}};
}

/// Makes the drawing fill its texels exactly, whatever they were rounded to.
void FitToTexels(Element& element, const SpriteSource& sprite) {
    // An existing viewBox stays. Otherwise the canvas size takes its place, so that the drawing is
    // scaled when width and height become texels.
    element.attributes.try_emplace("viewBox", fmt::format("0 0 {} {}", sprite.size.x, sprite.size.y));
    // Rounding can change the proportions slightly. The default would keep them and leave a thin
    // empty strip on one axis.
    element.attributes["preserveAspectRatio"] = "none";
    element.attributes["width"] = std::to_string(sprite.texels.x);
    element.attributes["height"] = std::to_string(sprite.texels.y);
}

// Takes the element by value, since its attributes are changed on the way.
void AppendSprites(const std::string& name, Element element, const Definitions& definitions,
                   std::vector<SpriteSource>& sprites) {
    try {
        // A child without an id, in a sheet that lies in a folder, arrives here with the bare
        // folder as its name, such as "ui/".
        if (name.ends_with('/')) {
            throw std::runtime_error("a sprite of a sheet needs an id");
        }
        // Must come before FitToTexels, which overwrites the width and height that are measured
        // here.
        SpriteSource sprite = Measure(element);
        const std::vector<std::string> tones = Tones(element);
        const std::vector<std::string> pages = PagesOfTones(element, tones);
        // The page attributes have been read by now and are kept out of the SVG text.
        element.attributes.erase("data-page");
        element.attributes.erase("data-page-tones");
        FitToTexels(element, sprite);
        for (std::size_t index = 0; index < tones.size(); ++index) {
            const std::string& tone = tones[index];
            // The tone "red" of "hero" is named "hero_red".
            sprite.name = tone.empty() ? name : name + "_" + tone;
            sprite.page = pages[index];
            // Each tone starts from the same unresolved element, so nothing of one tone reaches
            // the next.
            Element document = definitions.Resolve(element, tone);
            PrepareLettering(document);
            sprite.svg = document.ToXml();
            sprites.push_back(sprite);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("line {}: {}: {}", element.line, name, error.what()));
    }
}

} // namespace

std::vector<SpriteSource> ReadSprites(const std::string& name, std::string_view content, Definitions definitions) {
    const Element root = Element::Parse(content);
    definitions.Add(root);

    std::vector<SpriteSource> sprites;
    if (!root.attributes.contains("data-sheet")) {
        AppendSprites(name, root, definitions, sprites);
        return sprites;
    }
    // The sheet's own file name is dropped: the child "coin" of "ui/icons" becomes "ui/coin".
    // Without a slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    for (const Element& child : root.children) {
        // Only direct <svg> children become sprites.
        if (child.name == "svg") {
            AppendSprites(folder + child.Attribute("id"), child, definitions, sprites);
        }
    }
    return sprites;
}

} // namespace baker
