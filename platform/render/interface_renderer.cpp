#include "platform/render/interface_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/shader_program.h"

namespace engine::render {

namespace {

// Where Debian's fonts-dejavu-core puts the font; TRUCKGAME_FONT names another.
std::optional<std::filesystem::path> findFont(bool bold) {
    // The chosen path is returned for both weights and is not checked here; a file that cannot be
    // opened shows up later as a null font in State::font. An empty variable counts as unset.
    if (const char* chosen = std::getenv("TRUCKGAME_FONT"); chosen && *chosen)
        return std::filesystem::path(chosen);
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
                               "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"}) {
        // With an error code, a folder that is missing or unreadable just moves the search on
        // instead of throwing.
        std::error_code ec;
        const auto path = std::filesystem::path(folder) / name;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

struct Colour {
    float r, g, b, a;
};

Colour colourOf(const Vec3& c, double alpha) {
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z),
            static_cast<float>(alpha)};
}

struct Point {
    double x, y;
};

constexpr double kRadians = std::numbers::pi / 180;

// A text as a texture, kept while it is drawn and dropped some frames after it was last.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    long long lastUsed = 0;
};

// A glyph in the shared atlas: where its picture lies, how it sits against the pen, how far it moves
// the pen on.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0;  // the picture's left edge against the pen (negative for glyphs that reach back)
    int advance = 0;
    bool stored = false;  // false: the atlas had no room, so texts with it take the whole-text path
};

// Reads one code point from UTF-8; false on a broken sequence (the whole-text path then copes).
bool nextCodePoint(const std::string& s, std::size_t& at, Uint32& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    int extra = 0;
    if (b0 < 0x80) {
        out = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        out = b0 & 0x1F, extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        out = b0 & 0x0F, extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        out = b0 & 0x07, extra = 3;
    } else {
        return false;
    }
    if (at + extra >= s.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3F);
    }
    at += 1 + extra;
    return true;
}

// Code points whose glyphs simply follow each other (no joining, no marks over the last letter), so
// that placing them one by one draws what the font library draws for the whole text.
bool placesAlone(Uint32 c) {
    return c >= 0x20 && c < 0x2200 && !(c >= 0x300 && c < 0x370) && !(c >= 0x590 && c < 0x2000);
}

// Where a shape of an icon (drawn in a square from -1 to 1) lands: scaled round the box's middle and
// turned with it.
struct IconPlace {
    Point centre;
    double half = 1;  // for sizes: radii and widths
    double halfX = 1, halfY = 1;
    double cosA = 1, sinA = 0;
    Point at(double x, double y) const {
        const double lx = x * halfX, ly = y * halfY;
        return {centre.x + lx * cosA - ly * sinA, centre.y + lx * sinA + ly * cosA};
    }
};

}  // namespace

struct InterfaceRenderer::State {
    GLuint program = 0, vao = 0, vbo = 0, white = 0;
    // Where plain shapes take their white from: the atlas's first texel, so that shapes and texts
    // share draws; the lone white texel when there is no atlas.
    GLuint plain = 0;
    double plainUv = 0.5;
    GLint screenAt = -1, pictureAt = -1;
    std::optional<std::string> fontProblem;
    std::optional<std::filesystem::path> fontPath, boldPath;
    std::map<int, TTF_Font*> fonts, boldFonts;
    std::map<std::tuple<std::string, int, int, bool>, TextTexture> texts;
    // Glyphs of every size on one texture, so that a readout that changes each frame (the speed, the
    // distance, the countdown) makes no texture: a new text is quads of glyphs already there.
    static constexpr int kAtlasSize = 1024;
    GLuint atlas = 0;
    std::map<std::tuple<Uint32, int, bool>, AtlasGlyph> glyphs;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    int uploads = 0;  // textures made or written this frame
    long long frame = 0;
    bool ttfStarted = false;
    // The run of triangles not yet drawn, all on one texture: x, y, u, v, r, g, b, a per vertex.
    std::vector<float> batch;
    GLuint batchTexture = 0;
    int drawCalls = 0;

