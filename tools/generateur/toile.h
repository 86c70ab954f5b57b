// Drawing toolkit of the picture generator: a floating-point RGBA canvas, shapes given as signed
// distance functions (negative inside, in pixels), and paints that colour a point. Filling a
// shape gives analytic anti-aliasing for free (coverage = 0.5 - distance), which is what makes
// the small sprites look drawn rather than plotted.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Couleur {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Couleur rgb(int r, int g, int b, float a = 1.0f) {
    return Couleur{r / 255.0f, g / 255.0f, b / 255.0f, a};
}

inline float borne(float v, float lo = 0.0f, float hi = 1.0f) { return std::min(hi, std::max(lo, v)); }
inline float lisse(float a, float b, float v) {
    float t = borne((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}
inline Couleur melange(Couleur a, Couleur b, float t) {
    return Couleur{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Couleur eclaire(Couleur c, float f) {  // f > 1 lighter, < 1 darker
    if (f >= 1) return melange(c, Couleur{1, 1, 1, c.a}, borne(f - 1));
    return Couleur{c.r * f, c.g * f, c.b * f, c.a};
}

// A shape: signed distance from the point (x, y) to its edge, in pixels.
using Forme = std::function<float(float, float)>;
// A paint: colour of the point (x, y).
using Peinture = std::function<Couleur(float, float)>;

struct Toile {
    int w, h;
    std::vector<Couleur> px;  // straight (not premultiplied) colour, a = coverage
    Toile(int w_, int h_, Couleur fond = Couleur{0, 0, 0, 0}) : w(w_), h(h_), px(size_t(w_) * h_, fond) {}
    Couleur &at(int x, int y) { return px[size_t(y) * w + x]; }
    const Couleur &at(int x, int y) const { return px[size_t(y) * w + x]; }
    // Source-over of one colour with a given extra opacity.
    void pose(int x, int y, Couleur c, float opacite) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        float sa = borne(c.a * opacite);
        if (sa <= 0) return;
        Couleur &d = at(x, y);
        float oa = sa + d.a * (1 - sa);
        if (oa <= 0) return;
        d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
        d.a = oa;
    }
};

// ---- shapes --------------------------------------------------------------------------------

Forme cercle(float cx, float cy, float r);
Forme ellipse(float cx, float cy, float rx, float ry);
Forme rect_arrondi(float x0, float y0, float x1, float y1, float rayon);
Forme segment(float x0, float y0, float x1, float y1, float epaisseur);  // round caps
Forme polygone(std::vector<std::pair<float, float>> points);
Forme anneau(float cx, float cy, float r, float epaisseur);
Forme reunion(Forme a, Forme b);
Forme inter(Forme a, Forme b);
Forme prive(Forme a, Forme b);  // a without b
Forme dilate(Forme a, float d);  // grown by d pixels (negative shrinks)
Forme deplace(Forme a, float dx, float dy);
Forme tourne(Forme a, float cx, float cy, float angle);  // rotated by angle (radians) round (cx, cy)

// ---- paints --------------------------------------------------------------------------------

Peinture uni(Couleur c);
Peinture degrade(float x0, float y0, Couleur c0, float x1, float y1, Couleur c1);  // linear
Peinture radial(float cx, float cy, float r, Couleur centre, Couleur bord);
// A lit ball: light from the upper left, a soft highlight and a darker rim.
Peinture boule(float cx, float cy, float r, Couleur base, float brillance = 0.8f);

// ---- filling -------------------------------------------------------------------------------

// Paints the shape with anti-aliased edges, within the optional box (x0, y0, x1, y1).
void remplit(Toile &t, const Forme &f, const Peinture &p, float opacite = 1.0f);
// The shape grown by `epaisseur` in the outline colour, then the shape itself.
void remplit_contour(Toile &t, const Forme &f, const Peinture &p, Couleur contour, float epaisseur = 1.0f);
// Bevelled relief: lighter towards the upper-left edge of the shape and darker toward the
// lower-right, over a band of `largeur` pixels inside the edge.
void relief(Toile &t, const Forme &f, float largeur, float force);
// Whole-canvas paint (for opaque backgrounds).
void couvre(Toile &t, const Peinture &p);

// ---- noise ---------------------------------------------------------------------------------

// Deterministic pseudo-random generator (xorshift), never the C library's.
struct Hasard {
    uint32_t etat;
    explicit Hasard(uint32_t graine) : etat(graine ? graine : 0x9e3779b9u) {}
    uint32_t suivant() {
        etat ^= etat << 13;
        etat ^= etat >> 17;
        etat ^= etat << 5;
        return etat;
    }
    float unite() { return (suivant() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float entre(float a, float b) { return a + (b - a) * unite(); }
};

// Smooth value noise in [0, 1], periodic with period `periode` cells (0: not periodic).
float bruit(float x, float y, uint32_t graine, int periode = 0);
// Sum of octaves of bruit.
float bruit_fractal(float x, float y, uint32_t graine, int octaves, int periode = 0);

// ---- output --------------------------------------------------------------------------------

// Writes the canvas as an 8-bit GIF. With `cle`, every pixel less than half covered becomes the
// exact cyan (0, 255, 255) key and the others are made opaque; without it the canvas is taken as
// opaque. Colours are snapped to what survives 16-bit 565 packing and kept away from cyan; at
// most 256 entries, quantised deterministically.
void ecrit_gif(const Toile &t, const std::string &chemin, bool cle);

}  // namespace gen
