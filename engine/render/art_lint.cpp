// The art linter: finds what SDL_image's SVG loader would draw wrongly or not at all (art.h).
// A text scan, not a full XML parse: art files are small hand-written or exported SVG, and a scan with
// line numbers is what an artist needs to fix a file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/render/art.h"

namespace engine {

namespace {

int LineOf(const std::string& text, size_t pos) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(pos), '\n'));
}

// The name must follow whitespace, so x1 is not found inside a longer name that ends in it. The
// name goes into the pattern unescaped and must hold no regex characters. A missing attribute and
// an empty one both give an empty string.
std::string AttributeValue(const std::string& tag, const std::string& name) {
    std::regex re("\\s" + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    std::smatch m;
    return std::regex_search(tag, m, re) ? m[1].str() : std::string();
}

// An absent coordinate counts as fine, since SVG's defaults for it are percentages: "0.5" gives
// true, "50%" and "" give false.
bool Unitless(const std::string& v) {
    if (v.empty()) return false;
    return v.find('%') == std::string::npos;
}

}  // namespace

// Each pass scans the whole text on its own and appends to one list, so the issues come out
// grouped by check until the final sort.
std::vector<ArtLintIssue> LintSvg(const std::string& text, const std::string& file) {
    std::vector<ArtLintIssue> out;
    auto add = [&](size_t pos, std::string msg) { out.push_back({file, LineOf(text, pos), std::move(msg)}); };

    // The character required after the name keeps <use from matching a longer element name;
    // closing tags never match because of their slash.
    static const std::regex elements("<(text|textPath|tspan|use|pattern|image|clipPath|mask|filter)[\\s/>]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), elements); it != std::sregex_iterator(); ++it) {
        const std::string el = (*it)[1].str();
        const bool ignored = el == "clipPath" || el == "mask" || el == "filter";
        // Built with += (g++ 12 warns falsely about `"<" + std::string` at -O2).
        std::string msg = "<";
        msg += el;
        msg += ignored ? "> is ignored by the SVG loader (the shape is drawn unclipped/unfiltered)"
                       : "> is not drawn by the SVG loader";
        if (el.rfind("text", 0) == 0 || el == "tspan") msg += ": convert text to paths";
        add(size_t(it->position()), std::move(msg));
    }
    // References to them from attributes or CSS.
    static const std::regex refs("(clip-path|mask|filter)\\s*[=:]\\s*[\"']?\\s*url\\(");
    // Matches both mask="url(#a)" and the CSS form mask: url(#a), but not mask="none", which
    // refers to nothing.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), refs); it != std::sregex_iterator(); ++it)
        add(size_t(it->position()), (*it)[1].str() + " is ignored by the SVG loader");

    static const std::regex gradients("<linearGradient\\b[^>]*>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradients); it != std::sregex_iterator(); ++it) {
        std::string tag = it->str();
        tag[0] = ' ';  // "<linearGradient" -> " linearGradient": attributes all follow a space
        // Coordinates in user space are meant to be plain numbers, so such a gradient has nothing
        // to check.
        if (AttributeValue(tag, "gradientUnits") == "userSpaceOnUse") continue;
        for (const char* a : {"x1", "y1", "x2", "y2"}) {
            if (Unitless(AttributeValue(tag, a))) {
                add(size_t(it->position()),
                    std::string("linear gradient with unitless bounding-box coordinate ") + a +
                        ": renders as one flat colour; use gradientUnits=\"userSpaceOnUse\" or percentages");
                // One issue per gradient is enough: it names the first unitless coordinate in the
                // order x1, y1, x2, y2.
                break;
            }
        }
    }
    // The root's data-anchor: the point of the layout a rig piece hangs on.
    if (size_t root = text.find("<svg"); root != std::string::npos) {
        std::string tag = text.substr(root, text.find('>', root) - root);
        tag[0] = ' ';
        const std::string anchor = AttributeValue(tag, "data-anchor");
        if (!anchor.empty()) {
            float ax = 0, ay = 0, vx = 0, vy = 0, vw = 0, vh = 0;
            std::string vb = AttributeValue(tag, "viewBox");
            // SVG allows commas between viewBox numbers, but stream extraction stops at them:
            // "0,0,100,200" becomes "0 0 100 200".
            std::replace(vb.begin(), vb.end(), ',', ' ');
            std::istringstream a(anchor), v(vb);
            if (!(a >> ax >> ay))
                add(root, "data-anchor \"" + anchor + "\" is not two numbers");
            else if (!(v >> vx >> vy >> vw >> vh) || vw <= 0 || vh <= 0)
                add(root, "data-anchor needs a viewBox on the root (the anchor is a point of it)");
            else if (ax < vx || ax > vx + vw || ay < vy || ay > vy + vh)
                add(root, "data-anchor lies outside the viewBox: the piece would hang off its joint");
            // Stands apart from the chain above, so a bad anchor and a conflicting pivot are both
            // reported.
            if (!AttributeValue(tag, "data-pivot").empty())
                add(root, "data-anchor and data-pivot both set: keep one");
        }
    }
    // Compares lines only; issues on the same line have no guaranteed order.
    std::sort(out.begin(), out.end(), [](const ArtLintIssue& a, const ArtLintIssue& b) { return a.line < b.line; });
    return out;
}

// A root that is not a directory gives an empty list, the same result as a folder without issues.
std::vector<ArtLintIssue> LintArtFolder(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<ArtLintIssue> out;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // Directory iteration has no specified order; sorting the paths keeps the report's file order
    // repeatable between runs and machines.
    std::sort(files.begin(), files.end());
    for (auto& p : files) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        auto issues = LintSvg(ss.str(), p.string());
        out.insert(out.end(), issues.begin(), issues.end());
    }
    return out;
}

}  // namespace engine
