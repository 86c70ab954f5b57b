/*
 * Builds shapes and paints as closures that capture their numbers by value; nothing is computed
 * until a filling routine calls them at a pixel centre. Combinators wrap other shapes and only
 * alter the distance or the point asked for, so they nest freely. remplit turns distance into
 * coverage and blends through Toile::pose, while relief reads the slope of the same distance to
 * shade pixels already painted, so it has to follow the fill. The noise functions keep no state:
 * the same coordinates, seed and period give the same value.
 */
#include "toile.h"

#include <utility>

namespace gen {

Forme cercle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Forme ellipse(float cx, float cy, float rx, float ry) {
    // Distance approximated by scaling the gradient: good enough for edges a pixel wide.
    return [=](float x, float y) {
        float px = (x - cx) / rx, py = (y - cy) / ry;
        float k0 = std::hypot(px, py);
        float k1 = std::hypot(px / rx, py / ry);
        // At the centre both lengths are zero and the formula would divide zero by zero; the depth
        // there is the smaller radius.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Forme rect_arrondi(float x0, float y0, float x1, float y1, float rayon) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The box is shrunk by `rayon` and the final subtraction grows it back, which rounds the
    // corners. `rayon` must not exceed half the shorter side.
    float hx = (x1 - x0) / 2 - rayon, hy = (y1 - y0) / 2 - rayon;
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float ex = std::max(qx, 0.0f), ey = std::max(qy, 0.0f);
        return std::hypot(ex, ey) + std::min(std::max(qx, qy), 0.0f) - rayon;
    };
}

Forme segment(float x0, float y0, float x1, float y1, float epaisseur) {
    return [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0;
        float l2 = dx * dx + dy * dy;
        // Clamping to the two ends is what makes the caps round; a zero-length segment becomes a
        // dot of diameter `epaisseur`.
        float t = l2 > 0 ? borne(((x - x0) * dx + (y - y0) * dy) / l2) : 0.0f;
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - epaisseur / 2;
    };
}

Forme polygone(std::vector<std::pair<float, float>> v) {
    return [v = std::move(v)](float x, float y) {
        size_t n = v.size();
        float d = 1e9f;
        bool dedans = false;
        // `j` trails `i`, so the first edge joins the last point to the first and the outline
        // closes itself. With no points the loop is skipped and the distance stays huge, so
        // nothing is painted.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
            float wx = x - v[i].first, wy = y - v[i].second;
            float l2 = ex * ex + ey * ey;
            float t = l2 > 0 ? borne((wx * ex + wy * ey) / l2) : 0.0f;
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            bool c1 = y >= v[i].second, c2 = y < v[j].second;
            float cr = ex * wy - ey * wx;
            // Each edge crossed on one side of the point flips `dedans`. The half-open tests on y
            // count a shared corner once, and the winding direction of the points does not matter.
            if ((c1 && c2 && cr > 0) || (!c1 && !c2 && cr <= 0)) dedans = !dedans;
        }
        return dedans ? -d : d;
    };
}

Forme anneau(float cx, float cy, float r, float epaisseur) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - epaisseur / 2; };
}

