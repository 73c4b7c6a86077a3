/*
 * Groups road slabs into runs and gives each run a smooth, measured centre line. layOutRoads pairs
 * nearby slab ends, walks the pairs into chains, turns each chain into nodes and has filleted
 * round the bends. It then shifts run ends onto the edges of other slabs they point into, and last
 * of all projects the openings those ends make onto the runs they meet. That order matters:
 * openings are stored as distances along a run, and moving a run's start changes those distances.
 */
#include "platform/world/road_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::world {

namespace {

constexpr double kPi = 3.14159265358979323846;

Vec3 level(const Vec3& v) {
    return Vec3{v.x, 0, v.z}.normalized();
}
// The right of a level direction, in the game's frame (+x right of +z).
Vec3 rightOf(const Vec3& d) {
    return {d.z, 0, -d.x};
}

// A slab's own axes on the ground. End 0 is the back and end 1 the front along the heading, and
// the rest of the code relies on 1 - end being the opposite end. The direction from out leads away
// from the slab's middle.
struct SlabFrame {
    Vec3 forward, right;
    double halfLength = 0, halfWidth = 0;
    Vec3 end(int which, const Vec3& top) const { return top + forward * (which ? halfLength : -halfLength); }
    Vec3 out(int which) const { return which ? forward : forward * -1.0; }
};

SlabFrame frameOf(const RoadSlab& s) {
    const double h = s.heading * kPi / 180.0;
    SlabFrame f;
    // Heading 0 gives forward (0, 0, 1) and right (1, 0, 0); heading 90 gives forward (1, 0, 0)
    // and right (0, 0, -1).
    f.forward = {std::sin(h), 0, std::cos(h)};
    f.right = rightOf(f.forward);
    f.halfLength = s.length / 2;
    f.halfWidth = s.width / 2;
    return f;
}

// Where two level lines meet (each a point and a direction); false when they run side by side.
bool meet(const Vec3& a, const Vec3& da, const Vec3& b, const Vec3& db, Vec3& at) {
    // The cross product of the two directions, which goes to zero as they become parallel.
    // Starting at (0, 0) along +z and crossing a line through x 10, z 30 along +x, den is -1 and t
    // is -30 / -1 = 30, so they meet at z 30.
    const double den = da.x * db.z - da.z * db.x;
    if (std::abs(den) < 1e-9) return false;
    const double t = ((b.x - a.x) * db.z - (b.z - a.z) * db.x) / den;
    at = a + da * t;
    return true;
}

struct Node {
    Vec3 position;
};

// The centre line through `nodes`, with a round fillet at each bend, as points at most a step apart.
std::vector<CentrePoint> filleted(const std::vector<Node>& nodes, const LayoutRules& rules) {
    // Needs at least two nodes. Each bend is replaced by an arc that touches both of its segments,
    // and the straights run between the arcs.
    std::vector<CentrePoint> out;
    auto push = [&](const Vec3& p, const Vec3& d) {
        // A straight starts where the last arc or straight stopped, so the shared point arrives
        // twice. It is kept once, with the newer direction, which leaves no zero-length step in
        // the centre line.
        if (!out.empty() && distance(out.back().position, p) < 1e-6) {
            out.back().direction = d;
            return;
        }
        out.push_back({p, d, 0});
    };
    const std::size_t n = nodes.size();
    std::vector<Vec3> dirs(n - 1);
    std::vector<double> lengths(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 d = nodes[i + 1].position - nodes[i].position;
        lengths[i] = std::hypot(d.x, d.z);
        // Nodes on top of each other give no direction of their own. Taking the previous segment's
        // makes the angle between them zero, so no fillet is tried there.
        dirs[i] = lengths[i] > 1e-9 ? level(d) : (i ? dirs[i - 1] : Vec3{0, 0, 1});
    }
    // How far back from each inner node its fillet begins, along both of its segments.
    std::vector<double> cut(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives
        // not-a-number.
        const double c = std::clamp(dot(dirs[i - 1], dirs[i]), -1.0, 1.0);
        const double phi = std::acos(c);
        if (phi < 1e-4) continue;
        // An arc of radius r turning by phi touches its segments r * tan(phi / 2) from the corner.
        // Taking at most half of each segment stops the fillets at its two ends from overlapping:
        // a 90 degree bend at radius 150 wants 150 m, but beside a 40 m segment it gets 20 m.
        cut[i] = std::min({rules.filletRadius * std::tan(phi / 2), 0.5 * lengths[i - 1], 0.5 * lengths[i]});
    }
    auto straight = [&](const Vec3& from, const Vec3& to, const Vec3& d) {
        const double len = std::hypot(to.x - from.x, to.z - from.z);
        // The small subtraction stops rounding from adding a step to an exact multiple: with a 20
        // m step, 40 m gives 2 pieces and 50 m gives 3. A zero length still gives one step, whose
        // points push merges.
        const int steps = std::max(1, static_cast<int>(std::ceil(len / rules.straightStep - 1e-9)));
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            push(from + (to - from) * t, d);
        }
    };
    Vec3 from = nodes[0].position;
    for (std::size_t i = 1; i < n; ++i) {
        const Vec3 d = dirs[i - 1];
        const Vec3 corner = nodes[i].position;
        const Vec3 a = i + 1 < n ? corner - d * cut[i] + Vec3{0, 0, 0} : corner;
        // Heights go straight from node to node.
        auto heightAt = [&](const Vec3& p, std::size_t seg) {
            const Vec3& p0 = nodes[seg].position;
            const Vec3& p1 = nodes[seg + 1].position;
            const double len = lengths[seg];
            const double t = len > 1e-9 ? std::hypot(p.x - p0.x, p.z - p0.z) / len : 0;
            return p0.y + (p1.y - p0.y) * std::clamp(t, 0.0, 1.0);
        };
        Vec3 aa = a;
        aa.y = heightAt(a, i - 1);
        straight(from, aa, d);
        if (i + 1 < n && cut[i] > 0) {
            const Vec3 db = dirs[i];
            Vec3 b = corner + db * cut[i];
            b.y = heightAt(b, i);
            const double phi = std::acos(std::clamp(dot(d, db), -1.0, 1.0));
            // The radius that fits the cut actually taken, smaller than the rule's when a short
            // segment limited it: a 20 m cut at 90 degrees gives 20 m.
            const double r = cut[i] / std::tan(phi / 2);
            // Takes out of the change of direction whatever lies along d, leaving the part square
            // to the road that points to the inside of the bend.
            Vec3 inward = (db - d) - d * dot(db - d, d);
            inward = level(inward);
            const Vec3 centre = aa + inward * r;
            const Vec3 a0 = aa - centre, a1 = b - centre;
            const int steps =
                std::max(1, static_cast<int>(std::ceil(phi * 180.0 / kPi / rules.bendStepDegrees - 1e-9)));
            // The sine weights turn a0 into a1 at an even rate and keep the distance from the
            // centre, where a plain blend would cut across the arc. The same weights turn the
            // direction. Step 0 is left out because the straight already ended there, and the
            // height is set apart from the arc so that it changes evenly.
            const double s = std::sin(phi);
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                const double wa = std::sin((1 - t) * phi) / s, wb = std::sin(t * phi) / s;
                Vec3 p = centre + a0 * wa + a1 * wb;
                p.y = aa.y + (b.y - aa.y) * t;
                push(p, level(d * wa + db * wb));
            }
            from = b;
        } else {
            from = aa;
        }
    }
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i].along = out[i - 1].along + std::hypot(out[i].position.x - out[i - 1].position.x,
                                                     out[i].position.z - out[i - 1].position.z);
    return out;
}

