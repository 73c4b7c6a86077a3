/*
 * Draws the interface's icons as short lists of simple shapes and looks them up by sprite name.
 * Coordinates run from about -1 to 1 around the icon's middle, with y pointing down, and shade
 * goes from 0 (dark) to 1 (light). The small helpers build single shapes, a few functions build
 * drawings that several icons share, and one table holds the finished icons. Within an icon the
 * order of shapes matters, since later ones lie over earlier ones.
 */
#include "platform/ui/icons.h"

#include <map>
#include <string>

namespace engine::ui {

namespace {

using K = IconShape::Kind;

// These helpers fill IconShape by position. Each pads the numbers its kind does not use with
// zeros, so that shade lands in the seventh place: a disc needs three of the six before it, a box
// four, an arc all six.
IconShape box(double x0, double y0, double x1, double y1, double shade = 1) {
    return {K::Box, x0, y0, x1, y1, 0, 0, shade};
}
IconShape disc(double x, double y, double r, double shade = 1) {
    return {K::Disc, x, y, r, 0, 0, 0, shade};
}
IconShape ring(double x, double y, double r, double width, double shade = 1) {
    return {K::Ring, x, y, r, width, 0, 0, shade};
}
IconShape arc(double x, double y, double r, double width, double from, double to, double shade = 1) {
    return {K::Arc, x, y, r, width, from, to, shade};
}
IconShape tri(double x0, double y0, double x1, double y1, double x2, double y2, double shade = 1) {
    return {K::Triangle, x0, y0, x1, y1, x2, y2, shade};
}
IconShape line(double x0, double y0, double x1, double y1, double width, double shade = 1) {
    return {K::Line, x0, y0, x1, y1, width, 0, shade};
}

// A loudspeaker facing right, its cone's mouth at x = -0.05.
std::vector<IconShape> speaker() {
    // The cone has four corners, so it is cut into two triangles that share a diagonal.
    return {box(-0.85, -0.28, -0.5, 0.28), tri(-0.5, -0.28, -0.1, -0.7, -0.1, 0.7),
            tri(-0.5, -0.28, -0.1, 0.7, -0.5, 0.28)};
}

// A pedal: a dark plate with light ribs across it.
std::vector<IconShape> pedal(double halfWidth, double halfHeight) {
    std::vector<IconShape> s{box(-halfWidth, -halfHeight, halfWidth, halfHeight, 0.3)};
    const double rib = 0.07, gap = 0.22;
    // A half height of 0.95 gives 1.7 / 0.22, cut down to 7 ribs, with centres from -0.66 to 0.66.
    // Below a half height of 0.21 no rib fits and the plate stays bare.
    const int ribs = static_cast<int>((2 * halfHeight - 0.2) / gap);
    const double first = -(ribs - 1) * gap / 2;
    for (int i = 0; i < ribs; ++i)
        s.push_back(
            box(-halfWidth + 0.14, first + i * gap - rib / 2, halfWidth - 0.14, first + i * gap + rib / 2));
    return s;
}

// The letter R in a ring: the reverse gear.
std::vector<IconShape> reverseGear(double backdrop) {
    std::vector<IconShape> s;
    // The backdrop is the disc's shade, and 0 means no disc at all. It goes in first so that the
    // ring and the letter lie over it.
    if (backdrop > 0) s.push_back(disc(0, 0, 0.9, backdrop));
    s.push_back(ring(0, 0, 0.9, 0.13));
    s.push_back(line(-0.22, -0.42, -0.22, 0.45, 0.16));
    // The bowl of the R: the right half of a circle whose top, -0.17 - 0.25 = -0.42, meets the top
    // of the stem.
    s.push_back(arc(-0.06, -0.17, 0.25, 0.15, -90, 90));
    s.push_back(line(-0.02, 0.05, 0.3, 0.45, 0.16));
    return s;
}

// The table is built once, on the first call, and not changed afterwards, so pointers and names
// taken from it stay good while the program runs. The std::less<> comparison lets a string_view be
// looked up without making a string of it.
const std::map<std::string, Icon, std::less<>>& icons() {
    static const std::map<std::string, Icon, std::less<>> all = [] {
        std::map<std::string, Icon, std::less<>> m;
        m["PauseButton"] = {{box(-0.55, -0.65, -0.15, 0.65), box(0.15, -0.65, 0.55, 0.65)}};
        auto on = speaker();
        // Both sound waves share a centre at the cone, and reach x = 0.4 and x = 0.75.
        on.push_back(arc(-0.1, 0, 0.5, 0.13, -50, 50));
        on.push_back(arc(-0.1, 0, 0.85, 0.13, -50, 50));
        m["SoundOn"] = {on};
        auto off = speaker();
        off.push_back(line(0.2, -0.35, 0.85, 0.35, 0.15));
        off.push_back(line(0.2, 0.35, 0.85, -0.35, 0.15));
        m["SoundOff"] = {off};
        m["HornButton"] = {{box(-0.85, -0.16, -0.45, 0.16), tri(-0.45, -0.16, 0.45, -0.62, 0.45, 0.62),
                            tri(-0.45, -0.16, 0.45, 0.62, -0.45, 0.16), box(0.45, -0.68, 0.58, 0.68),
                            line(0.72, -0.45, 0.92, -0.68, 0.11), line(0.74, 0, 0.98, 0, 0.11),
                            line(0.72, 0.45, 0.92, 0.68, 0.11)}};
        // The lens is a dark disc with a smaller light one over it, which leaves a dark band 0.18
        // wide. Swapping the two would hide the light disc.
        m["CameraButton"] = {{box(-0.85, -0.42, 0.85, 0.62), box(-0.35, -0.66, 0.25, -0.42),
                              disc(0, 0.1, 0.42, 0.2), disc(0, 0.1, 0.24), box(0.5, -0.3, 0.72, -0.16, 0.2)}};
        m["HandbrakeButton"] = {{ring(0, 0, 0.62, 0.13), line(-0.16, -0.34, -0.16, 0.36, 0.14),
                                 arc(0, -0.12, 0.2, 0.13, -90, 90), arc(0, 0, 0.92, 0.11, 130, 230),
                                 arc(0, 0, 0.92, 0.11, -50, 50)}};
        m["ReverseButton"] = {reverseGear(0)};
        m["ReverseButtonOn"] = {reverseGear(0.45)};
        m["ReverseGear"] = {reverseGear(0)};
        // On a dark, see-through disc, so that the white rim reads on a light road too.
        IconShape backdrop = disc(0, 0, 0.98, 0);
        // Opacity is set afterwards because the helpers take only a shade.
        backdrop.opacity = 0.35;
        // The darker box across the rim marks the top of the wheel.
        m["SteeringWheel"] = {{backdrop, ring(0, 0, 0.96, 0.2), disc(0, 0, 0.26),
                               line(-0.8, 0.06, 0, 0.06, 0.2), line(0, 0.06, 0.8, 0.06, 0.2),
                               line(0, 0, 0, 0.8, 0.22), box(-0.07, -0.98, 0.07, -0.76, 0.35)}};
        m["SteerLeft"] = {{tri(-0.75, 0, 0.45, -0.72, 0.45, 0.72)}};
        m["SteerRight"] = {{tri(0.75, 0, -0.45, -0.72, -0.45, 0.72)}};
        m["AcceleratorPedal"] = {pedal(0.9, 0.95), true};
        m["BrakePedal"] = {pedal(0.9, 0.95), true};
        // Angles are in degrees, 0 to the right and 90 down. From -55 to 235 the arc leaves a gap
        // of 70 degrees centred straight up, where the upright line stands.
        m["EngineStart"] = {{arc(0, 0.08, 0.7, 0.17, -55, 235), line(0, -0.85, 0, -0.05, 0.17)}};
        // The dashboard's engine lamp: an engine block in outline, its valve cover on top, the fan
        // on the left and the manifold on the right.
        const std::vector<IconShape> engineBlock{
            box(-0.4, -0.75, 0.25, -0.6),     box(-0.15, -0.6, 0, -0.4),    box(-0.6, -0.4, 0.55, 0.6),
            box(-0.46, -0.26, 0.41, 0.46, 0), box(-0.95, -0.1, -0.6, 0.05), box(-0.95, -0.3, -0.82, 0.35),
            box(0.55, -0.15, 0.72, 0.3),      box(0.72, -0.4, 0.9, 0.55)};
        // The dark fourth box covers the inside of the third and leaves an outline 0.14 wide. On
        // and off share this one drawing, so the shapes alone do not tell them apart.
        m["EngineOn"] = {engineBlock};
        m["EngineOff"] = {engineBlock};
        m["TargetFlag"] = {{line(-0.55, -0.85, -0.55, 0.9, 0.14), tri(-0.5, -0.82, 0.72, -0.46, -0.5, -0.1)}};
        return m;
    }();
    return all;
}

}  // namespace

// The name must match exactly, capitals included; an unknown one gives null, which callers must
// check.
const Icon* iconFor(std::string_view sprite) {
    const auto& all = icons();
    auto it = all.find(sprite);
    return it == all.end() ? nullptr : &it->second;
}

// Names come in the map's sorted order, as views of its keys rather than copies.
std::vector<std::string_view> iconNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, icon] : icons()) names.emplace_back(name);
    return names;
}

}  // namespace engine::ui
