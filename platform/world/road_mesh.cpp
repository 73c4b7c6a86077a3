#include "platform/world/road_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::world {

namespace {

Vec3 rightOf(const Vec3& d) {
    return {d.z, 0, -d.x};
}

// Intervals [from, to] along a run.
struct Span {
    double from, to;
};
using Spans = std::vector<Span>;

// `whole` without the `cuts` (each widened by `margin` at both ends).
Spans without(Span whole, const std::vector<SideOpening>& cuts, bool right, double margin) {
    Spans out{whole};
    for (const SideOpening& o : cuts) {
        if (o.right != right) continue;
        const double a = o.from - margin, b = o.to + margin;
        Spans next;
        for (const Span& s : out) {
            if (b <= s.from || a >= s.to) {
                next.push_back(s);
                continue;
            }
            if (a > s.from) next.push_back({s.from, a});
            if (b < s.to) next.push_back({b, s.to});
        }
        out = std::move(next);
    }
    Spans kept;
    for (const Span& s : out)
        if (s.to - s.from > 1e-4) kept.push_back(s);
    return kept;
}

// One edge of a band across the road: where it lies (metres right of the centre, metres above the
// road's top) and what it is made of.
struct Edge {
    double lateral, lift;
    VertexMaterial material;
    // Where across the texture it lies; not a number: its metres across, at the part's scale.
    double u = std::numeric_limits<double>::quiet_NaN();
};

// A point of the road's cross-section: metres right of the centre, metres above the road's top.
struct Corner {
    double lateral, lift;
};

class RoadEmitter {
  public:
    // `cuts`: every distance along the run where anything changes (sorted); each band has a row of
    // vertices at each, so bands side by side share their edges exactly and leave no crack.
    RoadEmitter(const RoadRun& run, const RoadLook& look, std::vector<GeneratedPart>& parts,
                std::vector<double> cuts)
        : run_(run), look_(look), parts_(parts), cuts_(std::move(cuts)) {}

    // A band from edge `a` to edge `b` along [span], in `part`, as one strip of rows.
    void band(int part, const Edge& a, const Edge& b, Span span) {
        if (span.to - span.from < 1e-4) return;
        std::vector<double> alongs{span.from};
        for (double c : cuts_)
            if (c > span.from + 1e-4 && c < span.to - 1e-4) alongs.push_back(c);
        alongs.push_back(span.to);
        bool first = true;
        std::uint32_t prevA = 0, prevB = 0;
        for (double s : alongs) {
            const CentrePoint c = run_.at(s);
            const auto [ia, ib] = row(part, c, a, b, s);
            if (!first) quad(part, prevA, prevB, ib, ia);
            prevA = ia;
            prevB = ib;
            first = false;
        }
    }

    // A flat face across the run at `along`, facing forward along it or back: the outline `corners`
    // (convex, in order round it) of a cross-section closed off (a kerb's end, the road's edge).
    void cap(int part, double along, bool facingForward, const std::vector<Corner>& corners,
             const VertexMaterial& m) {
        const CentrePoint c = run_.at(along);
        const Vec3 normal = facingForward ? c.direction : c.direction * -1.0;
        const Vec3 right = rightOf(c.direction);
        GeneratedPart& p = parts_[static_cast<std::size_t>(part)];
        const double tm = look_.textureMetres * 0.5;
        std::vector<std::uint32_t> v;
        for (const Corner& k : corners)
            v.push_back(p.addVertex(c.position + right * k.lateral + Vec3{0, k.lift, 0}, normal,
                                    k.lateral / tm, k.lift / tm, m));
        for (std::size_t i = 1; i + 1 < v.size(); ++i) triangle(part, v[0], v[i], v[i + 1]);
    }

