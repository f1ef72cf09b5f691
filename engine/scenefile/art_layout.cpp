// Layout read from the art: the root <svg> tag's viewBox (where the file's bounds sit on the layout it
// was drawn on), data-pivot (the sprite's pivot, normalized, y up) and data-anchor (the layout point, in
// pixels with y down, where that pivot sits; for art not drawn in place on its layout).
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/scenefile/scene_file.h"

namespace engine {

namespace {

std::string Attr(const std::string& tag, const std::string& name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        const bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t p = pos + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const size_t end = tag.find(tag[p], p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return "";
}

// Numbers separated by spaces or commas; false when fewer than `n` parse.
bool Numbers(std::string text, size_t n, float* out) {
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    for (size_t i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    return true;
}

}  // namespace

Vec2 ArtLayout::PivotPoint() const {
    if (hasAnchor) return anchor;
    return {x + pivot.x * w, y + (1 - pivot.y) * h};
}

bool ParseArtLayout(const std::string& text, ArtLayout& out, std::string* error) {
    const size_t start = text.find("<svg");
    const size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        if (error) *error = "no <svg> root";
        return false;
    }
    const std::string tag = text.substr(start, end - start);
    float vb[4] = {};
    if (!Numbers(Attr(tag, "viewBox"), 4, vb) || vb[2] <= 0 || vb[3] <= 0) {
        if (error) *error = "no viewBox on the <svg> root";
        return false;
    }
    out = {};
    out.x = vb[0], out.y = vb[1], out.w = vb[2], out.h = vb[3];
    float two[2];
    const std::string pivot = Attr(tag, "data-pivot");
    if (!pivot.empty()) {
        if (!Numbers(pivot, 2, two)) {
            if (error) *error = "data-pivot is not two numbers";
            return false;
        }
        out.pivot = {two[0], two[1]};
    }
    const std::string anchor = Attr(tag, "data-anchor");
    if (!anchor.empty()) {
        if (!Numbers(anchor, 2, two)) {
            if (error) *error = "data-anchor is not two numbers";
            return false;
        }
        out.hasAnchor = true;
        out.anchor = {two[0], two[1]};
    }
    return true;
}

bool ReadArtLayout(const std::string& path, ArtLayout& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    // The root tag sits at the top of the file: the first few kilobytes hold it.
    std::string head(4096, '\0');
    f.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(f.gcount()));
    std::string err;
    if (!ParseArtLayout(head, out, &err)) {
        if (error) *error = path + ": " + err;
        return false;
    }
    return true;
}

}  // namespace engine
