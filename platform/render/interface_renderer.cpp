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
    if (const char* chosen = std::getenv("TRUCKGAME_FONT"); chosen && *chosen)
        return std::filesystem::path(chosen);
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
                               "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"}) {
        std::error_code ec;
        const auto path = std::filesystem::path(folder) / name;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

struct Colour {
    float r, g, b, a;
};

struct Quad {
    std::array<float, 8> corners;  // x, y of top left, top right, bottom right, bottom left
};

Quad boxQuad(const ui::ScreenBox& b, double degrees = 0) {
    const double cx = b.centerX(), cy = b.centerY();
    const double c = std::cos(degrees * std::numbers::pi / 180),
                 s = std::sin(degrees * std::numbers::pi / 180);
    const double hx = b.width / 2, hy = b.height / 2;
    const std::array<std::array<double, 2>, 4> local = {{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
    Quad q;
    for (std::size_t i = 0; i < 4; ++i) {
        q.corners[2 * i] = static_cast<float>(cx + local[i][0] * c - local[i][1] * s);
        q.corners[2 * i + 1] = static_cast<float>(cy + local[i][0] * s + local[i][1] * c);
    }
    return q;
}

// A text as a texture, kept while it is drawn and dropped some frames after it was last.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    long long lastUsed = 0;
};

}  // namespace

struct InterfaceRenderer::State {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint screenAt = -1, colourAt = -1, texturedAt = -1, pictureAt = -1;
    std::optional<std::string> fontProblem;
    std::optional<std::filesystem::path> fontPath, boldPath;
    std::map<int, TTF_Font*> fonts, boldFonts;
    std::map<std::tuple<std::string, int, int, bool>, TextTexture> texts;
    long long frame = 0;
    bool ttfStarted = false;

    TTF_Font* font(int pixels, bool bold) {
        auto& cache = bold ? boldFonts : fonts;
        auto it = cache.find(pixels);
        if (it != cache.end()) return it->second;
        const auto& path = bold && boldPath ? boldPath : fontPath;
        TTF_Font* f = path ? TTF_OpenFont(path->string().c_str(), pixels) : nullptr;
        cache[pixels] = f;
        return f;
    }

    void quad(const Quad& q, Colour c, GLuint texture = 0) {
        const float* p = q.corners.data();
        const std::array<float, 24> vertices = {p[0], p[1], 0, 0, p[2], p[3], 1, 0, p[4], p[5], 1, 1,
                                                p[0], p[1], 0, 0, p[4], p[5], 1, 1, p[6], p[7], 0, 1};
        glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STREAM_DRAW);
        glUniform4f(colourAt, c.r, c.g, c.b, c.a);
        glUniform1i(texturedAt, texture != 0);
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    void box(const ui::ScreenBox& b, Colour c) { quad(boxQuad(b), c); }

    void outline(const ui::ScreenBox& b, double thick, Colour c) {
        box({b.x, b.y, b.width, thick}, c);
        box({b.x, b.y + b.height - thick, b.width, thick}, c);
        box({b.x, b.y, thick, b.height}, c);
        box({b.x + b.width - thick, b.y, thick, b.height}, c);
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
            it = texts.emplace(key, t).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    // Text centred in a box (wrapped to its width), in `c`, with a soft shadow so it reads on any fill.
    void label(const std::string& utf8, double pixels, const ui::ScreenBox& b, Colour c, bool bold = false,
               bool fit = false) {
        int px = static_cast<int>(std::lround(pixels));
        // On one line, made smaller until it fits: a short name is never broken mid-word.
        if (fit) {
            int w = 0, h = 0;
            if (TTF_Font* f = font(px, bold); f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0 && w > b.width)
                px = std::max(8, static_cast<int>(px * b.width / w));
        }
        const int wrap = fit ? 0 : std::max(1, static_cast<int>(b.width));
        const TextTexture* t = text(utf8, px, wrap, bold);
        if (!t) return;
        const double x = std::round(b.centerX() - t->width / 2.0),
                     y = std::round(b.centerY() - t->height / 2.0);
        const double w = t->width, h = t->height;
        const double shadow = std::max(1.0, pixels / 16);
        quad(boxQuad({x + shadow, y + shadow, w, h}), {0, 0, 0, 0.6f * c.a}, t->texture);
        quad(boxQuad({x, y, w, h}), c, t->texture);
    }

    void forgetOldTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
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
    s.colourAt = glGetUniformLocation(s.program, "colour");
    s.texturedAt = glGetUniformLocation(s.program, "textured");
    s.pictureAt = glGetUniformLocation(s.program, "picture");
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset in the buffer as a pointer
    const auto* uvOffset = reinterpret_cast<const void*>(2 * sizeof(float));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), uvOffset);
    glBindVertexArray(0);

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
    glDeleteBuffers(1, &s.vbo);
    glDeleteVertexArrays(1, &s.vao);
    glDeleteProgram(s.program);
}

std::optional<std::string> InterfaceRenderer::fontProblem() const {
    return state_->fontProblem;
}

void InterfaceRenderer::draw(const ui::InterfaceExtract& frame, int width, int height) {
    State& s = *state_;
    ++s.frame;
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
    const auto f = [](double v) { return static_cast<float>(v); };

    for (const ui::UiItem& item : frame.items) {
        const float alpha = f(item.alpha);
        if (item.alpha > 0)
            s.quad(boxQuad(item.box, item.rotation),
                   {f(item.color.x), f(item.color.y), f(item.color.z), alpha});
        if (item.image) {
            // No picture files: a light inner plate with the sprite's name, unless the object has its own
            // text.
            ui::ScreenBox inner{item.box.x + 4 * scale, item.box.y + 4 * scale, item.box.width - 8 * scale,
                                item.box.height - 8 * scale};
            s.quad(boxQuad(inner, item.rotation),
                   {1, 1, 1, item.look == ui::ButtonLook::Disabled ? 0.08f : 0.16f});
            if (item.text.empty() && !item.imageLabel.empty()) {
                const double px = std::clamp(inner.height * 0.32, ui::kSmallestText * scale, 28 * scale);
                s.label(item.imageLabel, px, inner,
                        {1, 1, 1, item.look == ui::ButtonLook::Disabled ? 0.5f : 1.0f}, true, true);
            }
        }
        if (!item.text.empty()) s.label(item.text, item.fontPixels, item.box, {1, 1, 1, 1});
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

    s.forgetOldTexts();
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