    // The asphalt going on under the road this run ends on, dipping below that road's surface.
    void tuck(int part, bool atEnd, const std::vector<double>& stops, const std::vector<double>& us,
              const VertexMaterial& m) {
        const CentrePoint c = run_.at(atEnd ? run_.length() : 0.0);
        const Vec3 out = atEnd ? c.direction : c.direction * -1.0;
        const Vec3 right = rightOf(c.direction);
        const double tm = metresPerRepeat(part);
        GeneratedPart& p = parts_[static_cast<std::size_t>(part)];
        const Vec3 up{0, 1, 0};
        const Vec3 under = c.position + out * look_.tuckUnder - Vec3{0, look_.tuckDepth, 0};
        const double s = c.along, s2 = atEnd ? s + look_.tuckUnder : s - look_.tuckUnder;
        std::uint32_t prevA = 0, prevB = 0;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const double lat = stops[i];
            const double u = i < us.size() ? us[i] : lat / tm;
            const auto a = p.addVertex(c.position + right * lat, up, u, s / tm, m);
            const auto b = p.addVertex(under + right * lat, up, u, s2 / tm, m);
            if (i > 0) quad(part, prevA, a, b, prevB);
            prevA = a;
            prevB = b;
        }
    }

  private:
    std::pair<std::uint32_t, std::uint32_t> row(int part, const CentrePoint& c, const Edge& a, const Edge& b,
                                                double s) {
        const Vec3 right = rightOf(c.direction);
        // Across the band's slope: its normal leans away from the way it climbs.
        const double dl = b.lateral - a.lateral, dh = b.lift - a.lift;
        const double len = std::hypot(dl, dh);
        const Vec3 normal = len > 1e-9 ? (right * (-dh / len) + Vec3{0, dl / len, 0}) : Vec3{0, 1, 0};
        const double tm = metresPerRepeat(part);
        GeneratedPart& p = parts_[static_cast<std::size_t>(part)];
        auto at = [&](const Edge& e) { return c.position + right * e.lateral + Vec3{0, e.lift, 0}; };
        // Vertical faces take their grain across their height.
        auto u = [&](const Edge& e) { return std::isnan(e.u) ? (e.lateral + e.lift) / tm : e.u; };
        const auto ia = p.addVertex(at(a), normal, u(a), s / tm, a.material);
        const auto ib = p.addVertex(at(b), normal, u(b), s / tm, b.material);
        return {ia, ib};
    }

    double metresPerRepeat(int part) const {
        if (part == kMarkedPart) return look_.markingRepeat;
        return part == kAsphaltPart ? look_.textureMetres : look_.textureMetres * 0.5;
    }

    Vec3 position(int part, std::uint32_t i) const {
        const float* v = &parts_[static_cast<std::size_t>(part)]
                              .vertices[static_cast<std::size_t>(i) * GeneratedPart::kFloatsPerVertex];
        return {v[0], v[1], v[2]};
    }
    Vec3 normal(int part, std::uint32_t i) const {
        const float* v = &parts_[static_cast<std::size_t>(part)]
                              .vertices[static_cast<std::size_t>(i) * GeneratedPart::kFloatsPerVertex + 3];
        return {v[0], v[1], v[2]};
    }

    // A triangle turned so that it faces the way its first vertex's normal says.
    void triangle(int part, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 face = cross(position(part, b) - position(part, a), position(part, c) - position(part, a));
        if (face.length() < 1e-12) return;
        GeneratedPart& p = parts_[static_cast<std::size_t>(part)];
        if (dot(face, normal(part, a)) >= 0)
            p.addTriangle(a, b, c);
        else
            p.addTriangle(a, c, b);
    }
    void quad(int part, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(part, a, b, c);
        triangle(part, a, c, d);
    }

    const RoadRun& run_;
    const RoadLook& look_;
    std::vector<GeneratedPart>& parts_;
    std::vector<double> cuts_;
};

VertexMaterial material(const Vec3& colour, double roughness) {
    VertexMaterial m;
    m.color = colour;
    m.roughness = roughness;
    return m;
}

