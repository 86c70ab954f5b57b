// Background pictures: the floor tile and its two overlays, the panel head and body, the title
// logo, and the two panel faces.
#include "generateur.h"

namespace gen {
namespace {

// One flagstone of the arena floor: slate with a grain, bevelled edges and dark joints.
Toile flat1() {
    Toile t(50, 50);
    couvre(t, [](float x, float y) {
        float n = bruit_fractal(x / 7.0f, y / 7.0f, 101, 4, 8);
        float fin = bruit(x / 1.7f, y / 1.7f, 102, 0);
        Couleur c = melange(rgb(56, 60, 74), rgb(92, 96, 110), n);
        return eclaire(c, 0.92f + 0.16f * fin);
    });
    Forme dalle = rect_arrondi(1.5f, 1.5f, 48.5f, 48.5f, 4);
    // joints: darken outside the stone
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            float d = dalle(x + 0.5f, y + 0.5f);
            if (d > -0.5f) {
                float k = borne(d + 0.5f);
                Couleur &c = t.at(x, y);
                c = melange(c, rgb(30, 31, 40), 0.8f * k);
            }
        }
    relief(t, dalle, 3.0f, 0.35f);
    // a few hairline cracks so the floor does not look printed
    remplit(t, segment(9, 31, 17, 36, 0.8f), uni(rgb(44, 46, 58)), 0.6f);
    remplit(t, segment(17, 36, 21, 44, 0.7f), uni(rgb(44, 46, 58)), 0.5f);
    remplit(t, segment(33, 8, 40, 12, 0.7f), uni(rgb(44, 46, 58)), 0.5f);
    return t;
}

// Overlay blended at 40/255 on even cells: moss and wear, in strong colours so they show.
Toile flat2() {
    Toile t(50, 50);
    couvre(t, [](float x, float y) {
        float n = bruit_fractal(x / 9.0f, y / 9.0f, 201, 3, 0);
        float m = lisse(0.45f, 0.7f, n);
        Couleur pierre = rgb(120, 120, 130);
        return melange(pierre, rgb(70, 150, 40), m);
    });
    relief(t, rect_arrondi(1.5f, 1.5f, 48.5f, 48.5f, 4), 3, 0.6f);
    return t;
}

// Overlay blended at 40/255 every fourth cell: an engraved golden rosette.
Toile flat3() {
    Toile t(50, 50);
    couvre(t, radial(25, 25, 36, rgb(150, 140, 120), rgb(70, 66, 70)));
    Forme ros = anneau(25, 25, 15, 2.5f);
    for (int k = 0; k < 8; ++k) {
        float a = k * 3.14159265f / 4;
        ros = reunion(ros, segment(25, 25, 25 + 13 * std::cos(a), 25 + 13 * std::sin(a), 2));
    }
    ros = reunion(ros, cercle(25, 25, 4));
    remplit(t, dilate(ros, 1), uni(rgb(20, 18, 24)));
    remplit(t, ros, uni(rgb(255, 210, 90)));
    relief(t, rect_arrondi(1.5f, 1.5f, 48.5f, 48.5f, 4), 3, 0.6f);
    return t;
}

// Panel colours: deep indigo, plain so that the gold captions read.
Couleur panneau_teinte(float x, float y) {
    float brosse = bruit(x / 30.0f, y / 1.5f, 301);
    Couleur c = melange(rgb(34, 32, 66), rgb(20, 18, 40), borne(y / 650.0f));
    c = melange(c, rgb(44, 40, 80), 0.3f * std::exp(-std::pow((x - 75) / 70.0f, 2)));
    return eclaire(c, 0.96f + 0.08f * brosse);
}

void bord_panneau(Toile &t) {
    // bevelled left rim against the board
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < 5 && x < t.w; ++x) {
            const Couleur rim[] = {rgb(16, 14, 26), rgb(120, 112, 170), rgb(84, 78, 130), rgb(56, 52, 96),
                                   rgb(20, 18, 34)};
            t.at(x, y) = rim[x];
        }
}

