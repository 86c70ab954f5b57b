// The box frame, its two flickering torches and the menu pointers.
#include "generateur.h"

namespace gen {
namespace {

constexpr int BOITE_W = 600, BOITE_H = 280;

Toile cadre() {
    Toile t(BOITE_W, BOITE_H);
    const float R = 16;
    Forme exterieur = rect_arrondi(0, 0, BOITE_W, BOITE_H, R);
    Forme interieur = rect_arrondi(9, 9, BOITE_W - 9, BOITE_H - 9, R - 8);
    // outer dark line, then a bronze frame with a bevel, then the deep blue panel
    remplit(t, exterieur, uni(rgb(22, 14, 8)));
    remplit(t, dilate(exterieur, -1.5f), degrade(0, 0, rgb(236, 190, 90), 0, BOITE_H, rgb(150, 92, 36)));
    relief(t, dilate(exterieur, -1.5f), 4, 0.55f);
    remplit(t, dilate(interieur, 1.5f), uni(rgb(30, 18, 10)));
    remplit(t, interieur, [](float x, float y) {
        // deep blue, lighter in the middle where the text stands, with a faint grain
        Couleur c = melange(rgb(40, 42, 92), rgb(18, 18, 46), borne(y / BOITE_H));
        float g = std::exp(-std::pow((x - BOITE_W / 2.0f) / 300.0f, 2) - std::pow((y - BOITE_H / 2.0f) / 150.0f, 2));
        c = melange(c, rgb(52, 56, 112), 0.45f * g);
        return eclaire(c, 0.97f + 0.06f * bruit(x / 1.3f, y / 1.3f, 402));
    });
    relief(t, dilate(interieur, 0.0f), 5, -0.45f);  // sunk: dark at the top left
    // thin gold inner rule
    remplit(t, prive(dilate(interieur, -5.0f), dilate(interieur, -6.2f)), uni(rgb(200, 160, 80)), 0.55f);
    // rivets in the frame corners and along the sides
    auto rivet = [&](float x, float y) {
        remplit_contour(t, cercle(x, y, 2.2f), boule(x, y, 2.2f, rgb(220, 200, 150), 1.0f), rgb(40, 24, 10), 0.8f);
    };
    for (float x : {18.0f, 150.0f, 300.0f, 450.0f, 582.0f}) {
        rivet(x, 4.5f);
        rivet(x, BOITE_H - 4.5f);
    }
    for (float y : {70.0f, 210.0f}) {
        rivet(4.5f, y);
        rivet(BOITE_W - 4.5f, y);
    }
    return t;
}

// A wall torch: an iron cup on a short stem and a flame in one of four phases.
Toile torche(int phase) {
    Toile t(16, 40);
    const Couleur encre = rgb(20, 12, 8);
    remplit_contour(t, rect_arrondi(6.5f, 26, 9.5f, 39, 1), degrade(6, 0, rgb(150, 150, 160), 10, 0, rgb(60, 60, 70)),
                    encre);
    remplit_contour(t, polygone({{2.5f, 21}, {13.5f, 21}, {11, 28}, {5, 28}}),
                    degrade(2, 0, rgb(170, 170, 180), 14, 0, rgb(70, 70, 80)), encre);
    const float sway[] = {0, 1.2f, -0.8f, 0.6f};
    const float haut[] = {3, 5, 2, 4};
    float s = sway[phase], hy = haut[phase];
    Forme flamme = reunion(ellipse(8, 16, 5.2f, 5.5f), polygone({{3.2f, 15}, {12.8f, 15}, {8 + s, hy}}));
    remplit(t, dilate(flamme, 1), uni(rgb(120, 30, 10)));
    remplit(t, flamme, [=](float x, float y) {
        float u = borne((y - hy) / (21 - hy));
        Couleur c = melange(rgb(255, 240, 140), rgb(255, 120, 20), 1 - u);
        return melange(c, rgb(255, 70, 10), borne(std::fabs(x - 8) / 6));
    });
    remplit(t, ellipse(8 + s * 0.4f, 17, 2.2f, 3.2f), uni(rgb(255, 255, 220)));
    return t;
}

// The menu pointer: a golden arrow; once chosen, it burns red-hot.
Toile pointeur(bool choisi) {
    Toile t(26, 22);
    Forme fleche = polygone({{2, 7}, {13, 7}, {13, 2}, {24, 11}, {13, 20}, {13, 15}, {2, 15}});
    Forme f = dilate(fleche, -0.3f);
    if (choisi) {
        // chosen: red-hot, with a white core and a spark at the tip
        remplit_contour(t, f, radial(9, 11, 16, rgb(255, 230, 130), rgb(220, 30, 10)), rgb(60, 6, 4), 1.3f);
        std::vector<std::pair<float, float>> etoile;
        for (int k = 0; k < 8; ++k) {
            float a = k * 3.14159265f / 4, r = (k % 2) ? 1.2f : 3.5f;
            etoile.push_back({21.5f + r * std::cos(a), 11 + r * std::sin(a)});
        }
        remplit(t, polygone(etoile), uni(rgb(255, 255, 200)));
    } else {
        remplit_contour(t, f, degrade(0, 2, rgb(255, 245, 170), 0, 20, rgb(220, 140, 20)), rgb(30, 14, 6), 1.3f);
    }
    relief(t, f, 2.5f, 0.5f);
    return t;
}

}  // namespace

void genere_dialogue(const Dossier &d) {
    d.gif("dialogue/dialogue3.gif", cadre(), true);
    for (int i = 0; i < 4; ++i) d.gif("dialogue/f" + std::to_string(i + 1) + ".gif", torche(i), true);
    d.gif("dialogue/choix1.gif", pointeur(false), true);
    d.gif("dialogue/choix2.gif", pointeur(true), true);
}

}  // namespace gen