void buildRun(const RoadRun& run, const RoadLook& look, std::vector<GeneratedPart>& parts) {
    const double w = run.width / 2, length = run.length();
    const Span whole{0, length};
    const double kw = look.kerbs ? look.kerbWidth : 0.0, kh = look.kerbs ? look.kerbHeight : 0.0;
    const double vw = std::max(0.0, look.vergeWidth), drop = look.vergeDrop;
    const bool marked = run.markings && run.width <= look.markedUpTo;
    const Span vergeWhole{run.startMeetsSide ? kw : 0.0, length - (run.endMeetsSide ? kw : 0.0)};

    // Every distance along where a band starts, stops or changes.
    std::vector<double> cuts;
    for (const CentrePoint& c : run.centre) cuts.push_back(c.along);
    for (const SideOpening& o : run.openings)
        for (double margin : {0.0, kw, kw + vw}) {
            cuts.push_back(o.from - margin);
            cuts.push_back(o.to + margin);
        }
    cuts.push_back(vergeWhole.from);
    cuts.push_back(vergeWhole.to);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> kept;
    for (double c : cuts)
        if (c >= 0 && c <= length && (kept.empty() || c - kept.back() > 1e-4)) kept.push_back(c);
    RoadEmitter e(run, look, parts, std::move(kept));

    const VertexMaterial asphalt = material(look.asphaltColor, look.asphaltRoughness);
    const VertexMaterial kerb = material(look.kerbColor, 0.8);
    const VertexMaterial kerbTop = material(look.kerbColor * 1.15, 0.8);
    const VertexMaterial gravel = material(look.vergeColor, 0.95);
    const VertexMaterial grass = material(look.grassColor, 0.95);
    auto flat = [](double lateral, const VertexMaterial& m) { return Edge{lateral, 0, m}; };

    // The asphalt; `stops` are where its bands meet across the road, left to right, and `us` where
    // they lie across the texture. A marked run wears the road texture (edge lines near both sides,
    // a dashed centre line along it) from edge to edge; where another road comes in at a side, the
    // strip along that side takes a stretch of the texture without the line.
    std::vector<double> stops{-w, w}, us{-w / look.textureMetres, w / look.textureMetres};
    const int surface = marked ? kMarkedPart : kAsphaltPart;
    if (!marked) {
        e.band(kAsphaltPart, flat(-w, asphalt), flat(w, asphalt), whole);
    } else if (run.openings.empty()) {
        us = {0, 1};
        e.band(kMarkedPart, {-w, 0, asphalt, 0.0}, {w, 0, asphalt, 1.0}, whole);
    } else {
        const double strip = std::min(look.markedStrip, w / 2), su = strip / (2 * w),
                     shift = look.lineFreeShift;
        stops = {-w, -w + strip, w - strip, w};
        us = {0, su, 1 - su, 1};
        e.band(kMarkedPart, {-w + strip, 0, asphalt, su}, {w - strip, 0, asphalt, 1 - su}, whole);
        for (int side = -1; side <= 1; side += 2) {
            const bool right = side > 0;
            const double outer = side * w, inner = side * (w - strip);
            const double uOuter = right ? 1.0 : 0.0, uInner = right ? 1 - su : su;
            auto strips = [&](Span span, double shiftU) {
                Edge a{std::min(outer, inner), 0, asphalt, (outer < inner ? uOuter : uInner) + shiftU};
                Edge b{std::max(outer, inner), 0, asphalt, (outer < inner ? uInner : uOuter) + shiftU};
                e.band(kMarkedPart, a, b, span);
            };
            Span last{0, 0};
            for (const Span& s : without(whole, run.openings, right, 0.0)) {
                strips(s, 0.0);
                strips({last.to, s.from}, -side * shift);
                last = s;
            }
            strips({last.to, length}, -side * shift);
        }
    }

    // Kerbs and verges (or footways) on both sides, broken where other roads come in, each stretch
    // closed off at its ends. At an end that meets another road's side the kerbs start at that
    // road's edge and the verges beyond its kerb.
    for (int side = -1; side <= 1; side += 2) {
        const bool right = side > 0;
        const double sd = side;
        // Edges listed from the road outwards, then laid left to right.
        auto lay = [&](Edge a, Edge b, const Spans& spans) {
            a.lateral *= sd;
            b.lateral *= sd;
            if (side < 0) std::swap(a, b);
            for (const Span& s : spans) e.band(kSurroundPart, a, b, s);
        };
        auto close = [&](const Spans& spans, std::vector<Corner> outline, const VertexMaterial& m) {
            for (Corner& k : outline) k.lateral *= sd;
            for (const Span& s : spans) {
                e.cap(kSurroundPart, s.from, false, outline, m);
                e.cap(kSurroundPart, s.to, true, outline, m);
            }
        };
        if (look.kerbs) {
            const Spans kerbSpans = without(whole, run.openings, right, kw);
            lay({w, 0, kerb}, {w, kh, kerb}, kerbSpans);
            lay({w, kh, kerbTop}, {w + kw, kh, kerbTop}, kerbSpans);
            if (!look.footway) {
                lay({w + kw, kh, kerb}, {w + kw, 0, kerb}, kerbSpans);
                close(kerbSpans, {{w, 0}, {w + kw, 0}, {w + kw, kh}, {w, kh}}, kerb);
            }
        }
        const Spans vergeSpans = without(vergeWhole, run.openings, right, kw + vw);
        if (look.footway && vw > 0) {
            lay({w + kw, kh, kerbTop}, {w + kw + vw, kh, kerbTop}, vergeSpans);
            lay({w + kw + vw, kh, kerb}, {w + kw + vw, -drop, kerb}, vergeSpans);
            close(vergeSpans, {{w + kw, 0}, {w + kw + vw, -drop}, {w + kw + vw, kh}, {w + kw, kh}}, kerb);
        } else if (vw > 0) {
            // Gravel along the kerb, then blending into the grass as it sinks under the ground.
            const double firm = std::min(0.6, vw / 2);
            lay({w + kw, 0, gravel}, {w + kw + firm, -drop * 0.2, gravel}, vergeSpans);
            lay({w + kw + firm, -drop * 0.2, gravel}, {w + kw + vw, -drop, grass}, vergeSpans);
            close(vergeSpans,
                  {{w + kw, 0}, {w + kw + firm, -drop * 0.2}, {w + kw + vw, -drop}, {w + kw, -drop}}, gravel);
        }
    }

    // The ends: under the road met, or an edge down into the ground.
    for (int which = 0; which < 2; ++which) {
        const bool atEnd = which == 1;
        if (atEnd ? run.endMeetsRoad : run.startMeetsRoad) {
            e.tuck(surface, atEnd, stops, us, asphalt);
            continue;
        }
        for (std::size_t i = 0; i + 1 < stops.size(); ++i)
            e.cap(kSurroundPart, atEnd ? length : 0.0, atEnd,
                  {{stops[i], 0}, {stops[i + 1], 0}, {stops[i + 1], -drop - 0.03}, {stops[i], -drop - 0.03}},
                  kerb);
    }
}

}  // namespace

GeneratedMeshPtr buildRoadMesh(const RoadLayout& layout, const RoadLook& look, const std::string& name) {
    std::vector<GeneratedPart> parts(3);
    parts[kAsphaltPart].texture = kAsphaltTexture;
    parts[kMarkedPart].texture = kMarkedTexture;
    parts[kSurroundPart].texture = kSurroundTexture;
    for (const RoadRun& run : layout.runs)
        if (run.centre.size() >= 2 && run.width > 0) buildRun(run, look, parts);
    return std::make_shared<GeneratedMesh>(name, std::move(parts));
}

}  // namespace engine::world