Forme reunion(Forme a, Forme b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Forme inter(Forme a, Forme b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Forme prive(Forme a, Forme b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Forme dilate(Forme a, float d) {
    return [=](float x, float y) { return a(x, y) - d; };
}
Forme deplace(Forme a, float dx, float dy) {
    return [=](float x, float y) { return a(x - dx, y - dy); };
}
Forme tourne(Forme a, float cx, float cy, float angle) {
    // The point is turned backwards to look up the unturned shape; since y grows downwards, a
    // positive angle turns the shape clockwise.
    float c = std::cos(-angle), s = std::sin(-angle);
    return [=](float x, float y) {
        float px = x - cx, py = y - cy;
        return a(cx + px * c - py * s, cy + px * s + py * c);
    };
}

Peinture uni(Couleur c) {
    return [=](float, float) { return c; };
}

Peinture degrade(float x0, float y0, Couleur c0, float x1, float y1, Couleur c1) {
    float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        // Beyond either end the colour stays that of the end; if both ends coincide the paint is
        // plain `c0`.
        float t = l2 > 0 ? borne(((x - x0) * dx + (y - y0) * dy) / l2) : 0.0f;
        return melange(c0, c1, t);
    };
}

Peinture radial(float cx, float cy, float r, Couleur centre, Couleur bord) {
    return [=](float x, float y) { return melange(centre, bord, borne(std::hypot(x - cx, y - cy) / r)); };
}

Peinture boule(float cx, float cy, float r, Couleur base, float brillance) {
    return [=](float x, float y) {
        float px = (x - cx) / r, py = (y - cy) / r;
        float d2 = px * px + py * py;
        float nz = std::sqrt(std::max(0.0f, 1 - d2));
        // light direction (-0.5, -0.6, 0.62)
        float lam = borne(-0.5f * px - 0.6f * py + 0.62f * nz);
        // The factor runs from 0.45 in shadow to about 1.2 facing the light; above 1, eclaire
        // blends towards white.
        Couleur c = eclaire(base, 0.45f + 0.75f * lam);
        float spec = std::pow(borne(1 - std::hypot(px + 0.38f, py + 0.42f) * 2.2f), 2.0f) * brillance;
        c = melange(c, Couleur{1, 1, 1, c.a}, spec);
        c.a = base.a;
        return c;
    };
}

void remplit(Toile &t, const Forme &f, const Peinture &p, float opacite) {
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = f(fx, fy);
            if (d >= 0.5f) continue;
            // An edge through the pixel centre gives half coverage; half a pixel further in gives
            // full coverage.
            float couv = borne(0.5f - d);
            t.pose(x, y, p(fx, fy), couv * opacite);
        }
}

void remplit_contour(Toile &t, const Forme &f, const Peinture &p, Couleur contour, float epaisseur) {
    // The outline colour fills the whole grown shape, not just a rim, so it shows through a
    // translucent paint.
    remplit(t, dilate(f, epaisseur), uni(contour));
    remplit(t, f, p);
}

void relief(Toile &t, const Forme &f, float largeur, float force) {
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = f(fx, fy);
            if (d > 0.5f || d < -largeur) continue;
            float gx = f(fx + 0.5f, fy) - f(fx - 0.5f, fy);
            float gy = f(fx, fy + 0.5f) - f(fx, fy - 0.5f);
            float n = std::hypot(gx, gy);
            if (n < 1e-5f) continue;
            // the outward normal facing the light (upper left) is lit; a negative force sinks
            float face = (gx * -0.7071f + gy * -0.7071f) / n;
            // The shading is strongest just inside the edge and fades to nothing at `largeur`:
            // with a width of 3, half a pixel in weighs 0.83.
            float poids = (1 - borne(-d / largeur)) * borne(0.5f - d);
            float v = face * force * poids;
            Couleur &dst = t.at(x, y);
            if (dst.a <= 0) continue;
            // The blend with opaque white or black would raise the alpha, so it is put back to
            // keep soft edges soft.
            float a = dst.a;
            dst = melange(dst, v > 0 ? Couleur{1, 1, 1, 1} : Couleur{0, 0, 0, 1}, borne(std::fabs(v)));
            dst.a = a;
        }
}

void couvre(Toile &t, const Peinture &p) {
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            Couleur c = p(x + 0.5f, y + 0.5f);
            c.a = 1;
            t.at(x, y) = c;
        }
}

static uint32_t melange_entier(uint32_t a) {
    a ^= a >> 16;
    a *= 0x7feb352du;
    a ^= a >> 15;
    a *= 0x846ca68bu;
    a ^= a >> 16;
    return a;
}

static float valeur_grille(int ix, int iy, uint32_t graine, int periode) {
    if (periode > 0) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 8, cell -1 becomes 7.
        ix = ((ix % periode) + periode) % periode;
        iy = ((iy % periode) + periode) % periode;
    }
    uint32_t h = melange_entier(uint32_t(ix) * 0x8da6b343u ^ uint32_t(iy) * 0xd8163841u ^ graine * 0xcb1ab31fu);
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return (h >> 8) * (1.0f / 16777216.0f);
}

float bruit(float x, float y, uint32_t graine, int periode) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // These weights have zero slope at the cell borders, which hides the grid.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = valeur_grille(ix, iy, graine, periode), b = valeur_grille(ix + 1, iy, graine, periode);
    float c = valeur_grille(ix, iy + 1, graine, periode), d = valeur_grille(ix + 1, iy + 1, graine, periode);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float bruit_fractal(float x, float y, uint32_t graine, int octaves, int periode) {
    float somme = 0, amp = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        somme += amp * bruit(x, y, graine + uint32_t(i) * 101u, periode);
        total += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5f;
        // The period doubles along with the coordinates, so every octave repeats over the same
        // distance and the sum still tiles.
        if (periode > 0) periode *= 2;
    }
    // Dividing by the total weight keeps the result in [0, 1]; `octaves` must be at least 1, or
    // this is zero over zero.
    return somme / total;
}

}  // namespace gen
