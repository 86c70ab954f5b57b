// Rockets in flight (two frames per direction, the tail flame flickering) and the two frames of
// a rocket's blast.
#include "generateur.h"

namespace gen {
namespace {

const Couleur ENCRE = rgb(20, 14, 12);

// The rocket flying right, in 25 x 14; the other directions are exact turns of it.
Toile roquette_droite(int image) {
    Toile t(25, 14);
    const float cy = 7;
    const float longue = image == 0 ? 8.0f : 5.5f;
    Forme flamme = polygone({{8, cy - 2.6f}, {8 - longue, cy}, {8, cy + 2.6f}});
    remplit(t, dilate(flamme, 0.8f), uni(rgb(200, 50, 10)));
    remplit(t, flamme, degrade(8, cy, rgb(255, 250, 190), 8 - longue, cy, rgb(255, 140, 20)));
    // fins
    Forme ailes = reunion(polygone({{7, cy - 6}, {12, cy - 2}, {7.5f, cy - 2}}), polygone({{7, cy + 6}, {12, cy + 2}, {7.5f, cy + 2}}));
    remplit_contour(t, ailes, uni(rgb(210, 40, 40)), ENCRE, 0.9f);
    Forme corps = rect_arrondi(7.5f, cy - 2.8f, 19, cy + 2.8f, 1.5f);
    remplit_contour(t, corps, degrade(0, cy - 3, rgb(250, 250, 255), 0, cy + 3, rgb(130, 134, 150)), ENCRE, 0.9f);
    Forme nez = polygone({{18.5f, cy - 2.8f}, {23.8f, cy}, {18.5f, cy + 2.8f}});
    remplit_contour(t, nez, degrade(0, cy - 3, rgb(255, 110, 90), 0, cy + 3, rgb(170, 30, 20)), ENCRE, 0.9f);
    remplit(t, segment(13, cy - 2.6f, 13, cy + 2.6f, 1.0f), uni(rgb(210, 40, 40)));
    return t;
}

// Quarter turns of a picture: 1 = a quarter clockwise.
Toile tourne_image(const Toile &t, int quarts) {
    quarts = ((quarts % 4) + 4) % 4;
    if (quarts == 0) return t;
    if (quarts == 2) {
        Toile r(t.w, t.h);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) r.at(x, y) = t.at(t.w - 1 - x, t.h - 1 - y);
        return r;
    }
    Toile r(t.h, t.w);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            r.at(x, y) = quarts == 1 ? t.at(y, t.h - 1 - x) : t.at(t.w - 1 - y, x);
    return r;
}

// A rocket's blast: smaller than a bomb's, a burst with sparks; the second frame is the smoke.
Toile souffle(int image) {
    Toile t = feu(50, image == 0 ? 0.0f : 1.0f, 1300 + uint32_t(image), image == 0 ? 0.75f : 0.85f);
    Hasard h(1310 + uint32_t(image));
    for (int k = 0; k < 10; ++k) {
        float a = h.entre(0, 6.2832f), r0 = 14 + image * 4.0f, r1 = r0 + h.entre(4, 8);
        remplit(t, segment(25 + r0 * std::cos(a), 25 + r0 * std::sin(a), 25 + r1 * std::cos(a), 25 + r1 * std::sin(a), 1.6f),
                uni(image == 0 ? rgb(255, 230, 120) : rgb(255, 150, 50)));
    }
    return t;
}

}  // namespace

void genere_roquettes(const Dossier &d) {
    for (int image = 0; image < 2; ++image) {
        Toile droite = roquette_droite(image);
        const char lettre = char('a' + image);
        // down is a quarter clockwise from right, left a half turn, up three quarters
        d.gif(std::string("roquette/roq") + lettre + "0.gif", tourne_image(droite, 1), true);
        d.gif(std::string("roquette/roq") + lettre + "1.gif", tourne_image(droite, 2), true);
        d.gif(std::string("roquette/roq") + lettre + "2.gif", tourne_image(droite, 3), true);
        d.gif(std::string("roquette/roq") + lettre + "3.gif", droite, true);
    }
    d.gif("roquette/roqc0.gif", souffle(0), true);
    d.gif("roquette/roqd0.gif", souffle(1), true);
}

}  // namespace gen