Toile nova2() {
    Toile t(150, 50);
    couvre(t, [](float x, float y) {
        Couleur c = panneau_teinte(x, y);
        // a faint nova behind the title
        float d = std::hypot((x - 75) / 70.0f, (y - 36) / 18.0f);
        return melange(c, rgb(120, 60, 140), 0.55f * std::exp(-d * d * 1.6f));
    });
    Hasard h(303);
    for (int k = 0; k < 26; ++k) {
        float x = h.entre(8, 148), y = h.entre(2, 24);
        float r = h.entre(0.4f, 1.0f);
        remplit(t, cercle(x, y, r), uni(rgb(230, 220, 255)), h.entre(0.4f, 1.0f));
    }
    bord_panneau(t);
    // brass rule under the head
    for (int x = 5; x < 150; ++x) {
        t.at(x, 48) = rgb(200, 150, 60);
        t.at(x, 49) = rgb(90, 60, 30);
    }
    return t;
}

Toile panneau_droite() {
    Toile t(150, 600);
    couvre(t, [](float x, float y) { return panneau_teinte(x, y + 50); });
    bord_panneau(t);
    // engraved separators between player I, the face and player II
    for (int ligne : {248, 332}) {
        for (int x = 12; x < 142; ++x) {
            float bords = lisse(12, 30, float(x)) * (1 - lisse(124, 142, float(x)));
            t.at(x, ligne) = melange(t.at(x, ligne), rgb(10, 8, 20), 0.8f * bords);
            t.at(x, ligne + 1) = melange(t.at(x, ligne + 1), rgb(90, 84, 140), 0.8f * bords);
        }
    }
    return t;
}

// The panel face. Both pictures share the same silhouette: the game draws one over the other
// without erasing, so anything of the first outside the second would stay on the panel.
Toile visage(bool grimace) {
    Toile t(64, 64);
    const Couleur encre = rgb(30, 16, 10);
    Forme tete = ellipse(32, 34, 26, 27);
    remplit_contour(t, tete, boule(32, 34, 27, rgb(240, 180, 120), 0.45f), encre, 2);
    // helmet
    Forme casque = inter(dilate(tete, 1), rect_arrondi(0, 0, 64, 26, 0));
    remplit(t, casque, boule(32, 24, 28, rgb(200, 40, 40), 0.9f));
    remplit(t, segment(7, 25, 57, 25, 3), uni(encre));
    remplit(t, segment(32, 7, 32, 24, 3), uni(rgb(255, 220, 90)));
    if (!grimace) {
        for (float ex : {22.0f, 42.0f}) {
            remplit_contour(t, ellipse(ex, 36, 5, 6), uni(rgb(255, 255, 255)), encre, 1.2f);
            remplit(t, cercle(ex + 1, 37, 2.6f), uni(rgb(40, 60, 120)));
            remplit(t, cercle(ex + 1.8f, 35.8f, 0.9f), uni(rgb(255, 255, 255)));
        }
        // confident smile
        remplit(t, inter(anneau(32, 42, 11, 2.4f), rect_arrondi(0, 46, 64, 64, 0)), uni(encre));
    } else {
        // squeezed eyes
        remplit(t, segment(16, 33, 26, 37, 2.4f), uni(encre));
        remplit(t, segment(16, 41, 26, 37, 2.4f), uni(encre));
        remplit(t, segment(48, 33, 38, 37, 2.4f), uni(encre));
        remplit(t, segment(48, 41, 38, 37, 2.4f), uni(encre));
        // gritted teeth
        Forme bouche = rect_arrondi(19, 46, 45, 55, 3);
        remplit_contour(t, bouche, uni(rgb(250, 250, 240)), encre, 1.5f);
        for (float x : {25.5f, 32.0f, 38.5f}) remplit(t, segment(x, 46.5f, x, 54.5f, 1), uni(encre));
        remplit(t, segment(19.5f, 50.5f, 44.5f, 50.5f, 1), uni(encre));
        // flushed cheeks
        remplit(t, ellipse(14, 45, 4, 3), uni(rgb(230, 90, 80)), 0.7f);
        remplit(t, ellipse(50, 45, 4, 3), uni(rgb(230, 90, 80)), 0.7f);
    }
    return t;
}

}  // namespace

void genere_fond(const Dossier &d) {
    d.gif("fond/flat1.gif", flat1(), false);
    d.gif("fond/flat2.gif", flat2(), false);
    d.gif("fond/flat3.gif", flat3(), false);
    d.gif("fond/nova2.gif", nova2(), false);
    d.gif("fond/panneau_droite.gif", panneau_droite(), false);
    d.gif("fond/dynoclast.gif", texte_logo("DYNOCLAST", 150, 23), true);
    d.gif("fond/visage1.gif", visage(false), true);
    d.gif("fond/visage2.gif", visage(true), true);
}

}  // namespace gen
