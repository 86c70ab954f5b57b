// The bitmap font (63 letters '!' to '_') and the title logo, rendered from DejaVu Sans Bold
// through FreeType. The fill is a gold gradient and every glyph has a dark one-pixel outline, so
// that text reads on the floor, on the panel and inside the boxes. Anti-aliasing is quantised
// against the outline colour, never blended toward the cyan key.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <stdexcept>

#include "generateur.h"

#ifndef POLICE_CHEMIN
#define POLICE_CHEMIN "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace gen {
namespace {

constexpr int HAUTEUR = 15;   // every letter picture
constexpr int LIGNE = 12;     // baseline row (glyph rows above it are ink above the line)
constexpr int TAILLE = 14;    // pixel size of the em
constexpr int LARGEUR_MAX = 14;  // width + 1 gap must stay within 15
constexpr int LARGEUR_CHIFFRE = 12;

const Couleur CONTOUR = rgb(36, 18, 8);

struct Bibliotheque {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Bibliotheque() {
        if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType did not start");
        if (FT_New_Face(lib, POLICE_CHEMIN, 0, &face)) throw std::runtime_error("font not found: " POLICE_CHEMIN);
    }
    ~Bibliotheque() {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    Bibliotheque(const Bibliotheque &) = delete;
    Bibliotheque &operator=(const Bibliotheque &) = delete;
};

// Coverage of one glyph, in a grid with `marge` empty pixels on every side.
struct Glyphe {
    int w = 0, h = 0;
    int haut = 0;  // row of the grid's top relative to the baseline (negative: above)
    int gauche = 0;  // column of the grid's left relative to the pen
    std::vector<float> couv;
    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return couv[size_t(y) * w + x];
    }
};

Glyphe rend(FT_Face face, unsigned long code, int taille, float serre) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(taille));
    FT_Matrix m{FT_Fixed(serre * 65536), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT))
        throw std::runtime_error("glyph missing");
    const FT_Bitmap &b = face->glyph->bitmap;
    Glyphe g;
    g.w = int(b.width);
    g.h = int(b.rows);
    g.haut = -face->glyph->bitmap_top;
    g.gauche = face->glyph->bitmap_left;
    g.couv.resize(size_t(g.w) * g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) g.couv[size_t(y) * g.w + x] = b.buffer[y * b.pitch + x] / 255.0f;
    return g;
}

// Quantised anti-aliasing: four steps between outline and fill.
float palier(float c) { return std::round(borne(c) * 4) / 4; }

// Draws a glyph's coverage into the canvas at (ox, oy) with its outline, the fill from `teinte`.
void pose_glyphe(Toile &t, const Glyphe &g, int ox, int oy, const Peinture &teinte, int epaisseur) {
    for (int y = -epaisseur; y < g.h + epaisseur; ++y)
        for (int x = -epaisseur; x < g.w + epaisseur; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= t.w || ty >= t.h) continue;
            float c = palier(g.at(x, y));
            float voisin = 0;
            for (int dy = -epaisseur; dy <= epaisseur; ++dy)
                for (int dx = -epaisseur; dx <= epaisseur; ++dx) {
                    if (epaisseur > 1 && dx * dx + dy * dy > epaisseur * epaisseur + 1) continue;
                    voisin = std::max(voisin, g.at(x + dx, y + dy));
                }
            if (c > 0) {
                Couleur f = teinte(tx + 0.5f, ty + 0.5f);
                t.at(tx, ty) = melange(CONTOUR, f, c);
                t.at(tx, ty).a = 1;
            } else if (voisin > 0.3f && t.at(tx, ty).a < 0.5f) {
                t.at(tx, ty) = CONTOUR;
            }
        }
}

// The gold of every letter: pale at the top, deep amber at the baseline.
Peinture or_lettre(float haut, float bas) {
    return [=](float, float y) {
        float u = borne((y - haut) / (bas - haut));
        if (u < 0.45f) return melange(rgb(255, 250, 190), rgb(255, 214, 60), u / 0.45f);
        return melange(rgb(255, 214, 60), rgb(236, 128, 24), (u - 0.45f) / 0.55f);
    };
}

Toile lettre(FT_Face face, int code, int largeur_min) {
    float serre = 1.0f;
    Glyphe g = rend(face, code, TAILLE, serre);
    // wide letters (M, W...) are condensed until they fit the advance; '%' as narrow as a
    // digit, so that the 'S' that measures number fields stays within the advance too
    const int largeur_max = code == '%' ? LARGEUR_CHIFFRE : LARGEUR_MAX;
    while (g.w + 2 > largeur_max && serre > 0.5f) {
        serre -= 0.04f;
        g = rend(face, code, TAILLE, serre);
    }
    int w = std::max(g.w + 2, largeur_min);
    Toile t(w, HAUTEUR);
    int ox = (w - g.w) / 2;
    int oy = LIGNE + g.haut;
    pose_glyphe(t, g, ox, oy, or_lettre(2, LIGNE), 1);
    return t;
}

}  // namespace

void genere_caracteres(const Dossier &d) {
    Bibliotheque b;
    // Numbers are cleared in widths of 'S': it must be wider than every digit, '-' and '%'.
    int plus_large = 0;
    for (int code : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '%'})
        plus_large = std::max(plus_large, lettre(b.face, code, 0).w);
    for (int code = 33; code <= 95; ++code) {
        Toile t = lettre(b.face, code, code == 'S' ? plus_large + 1 : 0);
        char nom[64];
        std::snprintf(nom, sizeof nom, "caracteres/car%03d.gif", code);
        d.gif(nom, t, true);
    }
}

Toile texte_logo(const std::string &texte, int w, int h) {
    Bibliotheque b;
    int taille = h - 1;  // capitals about 16 high, with room for the 2-pixel outline
    std::vector<Glyphe> glyphes;
    std::vector<int> avances;
    float serre = 1.0f;
    int total = 0;
    for (int essai = 0; essai < 40; ++essai) {
        glyphes.clear();
        avances.clear();
        total = 0;
        for (char c : texte) {
            glyphes.push_back(rend(b.face, (unsigned char)c, taille, serre));
            int av = int(b.face->glyph->advance.x >> 6);
            avances.push_back(av);
            total += av;
        }
        total += 4;
        if (total <= w - 10) break;  // clear of the panel's bevelled rim on the left
        serre -= 0.02f;
    }
    Toile t(w, h);
    int x = 6 + (w - 10 - total) / 2 + 2;
    int base = h - 3;
    auto feu = [=](float, float y) {
        float u = borne((y - 2) / float(base - 2));
        if (u < 0.5f) return melange(rgb(255, 255, 210), rgb(255, 200, 40), u / 0.5f);
        return melange(rgb(255, 200, 40), rgb(210, 60, 20), (u - 0.5f) / 0.5f);
    };
    for (size_t i = 0; i < glyphes.size(); ++i) {
        pose_glyphe(t, glyphes[i], x + glyphes[i].gauche, base + glyphes[i].haut, feu, 2);
        x += avances[i];
    }
    return t;
}

}  // namespace gen