    TTF_Font* font(int pixels, bool bold) {
        auto& cache = bold ? boldFonts : fonts;
        auto it = cache.find(pixels);
        if (it != cache.end()) return it->second;
        const auto& path = bold && boldPath ? boldPath : fontPath;
        TTF_Font* f = path ? TTF_OpenFont(path->string().c_str(), pixels) : nullptr;
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        // A label of two lines reads as one block in the middle of its box, as one line does.
        if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
#endif
        cache[pixels] = f;
        return f;
    }

    void flush() {
        if (batch.empty()) return;
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() / 8));
        ++drawCalls;
        batch.clear();
    }

    void use(GLuint texture) {
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
    }

    void vertex(Point p, double u, double v, Colour c) {
        batch.insert(batch.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(u),
                                   static_cast<float>(v), c.r, c.g, c.b, c.a});
    }

    void triangle(Point a, Point b, Point c, Colour colour) {
        use(plain);
        vertex(a, plainUv, plainUv, colour);
        vertex(b, plainUv, plainUv, colour);
        vertex(c, plainUv, plainUv, colour);
    }

    // A convex polygon, as a fan.
    void polygon(const std::vector<Point>& p, Colour c) {
        for (std::size_t i = 1; i + 1 < p.size(); ++i) triangle(p[0], p[i], p[i + 1], c);
    }

    void box(const ui::ScreenBox& b, Colour c) {
        polygon({{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}},
                c);
    }

    // A box with rounded corners, turned by `degrees` round its middle (the on-screen wheel).
    void roundedBox(const ui::ScreenBox& b, double radius, Colour c, double degrees = 0) {
        radius = std::clamp(radius, 0.0, std::min(b.width, b.height) / 2);
        const double hx = b.width / 2 - radius, hy = b.height / 2 - radius;
        const double ca = std::cos(degrees * kRadians), sa = std::sin(degrees * kRadians);
        std::vector<Point> p;
        constexpr int kCornerSteps = 4;
        const std::array<Point, 4> corners{{{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= kCornerSteps; ++i) {
                const double a = (corner * 90 + 90.0 * i / kCornerSteps) * kRadians;
                const double lx = corners[corner].x + radius * std::cos(a),
                             ly = corners[corner].y + radius * std::sin(a);
                p.push_back({b.centerX() + lx * ca - ly * sa, b.centerY() + lx * sa + ly * ca});
            }
        polygon(p, c);
    }

    void outline(const ui::ScreenBox& b, double thick, Colour c) {
        box({b.x, b.y, b.width, thick}, c);
        box({b.x, b.y + b.height - thick, b.width, thick}, c);
        box({b.x, b.y, thick, b.height}, c);
        box({b.x + b.width - thick, b.y, thick, b.height}, c);
    }

    // Part of a ring round `centre`, from `from` to `to` degrees (0 to the right, clockwise on screen).
    void arc(Point centre, double radius, double width, double from, double to, Colour c) {
        const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 10));
        const double inner = std::max(0.0, radius - width);
        for (int i = 0; i < steps; ++i) {
            const double a0 = (from + (to - from) * i / steps) * kRadians;
            const double a1 = (from + (to - from) * (i + 1) / steps) * kRadians;
            const Point o0{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
            const Point o1{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
            const Point i0{centre.x + inner * std::cos(a0), centre.y + inner * std::sin(a0)};
            const Point i1{centre.x + inner * std::cos(a1), centre.y + inner * std::sin(a1)};
            triangle(o0, o1, i1, c);
            triangle(o0, i1, i0, c);
        }
    }

    void disc(Point centre, double radius, Colour c) {
        constexpr int kSteps = 28;
        for (int i = 0; i < kSteps; ++i) {
            const double a0 = 360.0 * i / kSteps * kRadians, a1 = 360.0 * (i + 1) / kSteps * kRadians;
            triangle(centre, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                     {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, c);
        }
    }

    void line(Point a, Point b, double width, Colour c) {
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length <= 0) return;
        const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
        polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
    }

    void icon(const ui::Icon& icon, const IconPlace& at, double degrees, Colour c) {
        for (const ui::IconShape& s : icon.shapes) {
            const Colour k{c.r * static_cast<float>(s.shade), c.g * static_cast<float>(s.shade),
                           c.b * static_cast<float>(s.shade), c.a * static_cast<float>(s.opacity)};
            switch (s.kind) {
                case ui::IconShape::Kind::Box:
                    polygon({at.at(s.a, s.b), at.at(s.c, s.b), at.at(s.c, s.d), at.at(s.a, s.d)}, k);
                    break;
                case ui::IconShape::Kind::Disc:
                    disc(at.at(s.a, s.b), s.c * at.half, k);
                    break;
                case ui::IconShape::Kind::Ring:
                    arc(at.at(s.a, s.b), s.c * at.half, s.d * at.half, 0, 360, k);
                    break;
                case ui::IconShape::Kind::Arc:
                    arc(at.at(s.a, s.b), s.c * at.half, s.d * at.half, s.e + degrees, s.f + degrees, k);
                    break;
                case ui::IconShape::Kind::Triangle:
                    triangle(at.at(s.a, s.b), at.at(s.c, s.d), at.at(s.e, s.f), k);
                    break;
                case ui::IconShape::Kind::Line:
                    line(at.at(s.a, s.b), at.at(s.c, s.d), s.e * at.half, k);
                    break;
            }
        }
    }

    // The speedometer's face: a track from lower left over the top to lower right, lit to `value`,
    // with ticks and a needle.
    void dial(const ui::ScreenBox& b, double value, Colour lit, double scale) {
        const Point c{b.centerX(), b.centerY()};
        const double r = std::min(b.width, b.height) / 2;
        constexpr double kFrom = 135, kSweep = 270;
        disc(c, r, {0.05f, 0.07f, 0.1f, 0.62f});
        arc(c, r * 0.92, r * 0.12, kFrom, kFrom + kSweep, {1, 1, 1, 0.16f});
        if (value > 0) arc(c, r * 0.92, r * 0.12, kFrom, kFrom + kSweep * value, lit);
        for (int i = 0; i <= 10; ++i) {
            const double a = (kFrom + kSweep * i / 10) * kRadians;
            const double inner = i % 5 == 0 ? 0.62 : 0.7;
            line({c.x + r * inner * std::cos(a), c.y + r * inner * std::sin(a)},
                 {c.x + r * 0.76 * std::cos(a), c.y + r * 0.76 * std::sin(a)}, std::max(1.0, 2.5 * scale),
                 {1, 1, 1, 0.7f});
        }
        const double a = (kFrom + kSweep * value) * kRadians;
        line({c.x + r * 0.3 * std::cos(a), c.y + r * 0.3 * std::sin(a)},
             {c.x + r * 0.86 * std::cos(a), c.y + r * 0.86 * std::sin(a)}, std::max(2.0, 5 * scale),
             {1, 0.35f, 0.2f, 1});
    }

    void map(const ui::MapPicture& m, const ui::ScreenBox& b, double scale) {
        for (const auto& road : m.roads) {
            std::vector<Point> p;
            p.reserve(road.size());
            for (const auto& q : road) p.push_back({q.x, q.y});
            polygon(p, {0.62f, 0.64f, 0.68f, 0.95f});
        }
        if (m.hasTarget) {
            const Point t{m.target.x, m.target.y};
            const double r = std::min(b.width, b.height) * 0.05;
            disc(t, r * 1.5, {0, 0, 0, 0.45f});
            disc(t, r, {1, 0.82f, 0.15f, 1});
        }
        if (m.hasTruck) {
            Point p[3];
            for (int i = 0; i < 3; ++i) p[i] = {m.truck[i].x, m.truck[i].y};
            triangle(p[0], p[1], p[2], {1, 0.45f, 0.15f, 1});
        }
        outline(b, std::max(1.0, 2 * scale), {1, 1, 1, 0.35f});
    }

    const TextTexture* text(const std::string& utf8, int pixels, int wrap, bool bold) {
        if (utf8.empty() || pixels <= 0) return nullptr;
        const auto key = std::make_tuple(utf8, pixels, wrap, bold);
        auto it = texts.find(key);
        if (it == texts.end()) {
            TTF_Font* f = font(pixels, bold);
            if (!f) return nullptr;
            SDL_Surface* rendered =
                wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(wrap))
                         : TTF_RenderUTF8_Blended(f, utf8.c_str(), {255, 255, 255, 255});
            if (!rendered) return nullptr;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(rendered);
            if (!rgba) return nullptr;
            TextTexture t;
            t.width = rgba->w;
            t.height = rgba->h;
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            SDL_FreeSurface(rgba);
            ++uploads;
            // The batch's own texture is bound again when it is drawn, so making this one between
            // its shapes does no harm.
            it = texts.emplace(key, t).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    const AtlasGlyph& glyph(Uint32 c, int pixels, bool bold, TTF_Font* f) {
        const auto key = std::make_tuple(c, pixels, bold);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        AtlasGlyph g;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.advance = advance;
            g.left = std::min(0, minx);
            SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, c, {255, 255, 255, 255});
            SDL_Surface* rgba =
                rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
            if (rendered) SDL_FreeSurface(rendered);
            // A space has no picture, only its advance.
            if (!rendered) g.stored = true;
            if (rgba) {
                // Shelves left to right, a free texel round each glyph so that scaled text does not
                // pick up its neighbour.
                if (shelfX + rgba->w + 1 > kAtlasSize) {
                    shelfX = 1;
                    shelfY += shelfHeight + 1;
                    shelfHeight = 0;
                }
                if (rgba->w + 2 <= kAtlasSize && shelfY + rgba->h + 1 <= kAtlasSize) {
                    g.x = shelfX, g.y = shelfY, g.width = rgba->w, g.height = rgba->h;
                    glBindTexture(GL_TEXTURE_2D, atlas);
                    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    rgba->pixels);
                    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                    ++uploads;
                    g.stored = true;
                    shelfX += rgba->w + 1;
                    shelfHeight = std::max(shelfHeight, rgba->h);
                }
                SDL_FreeSurface(rgba);
            }
        }
        return glyphs.emplace(key, g).first->second;
    }

    // One line of text from the atlas, its quads centred in `b` as the whole-text picture would be;
    // false when it needs the whole-text path (wider than `wrap`, a line break, letters that join).
    bool atlasLine(const std::string& utf8, int pixels, int wrap, bool bold, const ui::ScreenBox& b, Colour c,
                   double grow, double shadow) {
        if (!atlas || utf8.find('\n') != std::string::npos) return false;
        TTF_Font* f = font(pixels, bold);
        if (!f) return false;
        struct Placed {
            const AtlasGlyph* g;
            int x;
        };
        std::vector<Placed> line;
        int pen = 0, left = 0, right = 0;
        Uint32 previous = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            Uint32 cp = 0;
            if (!nextCodePoint(utf8, at, cp) || !placesAlone(cp)) return false;
            const AtlasGlyph& g = glyph(cp, pixels, bold, f);
            if (!g.stored) return false;
            if (previous) pen += TTF_GetFontKerningSizeGlyphs32(f, previous, cp);
            const int x = pen + g.left;
            line.push_back({&g, x});
            left = std::min(left, x);
            right = std::max(right, x + g.width);
            pen += g.advance;
            right = std::max(right, pen);
            previous = cp;
        }
        const int width = right - left;
        if (wrap > 0 && width > wrap) return false;
        // A pulse swells a readout only as far as its box: a long score grows less, never over its edges.
        if (grow > 1 && width > 0) grow = std::max(1.0, std::min(grow, b.width * 0.92 / width));
        const int height = TTF_FontHeight(f);
        const double w = width * grow, h = height * grow;
        const double x0 = std::round(b.centerX() - w / 2), y0 = std::round(b.centerY() - h / 2);
        use(atlas);
        const auto quads = [&](double dx, double dy, Colour k) {
            for (const Placed& p : line) {
                const AtlasGlyph& g = *p.g;
                if (g.width == 0) continue;
                const double x = x0 + dx + (p.x - left) * grow, y = y0 + dy;
                const double u0 = static_cast<double>(g.x) / kAtlasSize,
                             v0 = static_cast<double>(g.y) / kAtlasSize,
                             u1 = static_cast<double>(g.x + g.width) / kAtlasSize,
                             v1 = static_cast<double>(g.y + g.height) / kAtlasSize;
                const Point p0{x, y}, p1{x + g.width * grow, y}, p2{x + g.width * grow, y + g.height * grow},
                    p3{x, y + g.height * grow};
                vertex(p0, u0, v0, k);
                vertex(p1, u1, v0, k);
                vertex(p2, u1, v1, k);
                vertex(p0, u0, v0, k);
                vertex(p2, u1, v1, k);
                vertex(p3, u0, v1, k);
            }
        };
        quads(shadow, shadow, {0, 0, 0, 0.6f * c.a});
        quads(0, 0, c);
        return true;
    }

    void texturedBox(const ui::ScreenBox& b, GLuint texture, Colour c) {
        use(texture);
        const Point p0{b.x, b.y}, p1{b.x + b.width, b.y}, p2{b.x + b.width, b.y + b.height},
            p3{b.x, b.y + b.height};
        vertex(p0, 0, 0, c);
        vertex(p1, 1, 0, c);
        vertex(p2, 1, 1, c);
        vertex(p0, 0, 0, c);
        vertex(p2, 1, 1, c);
        vertex(p3, 0, 1, c);
    }

    // Text centred in a box (wrapped to its width), in `c`, with a soft shadow so it reads on any fill;
    // `grow` draws it larger or smaller round its middle.
    void label(const std::string& utf8, double pixels, const ui::ScreenBox& b, Colour c, bool bold = false,
               bool fit = false, double grow = 1) {
        int px = static_cast<int>(std::lround(pixels));
        // On one line, made smaller until it fits: a short name is never broken mid-word.
        if (fit) {
            int w = 0, h = 0;
            if (TTF_Font* f = font(px, bold); f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0 && w > b.width)
                px = std::max(8, static_cast<int>(px * b.width / w));
        }
        int wrap = fit ? 0 : std::max(1, static_cast<int>(b.width));
        const double shadow = std::max(1.0, pixels / 16);
        if (utf8.empty() || px <= 0) return;
        if (atlasLine(utf8, px, wrap, bold, b, c, grow, shadow)) return;
        // One word wider than its box (a long score, a countdown past 100 minutes) is made smaller to
        // fit on its line, never broken in two.
        if (wrap > 0 && utf8.find_first_of(" \n") == std::string::npos) {
            int w = 0, h = 0;
            const double room = b.width * 0.92;  // off the box's rounded ends
            if (TTF_Font* f = font(px, bold); f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0 && w > room) {
                px = std::max(8, static_cast<int>(px * room / w));
                wrap = 0;
                if (atlasLine(utf8, px, wrap, bold, b, c, grow, shadow)) return;
            }
        }
        const TextTexture* t = text(utf8, px, wrap, bold);
        if (!t) return;
        const double w = t->width * grow, h = t->height * grow;
        const double x = std::round(b.centerX() - w / 2), y = std::round(b.centerY() - h / 2);
        texturedBox({x + shadow, y + shadow, w, h}, t->texture, {0, 0, 0, 0.6f * c.a});
        texturedBox({x, y, w, h}, t->texture, c);
    }

    void forgetOldTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            // A text last used in frame 10 is still kept in frame 130 and goes in frame 131.
            if (frame - it->second.lastUsed > 120) {
                glDeleteTextures(1, &it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

InterfaceRenderer::InterfaceRenderer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.program = linkProgram(kInterfaceVertexShader, kInterfaceFragmentShader);
    s.screenAt = glGetUniformLocation(s.program, "screen");
    s.pictureAt = glGetUniformLocation(s.program, "picture");
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    // NOLINTBEGIN(performance-no-int-to-ptr): GL takes the offset in the buffer as a pointer
    const auto* uvOffset = reinterpret_cast<const void*>(2 * sizeof(float));
    const auto* tintOffset = reinterpret_cast<const void*>(4 * sizeof(float));
    // NOLINTEND(performance-no-int-to-ptr)
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, uvOffset);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, tintOffset);
    glBindVertexArray(0);
    // One white texel for the plain shapes, so that they share a draw with each other.
    const std::array<unsigned char, 4> white{255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Cleared to nothing, so that the free texels round the glyphs are see-through.
    const std::vector<unsigned char> clear(
        static_cast<std::size_t>(State::kAtlasSize) * State::kAtlasSize * 4, 0);
    glGenTextures(1, &s.atlas);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, State::kAtlasSize, State::kAtlasSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (s.atlas) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        s.plain = s.atlas;
        s.plainUv = 0.5 / State::kAtlasSize;
    } else {
        s.plain = s.white;
    }
    s.batchTexture = s.plain;

    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        s.fontProblem = std::string("the text library does not start: ") + TTF_GetError();
        return;
    }
    s.ttfStarted = true;
    s.fontPath = findFont(false);
    s.boldPath = findFont(true);
    if (!s.fontPath)
        s.fontProblem =
            "no DejaVu font found (install fonts-dejavu-core, or set TRUCKGAME_FONT): texts are not drawn";
}

