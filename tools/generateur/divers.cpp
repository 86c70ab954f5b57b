// Obstacles and bonuses, 50 x 50: the pillar, the two borders, limestone, the wooden box and the
// five bonuses that boxes hide.
#include "generateur.h"

namespace gen {
namespace {

// Paints each obstacle and bonus on its own canvas, from back to front, and hands the results to
// the output folder. The blocks first cover the whole cell with a base colour and are saved with
// false; the box and the bonuses leave their corners unpainted and are saved with true. A bonus
// must call piece before it draws its emblem, since the coin would otherwise cover it. Noise and
// random draws start from fixed seeds.
const Couleur ENCRE = rgb(24, 16, 12);

// Inner pillar: a raised block of red bricks.
Toile brique() {
    Toile t(50, 50);
    couvre(t, uni(rgb(40, 30, 28)));
    const float haut = 12.5f;
    for (int rang = 0; rang < 4; ++rang) {
        float y0 = rang * haut;
        float decal = (rang % 2) ? 12.5f : 0.0f;
        // Odd rows are shifted by half a brick and need k = -1: that brick starts at x = -12.5 and
        // its right part, up to 11.5, shows at the left edge. In even rows the same k lies wholly
        // outside the picture.
        for (int k = -1; k < 3; ++k) {
            float x0 = decal + k * 25;
            Forme b = inter(rect_arrondi(x0 + 1.5f, y0 + 1.5f, x0 + 24, y0 + haut - 0.5f, 1.5f),
                            rect_arrondi(0, 0, 50, 50, 0));
            // Adding 3 keeps the sum positive when k is -1 (the lowest is 2), and the step of 7
            // per row keeps the rows' values apart, so no two bricks share a seed.
            uint32_t graine = uint32_t(rang * 7 + k + 3);
            Hasard h(graine * 977u);
            Couleur base = melange(rgb(170, 64, 44), rgb(140, 50, 40), h.unite());
            remplit(t, b, [=](float x, float y) {
                float n = bruit_fractal(x / 3.0f, y / 3.0f, 500 + graine, 3);
                return eclaire(base, 0.85f + 0.3f * n);
            });
            relief(t, b, 2.0f, 0.45f);
        }
    }
    // the whole block is lit from the top left
    relief(t, rect_arrondi(0, 0, 50, 50, 0), 3.5f, 0.4f);
    return t;
}

// Border block: heavy grey cobbles set in dark mortar.
Toile pierre() {
    Toile t(50, 50);
    couvre(t, uni(rgb(36, 36, 42)));
    struct Galet {
        float x0, y0, x1, y1;
    };
    const Galet galets[] = {{1, 1, 27, 20}, {28, 1, 49, 22}, {1, 21, 19, 49}, {20, 21, 49, 36}, {20, 37, 49, 49}};
    int i = 0;
    for (const Galet &g : galets) {
        // Each cobble shrinks by 1 on every side: the first ends at x = 26 and its neighbour
        // starts at 29, which leaves 3 pixels of mortar.
        Forme f = rect_arrondi(g.x0 + 1, g.y0 + 1, g.x1 - 1, g.y1 - 1, 5);
        uint32_t graine = 600u + uint32_t(i++);
        remplit(t, f, [=](float x, float y) {
            float n = bruit_fractal(x / 5.0f, y / 5.0f, graine, 4);
            return melange(rgb(104, 106, 112), rgb(150, 150, 156), n);
        });
        relief(t, f, 3.0f, 0.5f);
    }
    return t;
}

// Metal border, drawn at 75/255 over the floor: contrasty steel plate with rivets.
Toile metal() {
    Toile t(50, 50);
    couvre(t, [](float x, float y) {
        float raie = 0.5f + 0.5f * std::sin((x + y) * 0.9f);
        // The stripes follow x + y, so they run diagonally and repeat about every 7 units of that
        // sum. They add at most 0.35 to the mix and the light from the top left at most 0.5.
        return melange(rgb(120, 126, 140), rgb(210, 216, 226), raie * 0.35f + borne(1 - (x + y) / 100.0f) * 0.5f);
    });
    relief(t, rect_arrondi(0, 0, 50, 50, 0), 4, 0.8f);
    for (float x : {8.0f, 42.0f})
        for (float y : {8.0f, 42.0f})
            remplit_contour(t, cercle(x, y, 3), boule(x, y, 3, rgb(200, 200, 210), 1.0f), rgb(30, 30, 40));
    remplit(t, segment(14, 25, 36, 25, 3), uni(rgb(40, 44, 56)));
    remplit(t, segment(25, 14, 25, 36, 3), uni(rgb(40, 44, 56)));
    return t;
}

// Limestone: a pale, pitted block that flames sometimes break.
Toile calcaire() {
    Toile t(50, 50);
    couvre(t, uni(rgb(60, 54, 44)));
    Forme bloc = rect_arrondi(1, 1, 49, 49, 6);
    remplit(t, bloc, [](float x, float y) {
        float n = bruit_fractal(x / 8.0f, y / 8.0f, 701, 4);
        return melange(rgb(196, 184, 150), rgb(236, 226, 196), n);
    });
    Hasard h(702);
    for (int k = 0; k < 14; ++k) {
        // Each pit takes three draws in this order; adding or moving one changes the pits after
        // it. The ranges keep even a pit of radius 2 between 5 and 45, inside the block's 1 to 49.
        float x = h.entre(7, 43), y = h.entre(7, 43), r = h.entre(0.8f, 2.0f);
        remplit(t, cercle(x, y, r), uni(rgb(150, 138, 108)));
        remplit(t, cercle(x - 0.5f, y - 0.5f, r * 0.6f), uni(rgb(120, 108, 84)));
    }
    remplit(t, segment(30, 4, 27, 14, 1), uni(rgb(130, 118, 92)));
    remplit(t, segment(27, 14, 33, 21, 1), uni(rgb(130, 118, 92)));
    relief(t, bloc, 4, 0.55f);
    return t;
}

// Wooden box: planks, a frame and a diagonal brace.
Toile boite() {
    Toile t(50, 50);
    Forme caisse = rect_arrondi(2, 2, 48, 48, 2.5f);
    remplit(t, dilate(caisse, 1), uni(ENCRE));
    remplit(t, caisse, [](float x, float y) {
        // Planks are 11.5 high, so four fit between 2 and 48. The plank number shifts the noise by
        // 17, which stops the grain from running on across a seam.
        float planche = std::floor((y - 2) / 11.5f);
        float veine = bruit(x / 9.0f, y * 1.3f + planche * 17, 801);
        Couleur c = melange(rgb(176, 112, 52), rgb(204, 140, 70), veine);
        if (std::fmod(y - 2, 11.5f) < 1.0f) c = rgb(90, 52, 24);
        return c;
    });
    Forme cadre = prive(caisse, rect_arrondi(8, 8, 42, 42, 1));
    Forme traverse = inter(segment(8, 42, 42, 8, 7), rect_arrondi(7, 7, 43, 43, 0));
    Peinture bois_fonce = [](float x, float y) {
        // The noise changes fast with x + y and slowly with x - y, so the grain runs along the
        // brace, where x + y stays near 50.
        float veine = bruit(x * 0.9f + y * 0.9f, (x - y) / 8.0f, 802);
        return melange(rgb(138, 82, 34), rgb(162, 100, 44), veine);
    };
    remplit(t, dilate(traverse, 1), uni(rgb(70, 40, 18)));
    remplit(t, traverse, bois_fonce);
    // The frame goes over the brace, which is clipped at 7 to 43, one pixel beyond the frame's
    // opening of 8 to 42, so its ends pass under the frame without a gap.
    remplit(t, cadre, bois_fonce);
    relief(t, cadre, 2.5f, 0.5f);
    relief(t, traverse, 2, 0.4f);
    remplit(t, prive(dilate(rect_arrondi(8, 8, 42, 42, 1), 0.6f), rect_arrondi(8, 8, 42, 42, 1)), uni(rgb(70, 40, 18)));
    for (float x : {5.0f, 45.0f})
        for (float y : {5.0f, 45.0f}) remplit(t, cercle(x, y, 1.4f), boule(x, y, 1.4f, rgb(190, 190, 190), 1.0f));
    return t;
}

// Every bonus is a bevelled coin of its own colour with an emblem on it.
void piece(Toile &t, Couleur couleur) {
    Forme disque = cercle(25, 25, 21);
    remplit(t, ellipse(26, 44, 15, 4), uni(rgb(28, 26, 34)));  // its shadow on the floor
    remplit(t, dilate(disque, 1.5f), uni(ENCRE));
    remplit(t, disque, boule(25, 25, 21, couleur, 0.5f));
    remplit(t, anneau(25, 25, 18.5f, 1.4f), uni(eclaire(couleur, 1.35f)), 0.8f);
    relief(t, disque, 3, 0.5f);
}

// A bomb emblem: also the base of the bomb pictures of the board.
void emblem_bombe(Toile &t, float cx, float cy, float r) {
    // The positions and main sizes are shares of r, so the emblem scales with it. Fuse and cap
    // come before the body, which hides their lower ends. With centre (24, 27) and r = 10 the
    // spark sits at (33, 13.5).
    remplit(t, segment(cx + r * 0.5f, cy - r * 0.8f, cx + r * 0.85f, cy - r * 1.3f, r * 0.28f), uni(rgb(150, 110, 60)));
    remplit_contour(t, rect_arrondi(cx + r * 0.2f, cy - r * 1.05f, cx + r * 0.8f, cy - r * 0.55f, 1),
                    uni(rgb(90, 90, 100)), ENCRE, 1);
    remplit_contour(t, cercle(cx, cy, r), boule(cx, cy, r, rgb(50, 52, 66), 1.0f), ENCRE, 1.2f);
    remplit(t, cercle(cx + r * 0.9f, cy - r * 1.35f, r * 0.3f), uni(rgb(255, 220, 80)));
}

Toile bonus_bombe() {
    Toile t(50, 50);
    piece(t, rgb(60, 110, 220));
    emblem_bombe(t, 24, 27, 10);
    // "+" sign: one more bomb
    remplit_contour(t, reunion(segment(35, 14, 35, 22, 2.6f), segment(31, 18, 39, 18, 2.6f)), uni(rgb(255, 255, 255)),
                    ENCRE, 1);
    return t;
}

Toile armure() {
    Toile t(50, 50);
    piece(t, rgb(60, 160, 70));
    Forme bouclier = polygone({{14, 13}, {25, 9}, {36, 13}, {35, 27}, {25, 39}, {15, 27}});
    remplit_contour(t, bouclier, degrade(14, 10, rgb(240, 240, 250), 36, 38, rgb(130, 136, 156)), ENCRE, 1.3f);
    Forme croix = reunion(segment(25, 14, 25, 32, 3.5f), segment(18, 21, 32, 21, 3.5f));
    remplit(t, croix, uni(rgb(210, 40, 40)));
    relief(t, bouclier, 2.5f, 0.5f);
    return t;
}

Toile poudre() {
    Toile t(50, 50);
    piece(t, rgb(200, 70, 30));
    // a powder keg with a flame over it: the flames reach further
    Forme tonneau = ellipse(25, 30, 10, 11);
    // The ellipse spans 19 to 41 in y; cutting it at 21 and 40 gives the keg its flat ends.
    tonneau = inter(tonneau, rect_arrondi(0, 21, 50, 40, 0));
    remplit_contour(t, tonneau, degrade(15, 0, rgb(200, 140, 70), 35, 0, rgb(110, 64, 28)), ENCRE, 1.2f);
    for (float y : {24.0f, 36.0f}) remplit(t, segment(15.5f, y, 34.5f, y, 1.6f), uni(rgb(60, 60, 70)));
    Forme flamme = reunion(ellipse(25, 16, 6, 5), polygone({{19.5f, 15}, {30.5f, 15}, {26, 4}}));
    remplit(t, dilate(flamme, 1), uni(rgb(120, 20, 10)));
    remplit(t, flamme, degrade(0, 5, rgb(255, 250, 170), 0, 21, rgb(255, 110, 20)));
    return t;
}

// A rocket pointing up and right; shared with the rocket bonus emblem.
void emblem_roquette(Toile &t, float cx, float cy, float l, float angle) {
    // The rocket is built round the origin with its nose toward +x, then place moves it to (cx,
    // cy) and turns it there. With l = 30 the nose is 15 ahead of the centre and the flame's tip
    // 22.5 behind it.
    Forme corps = reunion(rect_arrondi(-l * 0.45f, -l * 0.13f, l * 0.25f, l * 0.13f, l * 0.1f),
                          polygone({{l * 0.2f, -l * 0.13f}, {l * 0.5f, 0}, {l * 0.2f, l * 0.13f}}));
    Forme ailes = polygone({{-l * 0.45f, -l * 0.3f}, {-l * 0.2f, -l * 0.1f}, {-l * 0.2f, l * 0.1f}, {-l * 0.45f, l * 0.3f}});
    Forme flamme = polygone({{-l * 0.45f, -l * 0.09f}, {-l * 0.75f, 0}, {-l * 0.45f, l * 0.09f}});
    auto place = [&](Forme f) { return tourne(deplace(f, cx, cy), cx, cy, angle); };
    remplit(t, dilate(place(flamme), 0.8f), uni(rgb(200, 60, 10)));
    remplit(t, place(flamme), uni(rgb(255, 220, 80)));
    remplit_contour(t, place(ailes), uni(rgb(200, 40, 40)), ENCRE, 1);
    // The gradient is given in picture coordinates and isn't turned with the body, so its light
    // end stays at the top whatever the angle.
    remplit_contour(t, place(corps), degrade(cx, cy - l * 0.2f, rgb(245, 245, 250), cx, cy + l * 0.2f, rgb(140, 144, 160)),
                    ENCRE, 1);
    remplit(t, place(polygone({{l * 0.2f, -l * 0.13f}, {l * 0.5f, 0}, {l * 0.2f, l * 0.13f}})), uni(rgb(220, 50, 40)));
}

Toile bonus_roquette() {
    Toile t(50, 50);
    piece(t, rgb(150, 150, 170));
    emblem_roquette(t, 25, 25, 30, -0.785f);
    return t;
}

Toile bonus_malus() {
    Toile t(50, 50);
    piece(t, rgb(140, 60, 190));
    // a big question mark: it may help, it may slow you down
    Forme crochet = inter(anneau(25, 18, 7, 4.2f), reunion(rect_arrondi(0, 0, 50, 18, 0), rect_arrondi(25, 0, 50, 50, 0)));
    Forme q = reunion(reunion(crochet, segment(30.5f, 22, 25, 27, 4.2f)), segment(25, 27, 25, 30, 4.2f));
    q = reunion(q, cercle(25, 37, 2.8f));
    remplit(t, dilate(q, 1.3f), uni(ENCRE));
    remplit(t, q, degrade(0, 10, rgb(255, 250, 190), 0, 40, rgb(255, 190, 40)));
    return t;
}

}  // namespace

void genere_divers(const Dossier &d) {
    d.gif("divers/brique.gif", brique(), false);
    d.gif("divers/pierre.gif", pierre(), false);
    d.gif("divers/metal.gif", metal(), false);
    d.gif("divers/calcaire.gif", calcaire(), false);
    d.gif("divers/boite.gif", boite(), true);
    d.gif("divers/bombe.gif", bonus_bombe(), true);
    d.gif("divers/armure.gif", armure(), true);
    d.gif("divers/poudre.gif", poudre(), true);
    d.gif("divers/roquette.gif", bonus_roquette(), true);
    d.gif("divers/bonus_malus.gif", bonus_malus(), true);
}

}  // namespace gen