// Distances are taken on the ground plane, ignoring slope. Run again once ends have moved, since a
// shifted start changes the distance of every point after it. The list must not be empty.
void measure(std::vector<CentrePoint>& points) {
    points[0].along = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        points[i].along = points[i - 1].along + std::hypot(points[i].position.x - points[i - 1].position.x,
                                                           points[i].position.z - points[i - 1].position.z);
}

// How far along the run the point nearest to `p` lies, and how far from the centre line (right +).
void project(const RoadRun& run, const Vec3& p, double& along, double& side) {
    // Tries each segment with the nearest point clamped to its ends, so along never leaves the
    // run. On a tie the earlier segment wins. With fewer than two points both results keep the
    // values passed in.
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < run.centre.size(); ++i) {
        const CentrePoint& a = run.centre[i];
        const CentrePoint& b = run.centre[i + 1];
        const Vec3 ab{b.position.x - a.position.x, 0, b.position.z - a.position.z};
        const double len2 = dot(ab, ab);
        const Vec3 ap{p.x - a.position.x, 0, p.z - a.position.z};
        const double t = len2 > 1e-12 ? std::clamp(dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
        const Vec3 q = ap - ab * t;
        const double d = std::hypot(q.x, q.z);
        if (d < best) {
            best = d;
            along = a.along + (b.along - a.along) * t;
            side = dot(ap - ab * t, rightOf(level(ab)));
        }
    }
}

}  // namespace