InterfaceRenderer::~InterfaceRenderer() {
    State& s = *state_;
    for (auto& [key, t] : s.texts) glDeleteTextures(1, &t.texture);
    for (auto* cache : {&s.fonts, &s.boldFonts})
        for (auto& [size, f] : *cache)
            if (f) TTF_CloseFont(f);
    if (s.ttfStarted) TTF_Quit();
    glDeleteTextures(1, &s.white);
    glDeleteTextures(1, &s.atlas);
    glDeleteBuffers(1, &s.vbo);
    glDeleteVertexArrays(1, &s.vao);
    glDeleteProgram(s.program);
}

std::optional<std::string> InterfaceRenderer::fontProblem() const {
    return state_->fontProblem;
}

int InterfaceRenderer::lastDrawCalls() const {
    return state_->drawCalls;
}

int InterfaceRenderer::lastTextureUploads() const {
    return state_->uploads;
}

void InterfaceRenderer::draw(const ui::InterfaceExtract& frame, int width, int height) {
    State& s = *state_;
    ++s.frame;
    s.drawCalls = 0;
    s.uploads = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform2f(s.screenAt, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(s.pictureAt, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const double scale = ui::layoutScale(frame.screen);

    for (const ui::UiItem& item : frame.items) {
        const bool disabled = item.look == ui::ButtonLook::Disabled;
        // One look everywhere: boxes with rounded corners.
        // The map keeps its square corners: its roads run out to them.
        const double radius =
            item.map ? 0 : std::min(14 * scale, std::min(item.box.width, item.box.height) / 4);
        if (item.alpha > 0) s.roundedBox(item.box, radius, colourOf(item.color, item.alpha), item.rotation);
        if (item.dial) s.dial(item.box, *item.dial, colourOf(item.dialColor, 1), scale);
        if (item.map) s.map(*item.map, item.box, scale);
        if (item.image && item.icon) {
            const double half = std::min(item.box.width, item.box.height) / 2 * 0.78;
            const double a = item.rotation * kRadians;
            const bool stretch = item.icon->stretch;
            const IconPlace at{
                {item.box.centerX(), item.box.centerY()}, half,        stretch ? item.box.width / 2 : half,
                stretch ? item.box.height / 2 : half,     std::cos(a), std::sin(a)};
            const Colour c = colourOf(item.iconColor, disabled ? 0.45 : 1);
            s.icon(*item.icon, at, item.rotation, c);
        } else if (item.image) {
            // No picture and no icon: a light inner plate with the sprite's name, unless the object has
            // its own text.
            ui::ScreenBox inner{item.box.x + 4 * scale, item.box.y + 4 * scale, item.box.width - 8 * scale,
                                item.box.height - 8 * scale};
            s.roundedBox(inner, radius * 0.7, {1, 1, 1, disabled ? 0.08f : 0.16f}, item.rotation);
            if (item.text.empty() && !item.imageLabel.empty()) {
                // The size and weight of a scene's own button texts, so that both kinds of button read
                // alike.
                const double px = std::clamp(inner.height * 0.4, ui::kSmallestText * scale, 26 * scale);
                s.label(item.imageLabel, px, inner, {1, 1, 1, disabled ? 0.5f : 1.0f}, false, true);
            }
        }
        if (!item.text.empty())
            s.label(item.text, item.fontPixels, item.box, colourOf(item.textColor, disabled ? 0.6 : 1), false,
                    false, item.textScale);
        if (item.focused) s.outline(item.box, std::max(2.0, 3 * scale), {1, 0.85f, 0.2f, 1});
    }

    for (const ui::AdCard& ad : frame.ads) {
        s.box(ad.box, {0.98f, 0.93f, 0.75f, 0.96f});
        s.outline(ad.box, std::max(1.0, 2 * scale), {0.75f, 0.55f, 0.1f, 1});
        s.label(ad.label + "  (placeholder)", std::max(12.0, std::min(ad.box.height * 0.32, 16 * scale)),
                ad.box, {0.35f, 0.25f, 0.05f, 1}, false, true);
    }

    if (frame.interstitial) {
        const ui::ScreenBox all{0, 0, static_cast<double>(width), static_cast<double>(height)};
        s.box(all, {0.08f, 0.09f, 0.12f, 0.97f});
        s.outline({all.x + 24 * scale, all.y + 24 * scale, all.width - 48 * scale, all.height - 48 * scale},
                  3 * scale, {0.75f, 0.55f, 0.1f, 1});
        s.label("ADVERTISEMENT", 48 * scale, {0, height * 0.3, all.width, 80 * scale}, {1, 0.85f, 0.3f, 1},
                true);
        s.label("A placeholder for an interstitial ad: the desktop game shows no real ads.", 24 * scale,
                {all.width * 0.15, height * 0.45, all.width * 0.7, 80 * scale}, {0.9f, 0.9f, 0.9f, 1});
        const bool closable = frame.interstitialSecondsLeft <= 0;
        const auto& close = frame.interstitialClose;
        s.box(close, closable ? Colour{0.85f, 0.2f, 0.15f, 1} : Colour{0.35f, 0.35f, 0.35f, 1});
        if (closable)
            s.label("X", 36 * scale, close, {1, 1, 1, 1}, true);
        else
            s.label(std::to_string(static_cast<int>(std::ceil(frame.interstitialSecondsLeft))), 32 * scale,
                    close, {1, 1, 1, 1}, true);
    }

    s.flush();
    s.forgetOldTexts();
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
