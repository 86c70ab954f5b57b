// The bomb, 50 x 50: seven ticking frames whose fuse burns down, then two explosion frames that
// fill the cell. The explosion pictures are also the flames of the neighbouring cells, so the
// fire reaches the middle of every side and neighbouring flames join up.
#include <cstdio>

#include "generateur.h"

namespace gen {

// Fire that fills a cell: a core round the centre and four tongues out to the middle of each
// side, ragged by noise. `age` 0 is the first picture, 1 the second (wider, redder, smokier).
Toile feu(int taille, float age, uint32_t graine, float portee) {
    Toile t(taille, taille);
    const float c = taille / 2.0f;
    const float rayon = taille * (0.34f + 0.06f * age);
    const float bras = taille * (0.22f + 0.02f * age);
    Forme coeur = cercle(c, c, rayon);
    Forme croix = reunion(rect_arrondi(c - bras, c - c * portee, c + bras, c + c * portee, bras * 0.8f),
                          rect_arrondi(c - c * portee, c - bras, c + c * portee, c + bras, bras * 0.8f));
    Forme base = reunion(coeur, croix);
    // a ragged edge: noise pushes the boundary in and out
    Forme flamme = [=](float x, float y) {
        float n = bruit_fractal(x / 6.0f, y / 6.0f, graine, 3);
        return base(x, y) + (n - 0.5f) * 9.0f;
    };
    remplit(t, dilate(flamme, 1.0f), uni(rgb(120, 16, 8)));
    remplit(t, flamme, [=](float x, float y) {
        float d = -base(x, y);  // depth inside the fire
        float n = bruit_fractal(x / 4.0f, y / 4.0f, graine + 7, 3);
        float chaleur = borne(d / (rayon * 0.9f) + (n - 0.5f) * 0.6f - age * 0.25f);
        Couleur col;
        if (chaleur < 0.25f)
            col = melange(rgb(170, 24, 10), rgb(236, 80, 16), chaleur / 0.25f);
        else if (chaleur < 0.6f)
            col = melange(rgb(236, 80, 16), rgb(255, 190, 40), (chaleur - 0.25f) / 0.35f);
        else
            col = melange(rgb(255, 190, 40), rgb(255, 255, 210), (chaleur - 0.6f) / 0.4f);
        if (age > 0.5f) {
            float fumee = lisse(0.55f, 0.8f, bruit_fractal(x / 7.0f, y / 7.0f, graine + 19, 2)) * (1 - chaleur);
            col = melange(col, rgb(70, 50, 50), fumee * 0.8f);
        }
        return col;
    });
    return t;
}

namespace {

const Couleur ENCRE = rgb(20, 14, 12);

// Ticking bomb k of 7: the fuse burns down from its full length to a stub, the spark flickers,
// and the last frames glow red with the coming blast.
Toile bombe(int k) {
    Toile t(50, 50);
    const float cx = 23, cy = 29, r = 14.5f + ((k % 2) ? 0.6f : 0.0f);
    remplit(t, ellipse(25, 45, 15, 3.5f), uni(rgb(34, 36, 46)));
    // fuse: a curl from the cap, a little shorter at every tick, down to a stub
    const float longueur = 1.0f - k / 7.5f;
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i <= 24; ++i) {
        float u = i / 24.0f * longueur;
        points.push_back({cx + 8 + 13 * u - 2 * std::sin(u * 6), cy - 13 - 15 * u + 9 * u * u});
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
        remplit(t, segment(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second, 3.6f),
                uni(ENCRE));
    for (size_t i = 0; i + 1 < points.size(); ++i)
        remplit(t, segment(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second, 1.8f),
                uni(rgb(210, 180, 120)));
    // cap
    Forme cap = tourne(rect_arrondi(cx + 3, cy - 17, cx + 12, cy - 11, 1.5f), cx + 7.5f, cy - 14, 0.6f);
    remplit_contour(t, cap, degrade(cx + 3, cy - 17, rgb(200, 200, 210), cx + 12, cy - 11, rgb(90, 90, 100)), ENCRE);
    // body, reddening toward the blast
    Couleur corps = melange(rgb(52, 54, 70), rgb(150, 30, 20), borne((k - 3) / 4.0f) * 0.7f);
    remplit_contour(t, cercle(cx, cy, r), boule(cx, cy, r, corps, 1.0f), ENCRE, 1.3f);
    // spark at the burning end: a star whose points turn with the ticks
    auto [sx, sy] = points.back();
    std::vector<std::pair<float, float>> etoile;
    for (int i = 0; i < 16; ++i) {
        float a = i * 3.14159265f / 8 + k * 0.4f, rr = (i % 2) ? 1.8f : ((i / 2 + k) % 2 ? 6.5f : 4.5f);
        etoile.push_back({sx + rr * std::cos(a), sy + rr * std::sin(a)});
    }
    remplit(t, dilate(polygone(etoile), 0.6f), uni(rgb(200, 70, 10)));
    remplit(t, polygone(etoile), uni(rgb(255, 220, 70)));
    remplit(t, cercle(sx, sy, 2.0f), uni(rgb(255, 255, 230)));
    return t;
}

}  // namespace

void genere_bombes(const Dossier &d) {
    for (int k = 0; k < 7; ++k) {
        char nom[64];
        std::snprintf(nom, sizeof nom, "bombe/bombe0%d.gif", k);
        d.gif(nom, bombe(k), true);
    }
    d.gif("bombe/bombe07.gif", feu(50, 0, 1201, 1.02f), true);
    d.gif("bombe/bombe08.gif", feu(50, 1, 1202, 1.02f), true);
}

}  // namespace gen