CentrePoint RoadRun::at(double along) const {
    if (centre.empty()) return {};
    if (along <= centre.front().along) return centre.front();
    if (along >= centre.back().along) return centre.back();
    // The two checks above leave along strictly between the first and last point, so the search
    // finds neither the first point nor the end, and the point before it exists. This relies on
    // along never falling from one point to the next.
    const auto it = std::lower_bound(centre.begin(), centre.end(), along,
                                     [](const CentrePoint& p, double s) { return p.along < s; });
    const CentrePoint& b = *it;
    const CentrePoint& a = *(it - 1);
    const double t = b.along > a.along ? (along - a.along) / (b.along - a.along) : 0;
    return {a.position + (b.position - a.position) * t, level(a.direction + (b.direction - a.direction) * t),
            along};
}

RoadLayout layOutRoads(const std::vector<RoadSlab>& slabs, const LayoutRules& rules) {
    RoadLayout layout;
    const int count = static_cast<int>(slabs.size());
    std::vector<SlabFrame> frames(slabs.size());
    std::vector<bool> usable(slabs.size());
    for (int i = 0; i < count; ++i) {
        frames[i] = frameOf(slabs[i]);
        const RoadSlab& s = slabs[i];
        // A piece that fails keeps its place in the lists, so the indices in each run still match
        // the caller's slabs; the loops below pass over it.
        usable[i] = std::isfinite(s.top.x) && std::isfinite(s.top.y) && std::isfinite(s.top.z) &&
                    std::isfinite(s.heading) && s.length > 0.01 && s.width > 0.01 && s.length < 1e5 &&
                    s.width < 1e4;
        if (!usable[i]) layout.notes.push_back(s.name + ": a road piece without a usable size or place");
    }
    // Ends joined end to end: same width, facing each other, near. The nearest pairs first.
    struct Link {
        double gap;
        int a, ea, b, eb;
    };
    std::vector<Link> candidates;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b) {
            // Widths may differ by 5 cm at most. Two ends that face each other squarely have
            // outward directions with a dot product of -1, and the -0.7 limit lets the road bend
            // by about 45 degrees at a joint. Gaps are measured on the ground, so a difference in
            // height does not prevent a join.
            if (!usable[a] || !usable[b] || std::abs(slabs[a].width - slabs[b].width) > 0.05) continue;
            for (int ea = 0; ea < 2; ++ea)
                for (int eb = 0; eb < 2; ++eb) {
                    const Vec3 pa = frames[a].end(ea, slabs[a].top), pb = frames[b].end(eb, slabs[b].top);
                    const double gap = std::hypot(pa.x - pb.x, pa.z - pb.z);
                    if (gap > rules.joinDistance || dot(frames[a].out(ea), frames[b].out(eb)) > -0.7)
                        continue;
                    candidates.push_back({gap, a, ea, b, eb});
                }
        }
    std::sort(candidates.begin(), candidates.end(),
              [](const Link& x, const Link& y) { return x.gap < y.gap; });
    // linked[slab][end]: the other slab and its end, -1 for none.
    std::vector<std::array<std::pair<int, int>, 2>> linked(slabs.size(),
                                                           {std::pair{-1, -1}, std::pair{-1, -1}});
    for (const Link& l : candidates) {
        // With the nearest pairs first, an end that is already taken has a partner at least as
        // close. Links are written both ways, so a chain can be walked from either side.
        if (linked[l.a][l.ea].first >= 0 || linked[l.b][l.eb].first >= 0) continue;
        linked[l.a][l.ea] = {l.b, l.eb};
        linked[l.b][l.eb] = {l.a, l.ea};
    }
    // Chains: from a piece with a free end, or anywhere in a ring.
    std::vector<int> runOf(slabs.size(), -1);
    struct Walk {
        std::vector<int> slabs;
        std::vector<int> entry;  // the end each slab is entered by
    };
    std::vector<Walk> walks;
    // Enters a slab by one end and leaves by the other until it reaches a free end. The check on
    // runOf also stops a ring when it comes back to its first slab.
    auto walkFrom = [&](int first, int entryEnd) {
        Walk w;
        int at = first, in = entryEnd;
        while (at >= 0 && runOf[at] < 0) {
            runOf[at] = static_cast<int>(walks.size());
            w.slabs.push_back(at);
            w.entry.push_back(in);
            const auto next = linked[at][1 - in];
            at = next.first;
            in = next.second;
        }
        walks.push_back(std::move(w));
    };
    // A walk goes one way only, so starting in the middle of a chain would leave the slabs behind
    // it to a second run. A lone slab has both ends free and is entered by its back.
    for (int i = 0; i < count; ++i)
        if (usable[i] && runOf[i] < 0 && (linked[i][0].first < 0 || linked[i][1].first < 0))
            walkFrom(i, linked[i][0].first < 0 ? 0 : 1);
    // Every chain with a free end has been used up by now, so whatever remains is linked at both
    // ends.
    for (int i = 0; i < count; ++i)
        if (usable[i] && runOf[i] < 0) walkFrom(i, 0);  // a ring: open at this piece's back

    for (const Walk& w : walks) {
        RoadRun run;
        run.slabs = w.slabs;
        run.width = slabs[w.slabs[0]].width;
        std::vector<Node> nodes;
        // A chain of three slabs gives four nodes: the first slab's entry, two joints and the last
        // slab's exit.
        for (std::size_t k = 0; k < w.slabs.size(); ++k) {
            const int s = w.slabs[k];
            const int in = w.entry[k];
            run.markings = run.markings && slabs[s].markings;
            const Vec3 entry = frames[s].end(in, slabs[s].top);
            if (k == 0) {
                nodes.push_back({entry});
            } else {
                // The joint: where the two centre lines cross, or halfway between the ends when
                // they run on in one line (or cross too far off).
                const int prev = w.slabs[k - 1];
                const Vec3 exit = frames[prev].end(1 - w.entry[k - 1], slabs[prev].top);
                Vec3 joint = (exit + entry) * 0.5;
                Vec3 crossing;
                const Vec3 dPrev = frames[prev].out(1 - w.entry[k - 1]);
                const Vec3 dNext = frames[s].out(1 - in);
                // Lines within about a quarter of a degree of each other cross at a point that
                // tiny errors can throw far away, so the midpoint is used for them. With the
                // default joinDistance of 2 m, a crossing 4 m or more from the midpoint is refused
                // too.
                if (dot(dPrev, dNext) < 0.99999 && meet(exit, dPrev, entry, dNext, crossing) &&
                    std::hypot(crossing.x - joint.x, crossing.z - joint.z) < rules.joinDistance * 2)
                    joint = {crossing.x, 0, crossing.z};
                // The higher top wins: slabs at 1.0 and 1.2 meet at 1.2, and filleted slopes the
                // road from there to the neighbouring nodes.
                joint.y = std::max(slabs[prev].top.y, slabs[s].top.y);
                nodes.push_back({joint});
            }
            if (k + 1 == w.slabs.size()) nodes.push_back({frames[s].end(1 - in, slabs[s].top)});
        }
        run.centre = filleted(nodes, rules);
        if (run.centre.size() < 2) continue;
        layout.runs.push_back(std::move(run));
    }

    // Ends that meet another road: at its side (a street into an avenue) or its end (a road into a
    // yard wider than itself). The end is moved onto that road's edge, and a side it meets opens.
    struct Opening {
        int slab, sideSign;
        double v0, v1;
    };
    std::vector<Opening> openings;
    for (RoadRun& run : layout.runs) {
        for (int which = 0; which < 2; ++which) {
            CentrePoint& endPoint = which ? run.centre.back() : run.centre.front();
            const Vec3 out = which ? endPoint.direction : endPoint.direction * -1.0;
            const Vec3 e = endPoint.position;
            const int own = which ? run.slabs.back() : run.slabs.front();
            // Of all the sides and ends in reach, the one that moves this end the least wins,
            // whether the move lengthens the road or shortens it.
            double bestShift = std::numeric_limits<double>::max();
            Opening bestOpening{-1, 0, 0, 0};
            bool found = false;
            for (int j = 0; j < count; ++j) {
                if (j == own || !usable[j]) continue;
                const SlabFrame& f = frames[j];
                const Vec3 rel = e - slabs[j].top;
                const double u = dot(rel, f.right), v = dot(rel, f.forward);
                const double su = u >= 0 ? 1.0 : -1.0, sv = v >= 0 ? 1.0 : -1.0;
                // At a side: the end points across it.
                const double intoSide = -dot(out, f.right) * su;
                if (intoSide > 0.7 && std::abs(std::abs(u) - f.halfWidth) <= rules.joinDistance &&
                    std::abs(v) <= f.halfLength + rules.joinDistance) {
                    // How far to go along out until u reaches the edge. If the side lies at u 6
                    // and a road coming straight in from the right ends at u 5, the shift is (6 -
                    // 5) / -1 = -1, a pull back of 1 m. The angle check above keeps the divisor
                    // well away from zero.
                    const double shift = (su * f.halfWidth - u) / dot(out, f.right);
                    if (std::abs(shift) < std::abs(bestShift)) {
                        bestShift = shift;
                        const double vAt = v + shift * dot(out, f.forward);
                        // A skewed road covers more of the edge than its width: 8 m wide with
                        // intoSide 0.8 gives half 5, an opening of 10 m.
                        const double half = run.width / 2 / intoSide;
                        bestOpening = {j, static_cast<int>(su), vAt - half, vAt + half};
                        found = true;
                    }
                }
                // At an end: a road into something it does not run on from (another width or line).
                const double intoEnd = -dot(out, f.forward) * sv;
                // The two open ends of a ring face slabs they are linked to. Without this check
                // they would count as ending on another road.
                const bool runsOn = linked[own][0].first == j || linked[own][1].first == j;
                if (!runsOn && intoEnd > 0.7 && std::abs(std::abs(v) - f.halfLength) <= rules.joinDistance &&
                    std::abs(u) <= f.halfWidth + 0.01) {
                    const double shift = (sv * f.halfLength - v) / dot(out, f.forward);
                    if (std::abs(shift) < std::abs(bestShift)) {
                        bestShift = shift;
                        // Clears a side opening noted for a slab further off, since meeting a
                        // road's end opens no side.
                        bestOpening = {-1, 0, 0, 0};
                        found = true;
                    }
                }
            }
            if (!found) continue;
            Vec3 moved = e + out * bestShift;
            moved.y = e.y;
            endPoint.position = moved;
            (which ? run.endMeetsRoad : run.startMeetsRoad) = true;
            (which ? run.endMeetsSide : run.startMeetsSide) = bestOpening.slab >= 0;
            if (bestOpening.slab >= 0) openings.push_back(bestOpening);
        }
        // A shortened end may have passed points before it: they go.
        auto& c = run.centre;
        // If the start moved in 2 m and the next point lies 1.5 m along, the dot product is -0.5
        // and that point goes; otherwise the centre line would double back on itself. Points
        // within a centimetre go too, but two points always stay.
        while (c.size() > 2 && dot(c[1].position - c[0].position, c[0].direction) <= 0.01)
            c.erase(c.begin() + 1);
        while (c.size() > 2 && dot(c.back().position - c[c.size() - 2].position, c.back().direction) <= 0.01)
            c.erase(c.end() - 2);
        measure(c);
    }
    // Left until every run has been moved and measured again, so the distances found here are
    // final.
    for (const Opening& o : openings) {
        for (RoadRun& run : layout.runs) {
            if (std::find(run.slabs.begin(), run.slabs.end(), o.slab) == run.slabs.end()) continue;
            const SlabFrame& f = frames[o.slab];
            const Vec3 edge = slabs[o.slab].top + f.right * (o.sideSign * f.halfWidth);
            double a0 = 0, a1 = 0, side = 0;
            project(run, edge + f.forward * o.v0, a0, side);
            project(run, edge + f.forward * o.v1, a1, side);
            // A slab entered by its front runs against its run, which swaps both the order of the
            // two distances and left with right. Hence the sorting, and a side taken from the
            // projection instead of from sideSign.
            run.openings.push_back({side > 0, std::min(a0, a1), std::max(a0, a1)});
        }
    }
    return layout;
}

}  // namespace engine::world
